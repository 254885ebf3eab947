/*
 * Carries out the save rules of PlayerSaves. setAside and holdUnreadable mark a slot file that
 * failed to load. Each save first tries to release a held file by copying it aside, then writes
 * through SavePlayerRecord, taking the lock from a callback. Either way it records which record
 * was last tried on which file.
 */
#include "players/player_saves.h"

#include <QFile>

#include <sys/stat.h>

namespace krovel {

namespace {

// Whether anything stands under the name, a link to nothing included.
bool nameTaken(const QString& file) {
    struct stat status {};
    return ::lstat(QFile::encodeName(file).constData(), &status) == 0;
}

}  // namespace

bool PlayerSaves::setAside(const QString& file, QString* keptAs, QString* error) {
    if (!keepDamagedFile(file, keptAs, error)) {
        holdUnreadable(file);
        return false;
    }
    m_newFileFor = file;
    return true;
}

void PlayerSaves::holdUnreadable(const QString& file) { m_held = file; }

// Tries again to copy the held file aside; true once nothing is held.
bool PlayerSaves::releaseHeldFile(const QString& file, QString* error) {
    if (!holds(file)) return true;
    // When nothing stands under the name there is nothing to keep, so the hold is dropped without
    // a copy.
    if (nameTaken(file)) {
        QString reason;
        if (!keepDamagedFile(file, nullptr, &reason)) {
            if (error)
                *error = reason + QStringLiteral("\rThe unreadable file is not written over until a copy of it "
                                                 "can be kept.");
            return false;
        }
    }
    m_held.reset();
    m_newFileFor = file;
    return true;
}

bool PlayerSaves::write(const QString& file, const PlayerRecord& record, QString* error) {
    std::shared_ptr<platform::ExclusiveLock> lock;
    HeadReplacement how;
    // Only a name marked by setAside or releaseHeldFile gets a new file in its place; the mark is
    // cleared only after success, so a failed write keeps it for the next save.
    how.inNamesPlace = m_newFileFor == file;
    // Runs on the descriptor about to take the record, so the lock kept afterwards is on the file
    // that now holds it.
    how.mayWrite = [&](int fd, QString* why) {
        lock = m_locks.lockFor(fd, why);
        return lock != nullptr;
    };
    if (!SavePlayerRecord(file, record, error, how)) return false;
    m_locks.hold(file, std::move(lock));
    if (how.inNamesPlace) m_newFileFor.reset();
    return true;
}

bool PlayerSaves::save(const QString& file, const PlayerRecord& record, QString* error) {
    QString reason;
    const bool saved = releaseHeldFile(file, &reason) && write(file, record, &reason);
    // Recorded even when saving fails, so lastRecordIs keeps the machine from retrying the same
    // record; knowHolds clears m_failure, which is set just below.
    knowHolds(file, record);
    if (saved) return true;
    m_failure = reason;
    if (error) *error = reason;
    return false;
}

void PlayerSaves::knowHolds(const QString& file, const PlayerRecord& record) {
    m_lastFile = file;
    m_lastRecord = record;
    m_failure.clear();
}

bool PlayerSaves::lastRecordIs(const QString& file, const PlayerRecord& record) const {
    return m_lastRecord && m_lastFile == file && *m_lastRecord == record;
}

}  // namespace krovel
