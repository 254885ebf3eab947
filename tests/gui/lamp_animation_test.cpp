// The frame animations in the cell lamps: the scatters (Timer2) and the
// flying wild (Timer4).

#include <QtTest>

#include "support/machine_fixture.h"

using namespace krovel;
using krovel::testing::MachineFixture;

namespace {

// The number of the picture a lamp shows from a picture set, 0 for none of them.
template <std::size_t N>
int pictureShown(const QLabel* lamp, const std::array<QPixmap, N>& set) {
    for (std::size_t i = 1; i < N; ++i)
        if (lamp->pixmap().cacheKey() == set[i].cacheKey()) return int(i);
    return 0;
}

// Starts a lamp timer, lets it tick `count` times and returns the picture
// that `cell` showed after each tick.
template <std::size_t N>
QList<int> framesShown(MachineFixture& m, platform::GameTimer* timer, int count, int cell,
                       const std::array<QPixmap, N>& set) {
    QList<int> frames;
    const auto recorder = QObject::connect(timer, &platform::GameTimer::timeout, [&] {
        QVERIFY(!m.window().flasher[cell]->isHidden());
        frames << pictureShown(m.window().flasher[cell], set);
    });
    timer->setEnabled(true);
    m.clock().advanceUntil([&] { return frames.size() >= count; }, std::int64_t(timer->interval()) * count);
    QObject::disconnect(recorder);
    return frames;
}

QList<int> run(int from, int to) {
    QList<int> list;
    for (int i = from; i <= to; ++i) list << i;
    return list;
}

// The game start: lamps hidden and blank, cell entries cleared.
void newGame(MachineFixture& m) {
    krovel::krovel& w = m.window();
    w.Timer2->setEnabled(false);
    w.Timer4->setEnabled(false);
    for (int c = 1; c <= 15; ++c) {
        w.flasher[c]->setPixmap(w.ImageList1[15]);
        w.flasher[c]->hide();
    }
    m.state().scattercell = {};
    m.state().dovepos = {};
}

}  // namespace

class LampAnimationTest : public QObject {
    Q_OBJECT
private slots:
    // The scatter frame is kept from game to game: an animation stopped
    // after picture 9 goes on with picture 10 in a later game. Picture 15,
    // the bare cell, is never part of it.
    void scatterGoesOnWhereItStopped() {
        MachineFixture m;
        m.start();
        krovel::krovel& w = m.window();
        newGame(m);
        m.state().scattercell[1] = 1;
        m.state().scattercell[3] = 7;
        QCOMPARE(framesShown(m, w.Timer2, 9, 7, w.ImageList1), run(1, 9));

        newGame(m);
        m.state().scattercell[2] = 5;
        m.state().scattercell[5] = 13;
        QCOMPARE(framesShown(m, w.Timer2, 8, 13, w.ImageList1), run(10, 14) + run(1, 3));
        QVERIFY(w.flasher[7]->isHidden());
    }

    // All scatter lamps of a tick show the same picture; an entry that is not
    // one of its reel's cells is ignored.
    void scatterLampsShareTheirFrame() {
        MachineFixture m;
        m.start();
        krovel::krovel& w = m.window();
        newGame(m);
        m.state().scattercell[1] = 3;
        m.state().scattercell[2] = 7;  // reel 3's cell
        m.state().scattercell[5] = 13;
        QList<int> other;
        const auto recorder = QObject::connect(w.Timer2, &platform::GameTimer::timeout,
                                               [&] { other << pictureShown(w.flasher[3], w.ImageList1); });
        QCOMPARE(framesShown(m, w.Timer2, 15, 13, w.ImageList1), run(1, 14) + run(1, 1));
        QObject::disconnect(recorder);
        QCOMPARE(other, run(1, 14) + run(1, 1));
        for (int c = 1; c <= 15; ++c) QCOMPARE(w.flasher[c]->isHidden(), c != 3 && c != 13);
    }

    // After every free game the flying wild starts from picture 1 (the globe)
    // in the dove's cell and runs through all 29 pictures.
    void flyingWildCycles() {
        MachineFixture m;
        m.start();
        krovel::krovel& w = m.window();
        newGame(m);
        m.state().dovepos[3] = 8;
        m.state().doveframe = 0;
        QCOMPARE(framesShown(m, w.Timer4, 31, 8, w.ImageList2), run(1, 29) + run(1, 2));
        for (int c = 1; c <= 15; ++c) QCOMPARE(w.flasher[c]->isHidden(), c != 8);

        newGame(m);
        m.state().dovepos[3] = 9;
        m.state().doveframe = 0;
        QCOMPARE(framesShown(m, w.Timer4, 1, 9, w.ImageList2), run(1, 1));
    }
};

QTEST_MAIN(LampAnimationTest)
#include "lamp_animation_test.moc"
