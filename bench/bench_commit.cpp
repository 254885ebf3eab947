// The cost of committing the player's record, as the machine does after every
// settled moment: the atomic save (temporary file, fsync, rename, fsync of
// the folder), for a plain 40-byte file, a hard-linked one (written in
// place) and one with a tail of 1 MiB past the record. The figures depend on
// the disk under the temporary folder (TMPDIR).

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include "players/player_record.h"

namespace {

PlayerRecord sample(std::int32_t games) {
    PlayerRecord record;
    record.name = QStringLiteral("Bench");
    record.gamesPlayed = games;
    record.bank = 5000 + games;
    record.totalInvested = 5000;
    record.totalWon = games;
    record.reelSpeed = 10;
    return record;
}

void runCommits(benchmark::State& state, const QString& file) {
    std::int32_t games = 0;
    for (auto _ : state) {
        QString error;
        if (!SavePlayerRecord(file, sample(++games), &error)) state.SkipWithError(qPrintable(error));
    }
}

void BM_CommitPlainFile(benchmark::State& state) {
    QTemporaryDir dir;
    runCommits(state, dir.filePath(QStringLiteral("zozazi1.vov")));
}

void BM_CommitHardLinkedFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("zozazi1.vov"));
    SavePlayerRecord(file, sample(0), nullptr);
    if (::link(QFile::encodeName(file).constData(), QFile::encodeName(dir.filePath("hard")).constData()) != 0)
        state.SkipWithError("no hard link");
    runCommits(state, file);
}

void BM_CommitFileWithTail(benchmark::State& state) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("zozazi1.vov"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(QByteArray(kPlayerRecordSize + (1 << 20), '\x5a')) < 0)
        state.SkipWithError("cannot write the file");
    out.close();
    runCommits(state, file);
}

}  // namespace

BENCHMARK(BM_CommitPlainFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CommitHardLinkedFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CommitFileWithTail)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
