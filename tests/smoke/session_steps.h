/*
 * Session owns the pass/fail count, the numbered screenshots and the steps of the session, which
 * run performs in order. messages and ended are public so that main's message presenter and
 * program-end handler can fill them. shotNamed lets the window steps in session_windows take
 * screenshots without reaching the private shot.
 */
#pragma once
// The steps of the session smoke test.

#include <QList>
#include <QString>

#include "platform/message_box.h"

namespace krovel {
class krovel;
}

namespace krovel::smoke {

class Session {
public:
    explicit Session(QString shotDir) : m_shots(std::move(shotDir)) {}
    void run(krovel& w);

    void check(bool ok, const QString& what);
    void shotNamed(const QString& name) { shot(name); }

    QList<platform::Message> messages;
    bool ended = false;
    int failures = 0;

private:
    QString shot(const QString& name);  // the file written
    void settle(int ms);
    void refusedBet(krovel& w);
    void playBaseGames(krovel& w);
    void playFeature(krovel& w);
    void gamble(krovel& w);
    void options(krovel& w);
    void infoWindows(krovel& w);
    void exitAndCheckFiles(krovel& w);

    QString m_shots;
    int m_shotNumber = 0;
    // m_games counts the paid games the steps start.
    int m_games = 0;
};

}  // namespace krovel::smoke
