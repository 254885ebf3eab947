/*
 * Lets only one machine play from a working folder. claimWorkingFolder takes an exclusive lock on
 * the current directory. When that fails, refuseToPlay reports the reason on standard error and in
 * a warning box.
 */
#include "machine/working_folder.h"

#include <QDir>
#include <cstdio>
#include <memory>

#include "platform/exclusive_lock.h"
#include "platform/message_box.h"

namespace krovel {

void refuseToPlay(const QString& line, const QString& message) {
    // The line is written and flushed before the modal box opens, so it is on standard error even
    // while the box waits for a click.
    std::fprintf(stderr, "krovel: %s\n", qPrintable(line));
    std::fflush(stderr);
    platform::showMessage(nullptr, QStringLiteral("RADAZ_IZIVER"), message, platform::MessageIcon::Warning);
}

bool claimWorkingFolder() {
    // Static, so the lock outlives the call and is held until the process ends; a second call
    // would lock through a new descriptor while the first still holds, and get HeldElsewhere.
    static std::unique_ptr<platform::ExclusiveLock> lock;
    const QString folder = QDir::currentPath();
    lock = std::make_unique<platform::ExclusiveLock>(platform::ExclusiveLock::onFolder(folder));
    const QString shown = QDir::toNativeSeparators(folder);
    switch (lock->outcome()) {
        case platform::ExclusiveLock::Outcome::Locked:
            return true;
        case platform::ExclusiveLock::Outcome::HeldElsewhere:
            refuseToPlay(QStringLiteral("the machine is already running in %1").arg(shown),
                   QStringLiteral("The machine is already running in this folder:\r%1\r"
                                  "Its player files belong to that machine. Please play there, or start "
                                  "Krovel from another folder.")
                       .arg(shown));
            return false;
        case platform::ExclusiveLock::Outcome::Failed:
            // Unlocked, a second machine could play from the same player
            // files and write over this one's money: no lock, no play.
            refuseToPlay(QStringLiteral("could not lock the folder %1: %2; start Krovel in a folder you may read and write")
                       .arg(shown, lock->error()),
                   QStringLiteral("The machine could not lock this folder:\r%1\r%2\r"
                                  "It plays only in a folder it can lock, so that no second machine can play "
                                  "from the same player files. Please start Krovel in a folder you may read "
                                  "and write.")
                       .arg(shown, lock->error()));
            return false;
    }
    // Reached only for an outcome outside the three cases above.
    return false;
}

}  // namespace krovel
