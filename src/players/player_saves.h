#pragma once
// The one way a player record reaches its file. The machine's commits, its
// exit and every save of the options window come through here, so they all
// keep the same rules:
// - A slot file that failed to load and could not be copied aside is written
//   over by no one: each save first tries the copy again, and saves once it
//   succeeds. A file that is no longer there is no longer held.
// - What was last written to a file, or tried and failed, is known, so that
//   the machine writes only when the record it keeps there changes: a failed
//   save is not tried again with the same record.

#include <QString>
#include <optional>

#include "players/player_record.h"

namespace krovel {

class PlayerSaves {
public:
    // `file` could not be loaded and could not be copied aside: it is kept
    // from every save until a copy is made.
    void holdUnreadable(const QString& file);
    bool holds(const QString& file) const { return m_held && *m_held == file; }

    // Saves `record` into `file` (atomic and synced), whatever was saved
    // before; false with the reason in `error` when it could not.
    bool save(const QString& file, const PlayerRecord& record, QString* error);

    // `file` now holds `record`, as just loaded from it.
    void knowHolds(const QString& file, const PlayerRecord& record);
    // The last record this program loaded from `file`, saved to it or failed
    // to save to it is `record`.
    bool lastRecordIs(const QString& file, const PlayerRecord& record) const;
    // Why that last save failed; empty when it succeeded (or was a load).
    const QString& lastFailure() const { return m_failure; }

private:
    bool releaseHeldFile(const QString& file, QString* error);

    std::optional<QString> m_held;
    QString m_lastFile;
    std::optional<PlayerRecord> m_lastRecord;
    QString m_failure;
};

}  // namespace krovel
