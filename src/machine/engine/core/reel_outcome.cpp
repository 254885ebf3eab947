/*
 * Writes one reel's share of a game into the caller's fields through the references that
 * ReelOutcome holds. Each paying symbol shown feeds the tallies of its row's lines. Wizards, the
 * snow globe, dove marks and the flying wild update the scatter, cell and trigger fields.
 */
#include "reel_outcome.h"

#include <cassert>

#include "pay_lines.h"

namespace krovel {

namespace {

void addToTally(LineTallies::Tally& tally, const RowLines& row, double weight) {
    for (int i = 0; i < row.count; ++i) tally[row.lines[i]] += weight;
}

void addToAllTallies(LineTallies& tallies, const RowLines& row, double weight) {
    for (auto member : TallyMembers) addToTally(tallies.*member, row, weight);
}

}  // namespace

void applyReel(int reel, std::int16_t stop, std::int16_t dovecell, const ReelOutcome& outcome,
               std::int32_t& reeltop) {
    assert(reel >= 1 && reel <= ReelCount);
    const ReelData& data = ReelTable[reel - 1];
    const auto& rows = RowTables[reel - 1];

    // Returning here keeps the window's own symbols, wizards and dove marks out of the tallies and
    // counts, and `stop` is not checked on this path.
    if (dovecell != 0 && isCellOfReel(dovecell, reel)) {
        if (data.flyingWildAddsTrigger) ++outcome.featuretrigger;
        addToAllTallies(outcome.tallies, rows[rowOfCell(dovecell)], data.flyingWildWeight);
        outcome.dovepos[reel] = dovecell;
        return;
    }

    assert(stop >= 1 && stop <= StopCount);
    reeltop = reelTopForStop(stop);
    bool doveMark = false;
    for (int row = 0; row < RowCount; ++row) {
        const StripPosition shown = stripAt(reel, stop + row);
        // A dove mark counts once per reel, however many the window shows. For example, reel 5 on
        // stop 9 shows wizard, dove-marked crystal ball, J: one wizard is counted and the trigger
        // count gains 1.
        doveMark = doveMark || shown.dove;
        if (isPaying(shown.symbol)) {
            addToTally(outcome.tallies.of(shown.symbol), rows[row], data.weight);
        } else if (shown.symbol == Symbol::Wizard) {
            ++outcome.scatters;
            outcome.scattercell[reel] = static_cast<std::int16_t>(cellOf(reel, row));
        } else if (shown.symbol == Symbol::SnowGlobe) {  // wild for every paying symbol
            addToAllTallies(outcome.tallies, rows[row], data.weight);
            // Assigned rather than added, so a count carried from earlier games is dropped. A
            // later dove mark on reel 5 then brings it exactly to FeatureTriggered.
            outcome.featuretrigger = 1;
        }
    }
    if (doveMark) ++outcome.featuretrigger;
}

}  // namespace krovel
