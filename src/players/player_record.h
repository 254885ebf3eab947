#pragma once
// The player record file: one 40-byte record per player slot, in the working
// directory. Layout (little-endian, no padding):
//   0  u16  type tag: 0 = no name, 8 = a name follows
//   2  u16  name length n           (tag 8 only)
//   4  n    name in Windows-1252    (tag 8 only)
//   d  5 x i32  games played, credit, total won, total wagered, total invested
//   d+20 2 x i16  reel speed, win-counter mode
// with d = 2 without a name and d = 4 + n with one; the rest up to byte 39 is
// filler (zero bytes when we write it). Bytes past the end of a short file read
// as zero. These functions are the only code that touches a player file.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

#include "players/safe_file_write.h"

struct PlayerRecord {
    std::optional<QString> name;  // absent for a never-named slot
    std::int32_t gamesPlayed = 0, bank = 0, totalWon = 0, totalWagered = 0, totalInvested = 0;
    std::int16_t reelSpeed = 0, winCounterOn = 0;
    bool operator==(const PlayerRecord& other) const;
    bool operator!=(const PlayerRecord& other) const { return !(*this == other); }
};

inline constexpr int kPlayerSlots = 6;
inline constexpr int kPlayerRecordSize = 40;
inline constexpr int kPlayerNameMaxBytes = 12;

// Slot 1 is "zozazi1.vov", slots 2..6 are "krovel2.dat".."krovel6.dat";
// an empty name for any other slot.
QString playerFileName(int slot);
// The slot of a player file name, 0 when it names none.
int playerSlotOf(const QString& file);

// The data bytes of a record (26, or 28 + name bytes), without filler. Empty
// when the name holds a character Windows-1252 lacks; longer than 40 bytes when
// the name is over 12 bytes. SavePlayerRecord refuses both.
QByteArray encodePlayerRecord(const PlayerRecord& record);
// Decodes bytes 0..39 (missing bytes read as zero). Absent for a damaged
// record: a type tag other than 0 or 8, a name of more than 12 bytes (the
// record's numbers would run past byte 39), or a name byte that Windows-1252
// leaves undefined. Such a file was not written by us, and reading it in part
// would mix two records.
std::optional<PlayerRecord> decodePlayerRecord(const QByteArray& bytes);

// True when a save can store the name: every character in Windows-1252 and at
// most 12 bytes. Otherwise `why` (when given) says why, for the player.
bool nameFitsRecord(const QString& name, QString* why);

// Reads the record of `file`, creating an empty file when there is none (which
// loads as a nameless record of zeros). On failure `record` is left untouched
// and `error` (when given) says why. Anything but a regular file is refused
// without blocking on it, and so is a symbolic link that may not be followed
// (record_path.h).
bool LoadPlayerRecord(const QString& file, PlayerRecord& record, QString* error);

// Writes the record at the start of `file` and zero filler up to byte 39; bytes
// past byte 39 are kept. The new content replaces the file only once it is
// written in full and synced, so a failure (full disk, no permission, a name
// that does not fit) leaves the old file as it was; `error` (when given) says
// why. A symbolic link's target is saved where the link may be followed;
// anything but a regular file is refused. `how` may put the new record in the
// name's own place, or act on the file just before it takes the record.
bool SavePlayerRecord(const QString& file, const PlayerRecord& record, QString* error,
                      const HeadReplacement& how = {});

// Copies a file that failed to load to "<file>.bad" (or ".bad2", ".bad3"...
// when taken), so that it is kept before a save overwrites it. `keptAs` gets
// the copy's name.
bool keepDamagedFile(const QString& file, QString* keptAs, QString* error);
