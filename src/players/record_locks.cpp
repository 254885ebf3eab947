#include "players/record_locks.h"

#include <QFile>

#include <fcntl.h>

#include "platform/lock_holder.h"
#include "players/record_path.h"
#include "players/regular_file.h"
#include "players/safe_file_write.h"

namespace krovel {

namespace {

// A save of another machine may put a new file in the record's place between
// our open and our lock: the claim then tries again on the new file.
constexpr int ClaimAttempts = 3;

// Which file holds the record, and who plays it: "the record in zozazi1.vov
// (a link to /a/zozazi1.vov, one of the 2 names of one file) is played by
// the machine running in /a".
QString heldElsewhere(const QString& file, const RecordPath& where, const struct stat& status) {
    QStringList how;
    if (where.throughLink(QFile::encodeName(file))) how << QStringLiteral("a link to %1").arg(where.shownFile());
    if (status.st_nlink > 1) how << QStringLiteral("one of the %1 names of one file").arg(status.st_nlink);
    const QString shown = how.isEmpty() ? file : QStringLiteral("%1 (%2)").arg(file, how.join(QStringLiteral(", ")));
    const QString folder = platform::lockHolderFolder(status);
    return QStringLiteral("the record in %1 is played by %2")
        .arg(shown, folder.isEmpty() ? QStringLiteral("another running machine")
                                     : QStringLiteral("the machine running in %1").arg(folder));
}

}  // namespace

RecordLocks::Claim RecordLocks::claim(const QString& file, QString* why) { return take(file, true, why); }

void RecordLocks::removeLeftovers(const QString& file) {
    const bool heldBefore = m_held.count(file) > 0;
    QString why;
    if (take(file, false, &why) == Claim::Claimed && !heldBefore) m_held.erase(file);
}

RecordLocks::Claim RecordLocks::take(const QString& file, bool creating, QString* why) {
    const QByteArray name = QFile::encodeName(file);
    for (int attempt = 0; attempt < ClaimAttempts; ++attempt) {
        const RecordPath where = locateRecord(name);
        if (!where.followed()) return Claim::Unusable;
        const RegularFile record =
            creating ? RegularFile::openCreatingEmpty(where.file) : RegularFile::open(where.file, O_RDONLY);
        if (record.missing()) {
            // No machine plays a record that has no file: its claim would have made one.
            removeLeftoverTemporaryFiles(file);
            return Claim::Unusable;
        }
        if (!record.isOpen()) return Claim::Unusable;
        std::shared_ptr<platform::ExclusiveLock> lock = heldOn(record.status());
        if (!lock) {
            platform::ExclusiveLock taken = platform::ExclusiveLock::onOpenFile(record.fd());
            if (taken.outcome() == platform::ExclusiveLock::Outcome::HeldElsewhere) {
                *why = heldElsewhere(file, where, record.status());
                return Claim::Refused;
            }
            if (!taken.isLocked()) {
                *why = QStringLiteral("the record in %1 could not be locked: %2").arg(file, taken.error());
                return Claim::Refused;
            }
            lock = std::make_shared<platform::ExclusiveLock>(std::move(taken));
        }
        // A save of another machine may have put a new file in the record's
        // place since the open: the lock must be on the file the name leads to.
        struct stat now {};
        if (::stat(where.file.constData(), &now) == 0 && lock->covers(now)) {
            hold(file, std::move(lock));
            removeLeftoverTemporaryFiles(file);
            return Claim::Claimed;
        }
    }
    *why = QStringLiteral("the record in %1 is being replaced by another running machine").arg(file);
    return Claim::Refused;
}

void RecordLocks::keepOnly(const QString& file) {
    const auto kept = m_held.find(file);
    const std::shared_ptr<platform::ExclusiveLock> lock = kept == m_held.end() ? nullptr : kept->second;
    m_held.clear();
    if (lock) m_held[file] = lock;
}

std::shared_ptr<platform::ExclusiveLock> RecordLocks::lockFor(int fd, QString* why) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        *why = systemReason(errno);
        return nullptr;
    }
    if (auto lock = heldOn(status)) return lock;
    platform::ExclusiveLock taken = platform::ExclusiveLock::onOpenFile(fd);
    if (taken.outcome() == platform::ExclusiveLock::Outcome::HeldElsewhere) {
        const QString folder = platform::lockHolderFolder(status);
        *why = folder.isEmpty() ? QStringLiteral("another running machine plays this record")
                                : QStringLiteral("the machine running in %1 plays this record").arg(folder);
        return nullptr;
    }
    if (!taken.isLocked()) {
        *why = QStringLiteral("the record could not be locked: %1").arg(taken.error());
        return nullptr;
    }
    return std::make_shared<platform::ExclusiveLock>(std::move(taken));
}

void RecordLocks::hold(const QString& file, std::shared_ptr<platform::ExclusiveLock> lock) {
    // Every name that led to the record's old file leads to the new one.
    const auto old = m_held.find(file);
    if (old != m_held.end() && old->second != lock) {
        const std::shared_ptr<platform::ExclusiveLock> replaced = old->second;
        for (auto& [name, held] : m_held)
            if (held == replaced) held = lock;
    }
    m_held[file] = std::move(lock);
}

std::shared_ptr<platform::ExclusiveLock> RecordLocks::heldOn(const struct stat& status) const {
    for (const auto& [name, lock] : m_held)
        if (lock->covers(status)) return lock;
    return nullptr;
}

}  // namespace krovel
