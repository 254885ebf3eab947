/*
 * Keeps a timer's interval and enabled state and leaves scheduling to the installed clock, which
 * calls fire() for each tick.
 */
#include "platform/game_timer.h"

#include "platform/clock.h"

namespace platform {

GameTimer::GameTimer(int intervalMs, QObject* parent) : QObject(parent), m_interval(intervalMs) {}

GameTimer::~GameTimer() {
    if (m_enabled) clock().stopTimer(*this);
}

void GameTimer::setInterval(int ms) {
    if (ms == m_interval) return;
    m_interval = ms;
    if (m_enabled) clock().startTimer(*this);
}

void GameTimer::setEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    if (enabled)
        clock().startTimer(*this);
    else
        clock().stopTimer(*this);
}

void GameTimer::restart() {
    if (m_enabled) clock().startTimer(*this);
}

void GameTimer::fire() {
    // A tick that arrives after disabling, or while the handler still runs, is dropped.
    if (!m_enabled || m_inTick) return;
    m_inTick = true;
    emit timeout();
    m_inTick = false;
}

}  // namespace platform
