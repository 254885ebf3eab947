// The machine's constant tables: reel strips, picture slots, cells, pay lines,
// row tables and the pay table, checked against the machine's own listing.

#include <QtTest>

#include <algorithm>
#include <vector>

#include "machine/engine/core/pay_lines.h"
#include "machine/engine/core/pay_table.h"
#include "machine/engine/core/reel_strips.h"
#include "machine/engine/core/symbols.h"

using namespace krovel;

using Counts = std::vector<int>;
using Lines = std::vector<int>;
// Registers Symbol with Qt's meta-type system so that it can serve as a QTest data column.
Q_DECLARE_METATYPE(Symbol)

namespace {

// The lines listed for one row of one reel: reel is 1-based, row 0-based, and only the first count
// entries of the fixed-size array are valid.
Lines rowTableLines(int reel, int row) {
    const RowLines& r = RowTables[reel - 1][row];
    return Lines(r.lines.begin(), r.lines.begin() + r.count);
}

// The three symbols of reel `reel` resting on `stop`, top to bottom.
std::vector<Symbol> window(int reel, int stop) {
    std::vector<Symbol> shown;
    // Rows read consecutive strip positions, so stop 22 shows positions 22, 23 and 24.
    for (int row = 0; row < RowCount; ++row) shown.push_back(stripAt(reel, stop + row).symbol);
    return shown;
}

}  // namespace

// Each check compares a table of the engine core against values written out here, so any change to
// a table must be mirrored in these rows.
class EngineTablesTest : public QObject {
    Q_OBJECT

private slots:
    // Symbol counts on reels 1 to 5. Each reel's column adds up to 24, one per strip position, so
    // the rows account for the whole strip. Only reel 1 carries the snow globe.
    void symbolCountsPerStrip_data() {
        QTest::addColumn<Symbol>("symbol");
        QTest::addColumn<Counts>("perReel");
        QTest::newRow("J") << Symbol::Jack << Counts{2, 3, 3, 2, 3};
        QTest::newRow("Q") << Symbol::Queen << Counts{2, 4, 2, 3, 2};
        QTest::newRow("K") << Symbol::King << Counts{3, 2, 1, 2, 2};
        QTest::newRow("9") << Symbol::Nine << Counts{3, 3, 3, 3, 3};
        QTest::newRow("wand") << Symbol::Wand << Counts{3, 2, 3, 3, 3};
        QTest::newRow("flower") << Symbol::Flower << Counts{2, 2, 2, 2, 2};
        QTest::newRow("castle") << Symbol::Castle << Counts{2, 3, 2, 2, 2};
        QTest::newRow("crystal ball") << Symbol::Crystal << Counts{2, 2, 3, 2, 3};
        QTest::newRow("hourglass") << Symbol::Hourglass << Counts{1, 1, 3, 3, 2};
        QTest::newRow("dragon") << Symbol::Dragon << Counts{1, 1, 1, 1, 1};
        QTest::newRow("wizard") << Symbol::Wizard << Counts{2, 1, 1, 1, 1};
        QTest::newRow("snow globe") << Symbol::SnowGlobe << Counts{1, 0, 0, 0, 0};
    }
    void symbolCountsPerStrip() {
        QFETCH(Symbol, symbol);
        QFETCH(Counts, perReel);
        Counts counted;
        // ReelStrips is walked in order, so counted[i] belongs to reel i + 1 and lines up with
        // perReel.
        for (const auto& strip : ReelStrips)
            counted.push_back(static_cast<int>(
                std::count_if(strip.begin(), strip.end(), [&](StripPosition p) { return p.symbol == symbol; })));
        QCOMPARE(counted, perReel);
    }

    void doveMarksOnlyOnReelFive() {
        std::vector<std::pair<int, int>> marked;  // (reel, position)
        // Positions run 1..StripLength, so the scan covers the strip itself but not the extra
        // picture slots.
        for (int reel = 1; reel <= ReelCount; ++reel)
            for (int position = 1; position <= StripLength; ++position)
                if (stripAt(reel, position).dove) marked.emplace_back(reel, position);
        // Only reel 5 carries dove marks, at four positions; the symbols under them are checked
        // next.
        const std::vector<std::pair<int, int>> expected = {{5, 2}, {5, 10}, {5, 14}, {5, 19}};
        QCOMPARE(marked, expected);
        QCOMPARE(stripAt(5, 2).symbol, Symbol::Wand);
        QCOMPARE(stripAt(5, 10).symbol, Symbol::Crystal);
        QCOMPARE(stripAt(5, 14).symbol, Symbol::Hourglass);
        QCOMPARE(stripAt(5, 19).symbol, Symbol::Dragon);
    }

    // The windows on reel 1's last stops overlap by two symbols each: one stop less moves the
    // window up by one position.
    void windowsOnStops_data() {
        QTest::addColumn<int>("reel");
        QTest::addColumn<int>("stop");
        QTest::addColumn<std::vector<Symbol>>("shown");
        using S = Symbol;
        QTest::newRow("reel 1 stop 1") << 1 << 1 << std::vector<S>{S::Wizard, S::Castle, S::King};
        QTest::newRow("reel 1 stop 22") << 1 << 22 << std::vector<S>{S::Dragon, S::Wizard, S::Jack};
        QTest::newRow("reel 1 stop 21") << 1 << 21 << std::vector<S>{S::SnowGlobe, S::Dragon, S::Wizard};
        QTest::newRow("reel 1 stop 20") << 1 << 20 << std::vector<S>{S::Wand, S::SnowGlobe, S::Dragon};
        QTest::newRow("reel 1 stop 19") << 1 << 19 << std::vector<S>{S::King, S::Wand, S::SnowGlobe};
        QTest::newRow("reel 2 stop 1") << 2 << 1 << std::vector<S>{S::Nine, S::Wand, S::King};
        QTest::newRow("reel 3 stop 1") << 3 << 1 << std::vector<S>{S::Wizard, S::Nine, S::Queen};
        QTest::newRow("reel 4 stop 1") << 4 << 1 << std::vector<S>{S::Crystal, S::Hourglass, S::Queen};
        QTest::newRow("reel 5 stop 9") << 5 << 9 << std::vector<S>{S::Wizard, S::Crystal, S::Jack};
    }
    void windowsOnStops() {
        QFETCH(int, reel);
        QFETCH(int, stop);
        QFETCH(std::vector<Symbol>, shown);
        QCOMPARE(window(reel, stop), shown);
    }

    void pictureSlots() {
        using S = Symbol;
        // For each reel: the symbol of slot 0, then those of slots 25 to 28.
        const std::array<std::array<S, 5>, ReelCount> extra = {{
            {S::Nine, S::Crystal, S::Wizard, S::Nine, S::Queen},
            {S::King, S::Wand, S::King, S::Jack, S::Flower},
            {S::Wand, S::Crystal, S::Queen, S::King, S::Flower},
            {S::Wizard, S::Queen, S::King, S::Flower, S::Wand},
            {S::King, S::Queen, S::Dragon, S::King, S::Flower},
        }};
        for (int reel = 1; reel <= ReelCount; ++reel) {
            const auto& e = extra[reel - 1];
            QCOMPARE(stripSlot(reel, 0).symbol, e[0]);
            // slot - 24 maps slots 25..28 to entries 1..4 of the reel's row.
            for (int slot = 25; slot <= 28; ++slot) QCOMPARE(stripSlot(reel, slot).symbol, e[slot - 24]);
            // Slots 1..StripLength picture the strip itself.
            for (int slot = 1; slot <= StripLength; ++slot) QCOMPARE(stripSlot(reel, slot).symbol, stripAt(reel, slot).symbol);
            // The picture's dove marks are those of reel 5's strip, plus slot 26 of reel 5.
            for (int slot = 0; slot < StripSlotCount; ++slot)
                QCOMPARE(stripSlot(reel, slot).dove, (reel == 5 && (slot == 2 || slot == 10 || slot == 14 || slot == 19 || slot == 26)));
        }
        // At rest the strip picture never shows slot 0 or slots 25..28.
        QCOMPARE(reelTopForStop(1), -1500);
        // Stop 1 lies at -1500 and stop 22 at -33000, a step of 31500 / 21 = 1500 per stop.
        QCOMPARE(reelTopForStop(22), -33000);
        // The last stop's window ends on the last strip position, 22 + 3 - 1 = 24, so slots 25..28
        // lie past any window at rest.
        QCOMPARE(22 + RowCount - 1, StripLength);
    }

    // Cells run down reel 1 (1..3), up reel 2 (4..6), down reel 3, up reel 4 and down reel 5, so a
    // cell's row depends on whether its reel is odd or even: cell 4 is reel 2, bottom row.
    void cellNumbering() {
        const int cells[RowCount][ReelCount] = {{1, 6, 7, 12, 13}, {2, 5, 8, 11, 14}, {3, 4, 9, 10, 15}};
        for (int row = 0; row < RowCount; ++row)
            for (int reel = 1; reel <= ReelCount; ++reel) {
                const int cell = cells[row][reel - 1];
                QCOMPARE(cellOf(reel, row), cell);
                QCOMPARE(reelOfCell(cell), reel);
                QCOMPARE(rowOfCell(cell), row);
                // A cell belongs to its own reel and to no other.
                for (int r = 1; r <= ReelCount; ++r) QCOMPARE(isCellOfReel(cell, r), r == reel);
            }
    }

    void lineCells_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<Counts>("cells");
        const std::vector<Counts> table = {
            {2, 5, 8, 11, 14}, {1, 6, 7, 12, 13}, {3, 4, 9, 10, 15}, {1, 5, 9, 11, 13}, {3, 5, 7, 11, 15},
            {1, 6, 8, 12, 13}, {3, 4, 8, 10, 15}, {2, 6, 7, 12, 14}, {2, 4, 9, 10, 14}, {2, 5, 7, 11, 14},
            {2, 5, 9, 11, 14}, {1, 5, 8, 11, 13}, {3, 5, 8, 11, 15}, {1, 5, 7, 11, 13}, {2, 6, 8, 12, 14},
            {3, 5, 9, 11, 15}, {2, 4, 8, 10, 14}, {1, 4, 7, 10, 13}, {3, 6, 9, 12, 15}, {2, 6, 9, 12, 14},
        };
        for (int line = 1; line <= LineCount; ++line)
            QTest::addRow("line %d", line) << line << table[line - 1];
    }
    void lineCells() {
        QFETCH(int, line);
        QFETCH(Counts, cells);
        Counts actual;
        for (int reel = 1; reel <= ReelCount; ++reel) actual.push_back(lineCell(line, reel));
        QCOMPARE(actual, cells);
        // Every line crosses reels 1 and 5 in the same row, and reels 2 and 4 likewise.
        QCOMPARE(lineRow(line, 1), lineRow(line, 5));  // every line is symmetric
        QCOMPARE(lineRow(line, 2), lineRow(line, 4));
    }

    // As every line is symmetric, reel 5 shares reel 1's row tables and reel 4 shares reel 2's,
    // while reel 3 has its own. Each reel's three lists hold 20 lines between them.
    void rowTables_data() {
        QTest::addColumn<int>("reel");
        QTest::addColumn<Lines>("top");
        QTest::addColumn<Lines>("middle");
        QTest::addColumn<Lines>("bottom");
        const Lines outerTop{2, 4, 6, 12, 14, 18}, outerMiddle{1, 8, 9, 10, 11, 15, 17, 20},
            outerBottom{3, 5, 7, 13, 16, 19};
        const Lines innerTop{2, 6, 8, 15, 19, 20}, innerMiddle{1, 4, 5, 10, 11, 12, 13, 14, 16},
            innerBottom{3, 7, 9, 17, 18};
        QTest::newRow("reel 1") << 1 << outerTop << outerMiddle << outerBottom;
        QTest::newRow("reel 2") << 2 << innerTop << innerMiddle << innerBottom;
        QTest::newRow("reel 3") << 3 << Lines{2, 5, 8, 10, 14, 18} << Lines{1, 6, 7, 12, 13, 15, 17}
                                << Lines{3, 4, 9, 11, 16, 19, 20};
        QTest::newRow("reel 4") << 4 << innerTop << innerMiddle << innerBottom;
        QTest::newRow("reel 5") << 5 << outerTop << outerMiddle << outerBottom;
    }
    void rowTables() {
        QFETCH(int, reel);
        QFETCH(Lines, top);
        QFETCH(Lines, middle);
        QFETCH(Lines, bottom);
        QCOMPARE(rowTableLines(reel, Top), top);
        QCOMPARE(rowTableLines(reel, Middle), middle);
        QCOMPARE(rowTableLines(reel, Bottom), bottom);

        // Every line exactly once per reel, in the row that it crosses.
        std::array<int, LineCount + 1> seen{};
        // seen is indexed by line number, with entry 0 unused; a line listed in the wrong row
        // fails inside the loop.
        for (int row = 0; row < RowCount; ++row)
            for (int line : rowTableLines(reel, row)) {
                ++seen[line];
                QCOMPARE(static_cast<int>(lineRow(line, reel)), row);
            }
        // A count of 1 for every line rules out both gaps and duplicates across the three rows.
        for (int line = 1; line <= LineCount; ++line) QCOMPARE(seen[line], 1);
    }

    // The pay per credit of betperline for runs of three, four and five, by symbol.
    void payTable_data() {
        QTest::addColumn<Symbol>("symbol");
        QTest::addColumn<Counts>("pays");
        QTest::newRow("dragon") << Symbol::Dragon << Counts{30, 150, 1000};
        QTest::newRow("hourglass") << Symbol::Hourglass << Counts{10, 50, 200};
        QTest::newRow("crystal ball") << Symbol::Crystal << Counts{10, 35, 150};
        QTest::newRow("castle") << Symbol::Castle << Counts{10, 50, 100};
        QTest::newRow("wand") << Symbol::Wand << Counts{5, 30, 100};
        QTest::newRow("flower") << Symbol::Flower << Counts{5, 30, 100};
        QTest::newRow("K") << Symbol::King << Counts{5, 20, 100};
        QTest::newRow("Q") << Symbol::Queen << Counts{5, 15, 100};
        QTest::newRow("J") << Symbol::Jack << Counts{5, 10, 50};
        QTest::newRow("9") << Symbol::Nine << Counts{2, 5, 30};
    }
    void payTable() {
        QFETCH(Symbol, symbol);
        QFETCH(Counts, pays);
        // The extra parentheses keep the commas of the braced list from splitting the macro's
        // arguments.
        QCOMPARE((Counts{krovel::pays(symbol, PayColumn::Three), krovel::pays(symbol, PayColumn::Four),
                         krovel::pays(symbol, PayColumn::Five)}),
                 pays);
    }

    // Indexed by the number of wizards shown, 0 to 5: two pay the total bet once, five pay it ten
    // times.
    void scatterMultipliers() {
        QCOMPARE(Counts(ScatterMultiplier.begin(), ScatterMultiplier.end()), (Counts{0, 0, 1, 3, 5, 10}));
    }
};

// QTest's main without a QApplication.
QTEST_APPLESS_MAIN(EngineTablesTest)
#include "engine_tables_test.moc"
