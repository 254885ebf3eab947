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
    QString reason;
    const bool saved = releaseHeldFile(file, &reason) && SavePlayerRecord(file, record, &reason);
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
