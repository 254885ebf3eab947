// Fuzzes the loading of a player file: any 0 to 64 bytes either load as one
// whole record (the one the bytes encode) or fail with every player global
// unchanged. A loaded record that the game can store again survives a save
// and a load unchanged.

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

#include "players/player_globals.h"

namespace {

krovel::GameState sentinel() {
    krovel::GameState s;
    s.playerName = QStringLiteral("sentinel");
    s.gamesPlayed = 111;
    s.bank = -222;
    s.totalWon = 333;
    s.totalWagered = 444;
    s.totalInvested = 555;
    s.reelSpeed = 6;
    s.winCounterOn = 7;
    return s;
}

bool sameGlobals(const krovel::GameState& a, const krovel::GameState& b) {
    return krovel::playerRecordOf(a) == krovel::playerRecordOf(b);
}

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "player record fuzz: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 64) return 0;
    static const QString file = QDir::temp().filePath(QStringLiteral("krovel-fuzz-%1.dat").arg(getpid()));
    {
        QFile f(file);
        check(f.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the input file");
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    krovel::GameState s = sentinel();
    s.playerFile = file;
    const bool loaded = krovel::LoadPlayerRecord(s);
    const std::optional<PlayerRecord> decoded = decodePlayerRecord(bytes);
    if (!loaded) {
        check(sameGlobals(s, sentinel()), "a failed load changed the player globals");
        check(!decoded.has_value(), "a decodable file failed to load");
        return 0;
    }
    check(decoded.has_value(), "an undecodable file loaded");
    check(krovel::playerRecordOf(s) == *decoded, "the globals differ from the record the bytes hold");

    // Whatever loaded and can be stored comes back the same.
    if (SavePlayerRecord(s.playerFile, krovel::playerRecordOf(s), nullptr)) {
        krovel::GameState again = sentinel();
        again.playerFile = file;
        check(krovel::LoadPlayerRecord(again), "a saved record did not load");
        check(sameGlobals(again, s), "a saved record loaded differently");
    }
    return 0;
}
