#pragma once
// Helpers of the options-window tests: opening the window from the menu,
// seeding and reading the slot files, typing a name.

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QtTest>

#include "players/options_window.h"
#include "players/player_record.h"
#include "support/machine_fixture.h"
#include "support/player_records.h"

namespace krovel::testing {

inline QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// "Options" from the main window's menu; the window that is then loaded.
inline frmkroveloptions* openOptions(MachineFixture& f) {
    f.window().mnuplayer->trigger();
    return frmkroveloptions::loaded();
}

// Starts the machine on the player files seeded so far and opens the options.
inline frmkroveloptions* startAndOpen(MachineFixture& f) {
    f.start();
    return openOptions(f);
}

inline void writeSlot(int slot, const PlayerRecord& record) {
    QString error;
    QVERIFY2(SavePlayerRecord(playerFileName(slot), record, &error), qPrintable(error));
}

inline PlayerRecord readSlot(int slot) {
    PlayerRecord record;
    QString error;
    if (!LoadPlayerRecord(playerFileName(slot), record, &error)) qFatal("%s", qPrintable(error));
    return record;
}

// A file no save of ours writes: type tag 5.
inline void damageSlot(int slot) {
    QFile file(playerFileName(slot));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QByteArray bytes(kPlayerRecordSize, '\0');
    bytes[0] = 5;
    file.write(bytes);
}

inline QByteArray fileBytes(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Types the text into the name box, a key per character (any character, as
// a keyboard layout or an input method delivers it), and presses Enter.
inline void enterName(frmkroveloptions& o, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(o.player1, &press);
        QApplication::sendEvent(o.player1, &release);
    }
    QTest::keyClick(o.player1, Qt::Key_Return);
}

inline QString lastMessage(const MachineFixture& f) {
    return f.messages.empty() ? QString() : f.messages.back().text;
}

}  // namespace krovel::testing

// How QCOMPARE shows a record that differs.
inline char* toString(const PlayerRecord& r) {
    return QTest::toString(QStringLiteral("{%1, games %2, wagered %3, won %4, credit %5, invested %6, speed %7, counter %8}")
                               .arg(r.name ? "\"" + *r.name + "\"" : QStringLiteral("no name"))
                               .arg(r.gamesPlayed)
                               .arg(r.totalWagered)
                               .arg(r.totalWon)
                               .arg(r.bank)
                               .arg(r.totalInvested)
                               .arg(r.reelSpeed)
                               .arg(r.winCounterOn));
}
