// krovel_math: the machine's exact figures.
//
//   krovel_math [--lines L] [--bet B] [--threads N] [--naive]
//       enumerates all 22^5 stop combinations and prints the base game's return to
//       player, the scatters' share, the hit frequency, the feature-trigger
//       probability, and, over every trigger combination's fifteen free games, the
//       feature total per trigger and the return if every trigger were granted.
//       --naive plays every game and free game through the plain evaluation (the
//       reference the fast enumeration's speed is compared with); the figures are the same.
//   krovel_math --stops a,b,c,d,e [--lines L] [--bet B]
//       plays one game on those stops and prints it as one JSON line; a trigger game
//       also plays its fifteen free games.
//   krovel_math --bounds [--threads N]
//       for each line count the machine offers, the most one paid game at 1 credit a
//       line brings, feature included: by enumeration, beside the compiled-in table.
//
// Lines default to 20 and the bet per line to 1.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>

#include "machine/engine/core/enumeration.h"
#include "machine/engine/core/game_bounds.h"
#include "machine/engine/core/game_replay.h"

namespace {

using namespace krovel;

struct Options {
    Stake stake{LineCount, 1};
    unsigned threads = 0;
    std::optional<Stops> stops;
    bool bounds = false;
    EnumerationPath path = EnumerationPath::Swept;
};

std::optional<long> parseNumber(const std::string& text, long lowest, long highest) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || value < lowest || value > highest) return std::nullopt;
    return value;
}

std::optional<Stops> parseStops(const std::string& text) {
    Stops stops{};
    std::istringstream in(text);
    std::string item;
    int reel = 0;
    while (std::getline(in, item, ',')) {
        const auto stop = parseNumber(item, 1, StopCount);
        if (!stop || reel == ReelCount) return std::nullopt;
        stops[reel++] = static_cast<std::int16_t>(*stop);
    }
    if (reel != ReelCount) return std::nullopt;
    return stops;
}

int usage() {
    std::fprintf(stderr,
                 "usage: krovel_math [--lines 1..20] [--bet 1..20] [--threads N] [--naive]\n"
                 "       krovel_math --stops a,b,c,d,e [--lines 1..20] [--bet 1..20]   (stops 1..22)\n"
                 "       krovel_math --bounds [--threads N]\n");
    return 2;
}

std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--bounds") {
            options.bounds = true;
            continue;
        }
        if (name == "--naive") {
            options.path = EnumerationPath::Replayed;
            continue;
        }
        if (i + 1 >= argc) return std::nullopt;
        const std::string value = argv[++i];
        if (name == "--lines") {
            const auto lines = parseNumber(value, 1, LineCount);
            if (!lines) return std::nullopt;
            options.stake.lines = static_cast<std::int16_t>(*lines);
        } else if (name == "--bet") {
            const auto bet = parseNumber(value, 1, 20);
            if (!bet) return std::nullopt;
            options.stake.betperline = static_cast<std::int16_t>(*bet);
        } else if (name == "--threads") {
            const auto threads = parseNumber(value, 1, 1024);
            if (!threads) return std::nullopt;
            options.threads = static_cast<unsigned>(*threads);
        } else if (name == "--stops") {
            options.stops = parseStops(value);
            if (!options.stops) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

template <typename Array>
std::string jsonList(const Array& values, std::size_t first, std::size_t last) {
    std::string text = "[";
    for (std::size_t i = first; i <= last; ++i) {
        if (i > first) text += ",";
        text += std::to_string(values[i]);
    }
    return text + "]";
}

void printGame(const Stops& stops, Stake stake) {
    const BaseGame game = playBaseGame(stops, stake);
    std::printf("{\"stops\":%s,\"lines\":%d,\"betperline\":%d,\"lastwin\":%d,\"winline\":%s,\"wintype\":%s,"
                "\"scatters\":%d,\"scattercell\":%s,\"featuretrigger\":%d",
                jsonList(stops, 0, ReelCount - 1).c_str(), stake.lines, stake.betperline, game.lastwin,
                jsonList(game.winline, 1, LineCount).c_str(), jsonList(game.wintype, 1, LineCount).c_str(),
                game.outcome.scatters, jsonList(game.outcome.scattercell, 1, ReelCount).c_str(),
                game.outcome.featuretrigger);
    if (game.outcome.featuretrigger == FeatureTriggered) {
        const Feature feature = playFeature(stops, stake, game.outcome.featuretrigger);
        std::printf(",\"freegames\":%s,\"featuretotal\":%lld", jsonList(feature.lastwin, 1, FreeGameCount).c_str(),
                    static_cast<long long>(game.lastwin + feature.freeGamesWin));
    }
    std::printf("}\n");
}

void printFigures(Stake stake, unsigned threads, EnumerationPath path) {
    const auto start = std::chrono::steady_clock::now();
    const EnumerationFigures f = enumerateAllStops(stake, true, threads, path);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const auto percent = [](double fraction) { return 100.0 * fraction; };
    const auto oneIn = [](double probability) { return 1.0 / probability; };
    const long long wagered = static_cast<long long>(f.games) * stake.totalBet();

    std::printf("lines %d, bet per line %d, total bet %d; %lld stop combinations\n", stake.lines,
                stake.betperline, stake.totalBet(), static_cast<long long>(f.games));
    std::printf("base game return to player      %.6f %%  (%lld / %lld credits)\n", percent(f.returnToPlayer()),
                static_cast<long long>(f.lineWin + f.scatterWin), wagered);
    std::printf("  of which scatters             %.6f %%  (%lld credits)\n", percent(f.scatterReturn()),
                static_cast<long long>(f.scatterWin));
    std::printf("hit frequency                   %.6f %%  (1 in %.4f; %lld games)\n", percent(f.hitFrequency()),
                oneIn(f.hitFrequency()), static_cast<long long>(f.winningGames));
    std::printf("feature trigger probability     %.6f %%  (1 in %.4f; %lld games)\n",
                percent(f.triggerProbability()), oneIn(f.triggerProbability()),
                static_cast<long long>(f.triggers()));
    std::printf("free games win per trigger      %.6f credits  (15 free games)\n", f.freeGamesWinPerTrigger());
    std::printf("feature total per trigger       %.6f credits  (trigger game's win included)\n",
                f.featureTotalPerTrigger());
    std::printf("return if every trigger granted %.6f %%  (%lld / %lld credits)\n",
                percent(f.returnWithFeatures()),
                static_cast<long long>(f.lineWin + f.scatterWin + f.freeGamesWin), wagered);
    std::printf("enumeration time                %.3f s\n", elapsed.count());
}

void printBounds(unsigned threads) {
    std::printf("lines  highest game total at 1 a line (enumerated)  table\n");
    for (const GameBound& bound : HighestGameTotals) {
        std::printf("%5d  %44lld  %5lld\n", bound.lines,
                    static_cast<long long>(findHighestGameTotal(bound.lines, threads)),
                    static_cast<long long>(bound.highestTotal));
    }
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = parseOptions(argc, argv);
    if (!options) return usage();
    if (options->bounds)
        printBounds(options->threads);
    else if (options->stops)
        printGame(*options->stops, options->stake);
    else
        printFigures(options->stake, options->threads, options->path);
    return 0;
}
