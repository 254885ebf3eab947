#include "machine/working_folder.h"

#include <QDir>
#include <cstdio>
#include <memory>

#include "platform/folder_lock.h"
#include "platform/message_box.h"

namespace krovel {

bool claimWorkingFolder() {
    static std::unique_ptr<platform::FolderLock> lock;
    const QString folder = QDir::currentPath();
    lock = std::make_unique<platform::FolderLock>(folder);
    switch (lock->outcome()) {
        case platform::FolderLock::Outcome::Locked:
            return true;
        case platform::FolderLock::Outcome::Failed:
            // Nothing else is known to use the folder: play goes on.
            std::fprintf(stderr, "krovel: could not lock the folder %s: %s\n", qPrintable(QDir::toNativeSeparators(folder)),
                         qPrintable(lock->error()));
            return true;
        case platform::FolderLock::Outcome::HeldElsewhere:
            break;
    }
    std::fprintf(stderr, "krovel: the machine is already running in %s\n", qPrintable(QDir::toNativeSeparators(folder)));
    std::fflush(stderr);
    platform::showMessage(nullptr, QStringLiteral("RADAZ_IZIVER"),
                          QStringLiteral("The machine is already running in this folder:\r%1\r"
                                         "Its player files belong to that machine. Please play there, or start "
                                         "Krovel from another folder.")
                              .arg(QDir::toNativeSeparators(folder)),
                          platform::MessageIcon::Warning);
    return false;
}

}  // namespace krovel
