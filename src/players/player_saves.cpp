#include "players/player_saves.h"

#include <QFile>

namespace krovel {

void PlayerSaves::holdUnreadable(const QString& file) { m_held = file; }

// Tries again to copy the held file aside; true once nothing is held.
bool PlayerSaves::releaseHeldFile(const QString& file, QString* error) {
    if (!holds(file)) return true;
    if (QFile::exists(file)) {
        QString reason;
        if (!keepDamagedFile(file, nullptr, &reason)) {
            if (error)
                *error = reason + QStringLiteral("\rThe unreadable file is not written over until a copy of it "
                                                 "can be kept.");
            return false;
        }
    }
    m_held.reset();
    return true;
}

bool PlayerSaves::save(const QString& file, const PlayerRecord& record, QString* error) {
    if (!releaseHeldFile(file, error)) return false;
    if (!SavePlayerRecord(file, record, error)) {
        // What the file holds now is not known for sure: the next save writes.
        m_lastRecord.reset();
        return false;
    }
    knowHolds(file, record);
    return true;
}

void PlayerSaves::knowHolds(const QString& file, const PlayerRecord& record) {
    m_lastFile = file;
    m_lastRecord = record;
}

bool PlayerSaves::holdsAlready(const QString& file, const PlayerRecord& record) const {
    return m_lastRecord && m_lastFile == file && *m_lastRecord == record;
}

}  // namespace krovel
