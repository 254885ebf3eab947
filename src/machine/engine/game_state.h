#pragma once
// The whole game state: the program-wide variables and the fields of the main
// window, each with a fixed integer width (16 or 32 bits) that bounds the
// values it can hold. Arrays are indexed from 1, the way the reels, cells and
// lines are numbered on the machine; index 0 is never used.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "machine/engine/core/line_tallies.h"

namespace krovel {

struct GameState {
    // ---- Program-wide variables (the player globals among them) ----
    std::int32_t gamesPlayed = 0;
    std::int32_t totalWagered = 0;
    std::int32_t totalWon = 0;
    std::int32_t bank = 0;  // the credit meter
    std::int16_t featuretrigger = 0;
    std::int16_t winCounterOn = 0;
    std::int16_t dovecell = 0;  // 0 outside the free games, else free game n = cell n
    std::int16_t reelSpeed = 0;
    std::int32_t featuredelay = 0;
    std::int32_t totalInvested = 0;
    QString playerFile;
    std::optional<QString> playerName;

    // ---- Fields of the main window ----
    std::int16_t countstep = 0;
    std::int32_t wincount = 0;
    std::int32_t featuretotal = 0;
    std::int16_t linepasses = 0;
    std::int16_t curline = 0;
    std::int16_t flashcount = 0;
    std::int16_t doveframe = 0;
    std::int32_t lastwin = 0;
    std::int32_t featurewin = 0;
    std::array<std::int16_t, 6> dovepos{};      // by reel
    std::array<std::int16_t, 6> scattercell{};  // by reel
    std::int16_t scatters = 0;
    std::array<std::int16_t, 21> wintype{};  // by line
    std::int16_t lines = 0;
    std::int16_t betperline = 0;
    std::array<std::int16_t, 21> winline{};  // by line
    std::int16_t flashon = 0;

    // ---- The reel engine's fields ----
    std::array<std::int16_t, 6> stop{};    // stop1..stop5
    std::array<std::int32_t, 6> reeltop{};  // reeltop1..reeltop5, twips
    LineTallies tallies;

    // ---- The gamble ----
    std::int32_t atrisk = 0;
    std::int16_t ballpos = 0;
    bool gambleSpinDecided = false;  // a guess has drawn its position but not yet ended
    bool guessOnRed = false;         // the colour of the guess in spin

    // ---- Wins decided but not yet paid, settled by the exit ----
    bool baseWinPending = false;  // a base game booked its bet; its win is not in the credit yet
    bool featurePending = false;  // a feature has triggered and is not yet paid
    bool gambleOpen = false;      // `atrisk` is out of the credit, held by the gamble
};

}  // namespace krovel
