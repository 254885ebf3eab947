#pragma once
// The one way a player record reaches its file. The machine's commits, its
// exit and every save of the options window come through here, so they all
// keep the same rules:
// - The machine plays a record only while it holds its lock (record_locks.h):
//   it claims the record before it loads it, and each save keeps the lock
//   on the file that holds the record.
// - A slot file that could not be read is copied aside before anything
//   writes its name, and the next save then puts a new file in the name's
//   place: what stood there (and wherever its links lead) is never written.
//   A file that cannot be copied aside is written over by no one: each save
//   first tries the copy again, and saves once it succeeds.
// - What was last written to a file, or tried and failed, is known, so that
//   the machine writes only when the record it keeps there changes: a failed
//   save is not tried again with the same record.

#include <QString>
#include <optional>

#include "players/player_record.h"
#include "players/record_locks.h"

namespace krovel {

class PlayerSaves {
public:
    // Takes the record `file` leads to for this machine (record_locks.h).
    RecordLocks::Claim claim(const QString& file, QString* why) { return m_locks.claim(file, why); }
    // Lets go of every record but the one `file` leads to.
    void keepOnlyClaim(const QString& file) { m_locks.keepOnly(file); }
    // Removes what cut-short saves of `file` left, unless another machine
    // plays its record.
    void removeLeftovers(const QString& file) { m_locks.removeLeftovers(file); }

    // `file` could not be loaded: copies it aside at once ("<file>.bad",
    // `keptAs` gets the name used), and the next save of `file` puts a new
    // file in the name's place. When the copy fails, false with the reason
    // in `error`: the file is then held, as by holdUnreadable().
    bool setAside(const QString& file, QString* keptAs, QString* error);
    // `file` could not be loaded and is not copied aside now: it is kept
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
    bool write(const QString& file, const PlayerRecord& record, QString* error);

    RecordLocks m_locks;
    std::optional<QString> m_held;
    std::optional<QString> m_newFileFor;  // a name whose next save puts a new file in its place
    QString m_lastFile;
    std::optional<PlayerRecord> m_lastRecord;
    QString m_failure;
};

}  // namespace krovel
