#pragma once
// A timer with an interval in milliseconds and an enabled state.
//
// Re-arming follows one rule, which the free games rely on:
//  - enabling a stopped timer starts the count;
//  - giving an enabled timer a new interval starts the count afresh;
//  - restart() starts the count afresh with the interval it has;
//  - enabling an enabled timer, or giving it the interval it already has,
//    changes nothing.
// A tick never runs inside its own timer's tick (an event pump inside the
// handler does not re-enter it).

#include <QObject>

namespace platform {

class GameTimer : public QObject {
    Q_OBJECT
public:
    explicit GameTimer(int intervalMs, QObject* parent = nullptr);
    ~GameTimer() override;

    int interval() const { return m_interval; }
    void setInterval(int ms);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    void restart();
    // Sets the interval and enables the timer, by the rule above.
    void arm(int ms) {
        setInterval(ms);
        setEnabled(true);
    }

    // Runs one tick; called by the clock.
    void fire();
    bool isTicking() const { return m_inTick; }

signals:
    void timeout();

private:
    int m_interval;
    bool m_enabled = false;
    bool m_inTick = false;
};

}  // namespace platform
