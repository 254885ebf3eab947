/*
 * Maps slots to file names and encodes, decodes, loads and saves the fixed 40-byte player records.
 * The counter and setting fields are listed once as member pointers in file order, so encoding,
 * decoding and equality all walk the same lists. Loading resolves the path, opens the file
 * (creating it empty when missing), reads at most 40 bytes with pread and decodes them. Saving
 * checks the name, pads the encoded bytes to 40 and hands them to replaceFileHead. keepDamagedFile
 * copies an unreadable file to the first free ".bad" name.
 */
#include "players/player_record.h"

#include "players/record_path.h"
#include "players/regular_file.h"
#include "players/safe_file_write.h"
#include "players/windows1252.h"

#include <QFile>
#include <QtEndian>
#include <array>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Indexed by slot minus one; playerFileName and playerSlotOf both go through this table.
constexpr std::array<const char*, kPlayerSlots> kFileNames = {
    "zozazi1.vov", "krovel2.dat", "krovel3.dat", "krovel4.dat", "krovel5.dat", "krovel6.dat",
};

constexpr quint16 kTagNoName = 0;
constexpr quint16 kTagName = 8;

// The numbers in file order, after the name.
constexpr std::array kCounters = {
    &PlayerRecord::gamesPlayed, &PlayerRecord::bank, &PlayerRecord::totalWon,
    &PlayerRecord::totalWagered, &PlayerRecord::totalInvested,
};
// Settings are 16-bit and counters 32-bit; decodePlayerRecord reads them with those widths, in
// this order.
constexpr std::array kSettings = {&PlayerRecord::reelSpeed, &PlayerRecord::winCounterOn};

template <typename T>
void appendLittleEndian(QByteArray& out, T value) {
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

// Reads the record's numbers and fields from a zero-padded 40-byte block.
class RecordReader {
public:
    // Cuts the input to 40 bytes and pads it with zeros, so every take() stays inside the block:
    // the longest accepted layout, 2 + 2 + 12 name bytes + 20 + 4, ends exactly at byte 40.
    explicit RecordReader(const QByteArray& bytes) : block_(bytes.left(kPlayerRecordSize)) {
        block_.append(QByteArray(kPlayerRecordSize - block_.size(), '\0'));
    }
    template <typename T>
    T take() {
        const T value = qFromLittleEndian<T>(block_.constData() + offset_);
        offset_ += sizeof(T);
        return value;
    }
    QByteArray takeBytes(int count) {
        const QByteArray bytes = block_.mid(offset_, count);
        offset_ += count;
        return bytes;
    }

private:
    QByteArray block_;
    int offset_ = 0;
};

QString failure(const char* what, const QString& file, const QString& reason) {
    return QStringLiteral("Could not %1 player file %2: %3").arg(QLatin1String(what), file, reason);
}

void report(QString* error, const QString& text) {
    if (error) *error = text;
}

// Reads up to `count` bytes from the start of `fd`; fewer at the end of the file.
std::optional<QByteArray> readHead(int fd, int count, QString* reason) {
    QByteArray bytes(count, '\0');
    qsizetype got = 0;
    while (got < count) {
        // pread at offset got reads from the start of the file whatever the descriptor's position;
        // EINTR retries, and 0 marks the end of the file.
        const ssize_t n = ::pread(fd, bytes.data() + got, static_cast<size_t>(count - got), got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *reason = systemReason(errno);
            return std::nullopt;
        }
        if (n == 0) break;
        got += n;
    }
    // A 10-byte file yields 10 bytes here; RecordReader supplies the zeros for the rest.
    bytes.truncate(got);
    return bytes;
}

}  // namespace

bool PlayerRecord::operator==(const PlayerRecord& other) const {
    for (auto field : kCounters) {
        if (this->*field != other.*field) return false;
    }
    for (auto field : kSettings) {
        if (this->*field != other.*field) return false;
    }
    // Names compare as optionals, so an absent name never equals a present one, even an empty one.
    return name == other.name;
}

QString playerFileName(int slot) {
    // Slot 0 or 7 gives an empty name, which playerSlotOf never matches.
    if (slot < 1 || slot > kPlayerSlots) return QString();
    return QLatin1String(kFileNames[slot - 1]);
}

int playerSlotOf(const QString& file) {
    for (int slot = 1; slot <= kPlayerSlots; ++slot) {
        if (file == playerFileName(slot)) return slot;
    }
    // Any name outside the table, the empty name included, gives 0.
    return 0;
}

QByteArray encodePlayerRecord(const PlayerRecord& record) {
    QByteArray out;
    if (!record.name) {
        appendLittleEndian(out, kTagNoName);
    } else {
        const auto name = toWindows1252(*record.name);
        // An empty result is how callers learn the name cannot be encoded.
        if (!name) return QByteArray();
        appendLittleEndian(out, kTagName);
        // The length is the encoded byte count. For "Ann": 2 + 2 + 3 + 20 + 4 = 31 bytes.
        appendLittleEndian(out, static_cast<quint16>(name->size()));
        out.append(*name);
    }
    for (auto field : kCounters) appendLittleEndian(out, record.*field);
    for (auto field : kSettings) appendLittleEndian(out, record.*field);
    return out;
}

std::optional<PlayerRecord> decodePlayerRecord(const QByteArray& bytes) {
    RecordReader reader(bytes);
    PlayerRecord record;
    const auto tag = reader.take<quint16>();
    // With tag 0 the counters start at byte 2; with tag 8 they start after the length and the
    // name.
    if (tag == kTagName) {
        const auto length = reader.take<quint16>();
        if (length > kPlayerNameMaxBytes) return std::nullopt;
        record.name = fromWindows1252(reader.takeBytes(length));
        if (!record.name) return std::nullopt;
    } else if (tag != kTagNoName) {
        return std::nullopt;
    }
    // Five int32 values, then two int16 values, read from where the name ended, mirroring
    // encodePlayerRecord.
    for (auto field : kCounters) record.*field = reader.take<std::int32_t>();
    for (auto field : kSettings) record.*field = reader.take<std::int16_t>();
    return record;
}

bool nameFitsRecord(const QString& name, QString* why) {
    const auto bytes = toWindows1252(name);
    if (!bytes) {
        report(why, QStringLiteral("The name holds a character that a player file cannot store."));
        return false;
    }
    // Windows-1252 uses one byte per character, so this limit is also a character count.
    if (bytes->size() > kPlayerNameMaxBytes) {
        report(why, QStringLiteral("The name is too long: a player file holds at most %1 characters.")
                        .arg(kPlayerNameMaxBytes));
        return false;
    }
    return true;
}

bool LoadPlayerRecord(const QString& file, PlayerRecord& record, QString* error) {
    // A path that may not be followed is reported as a read failure, before any file is opened or
    // created.
    const RecordPath where = locateRecord(QFile::encodeName(file));
    if (!where.followed()) {
        report(error, failure("read", file, where.refusal));
        return false;
    }
    // A missing file is created empty, and then loads as a nameless record.
    const RegularFile in = RegularFile::openCreatingEmpty(where.file);
    if (!in.isOpen()) {
        report(error, failure("read", file, in.error()));
        return false;
    }
    QString reason;
    const auto bytes = readHead(in.fd(), kPlayerRecordSize, &reason);
    if (!bytes) {
        report(error, failure("read", file, reason));
        return false;
    }
    const auto decoded = decodePlayerRecord(*bytes);
    if (!decoded) {
        report(error, failure("read", file, QStringLiteral("the record in it is damaged")));
        return false;
    }
    // Assigned only after a full decode, so every failure above leaves the caller's record as it
    // was.
    record = *decoded;
    return true;
}

bool SavePlayerRecord(const QString& file, const PlayerRecord& record, QString* error, const HeadReplacement& how) {
    QString reason;
    if (record.name && !nameFitsRecord(*record.name, &reason)) {
        report(error, failure("save", file, reason));
        return false;
    }
    QByteArray head = encodePlayerRecord(record);
    // The name was checked to fit, so the encoding is at most 40 bytes. "Ann" gives 31 bytes plus
    // 9 zeros.
    head.append(QByteArray(kPlayerRecordSize - head.size(), '\0'));
    if (!replaceFileHead(file, head, &reason, how)) {
        report(error, failure("save", file, reason));
        return false;
    }
    return true;
}

bool keepDamagedFile(const QString& file, QString* keptAs, QString* error) {
    for (int copy = 1;; ++copy) {
        const QString name = file + QStringLiteral(".bad") + (copy > 1 ? QString::number(copy) : QString());
        // Existing names are skipped, so an earlier kept copy is never replaced.
        if (QFile::exists(name)) continue;
        // Copying reads the file: anything but a regular file could block it.
        const QString notRegular = notRegularFileReason(file);
        if (!notRegular.isEmpty()) {
            report(error, QStringLiteral("Could not keep a copy of player file %1: %2").arg(file, notRegular));
            return false;
        }
        QFile original(file);
        // QFile::copy refuses an existing target, so a name created after the check makes the copy
        // fail rather than overwrite it.
        if (!original.copy(name)) {
            report(error, QStringLiteral("Could not keep a copy of player file %1: %2").arg(file, original.errorString()));
            return false;
        }
        if (keptAs) *keptAs = name;
        return true;
    }
}
