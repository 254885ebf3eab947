#pragma once
// What krovel_probe and bare_window measure, the same way for both: the
// moment the first window has been painted, and the wake-ups of all the
// process's threads while it rests.

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <ctime>
#include <sys/resource.h>

namespace bench {

inline std::int64_t nowNs() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

// Watches for the first paint of a top-level window. Create it before the
// window is shown; wait() runs the event loop until that paint has run, the
// paint events of the window's children and the flush to the display
// included, and returns that moment (nowNs), or 0 after 5 s without a paint.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QApplication& app) : m_app(app) { app.installEventFilter(this); }
    ~FirstPaint() override { m_app.removeEventFilter(this); }

    std::int64_t wait() {
        QElapsedTimer waited;
        waited.start();
        // processEvents returns after the whole repaint that it started.
        while (!m_painted && waited.elapsed() < 5000) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        return m_painted ? nowNs() : 0;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) m_painted = true;
        return false;
    }

private:
    QApplication& m_app;
    bool m_painted = false;
};

// Context switches of every thread of the process, those that ended included.
inline long contextSwitches() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_nvcsw + u.ru_nivcsw;
}

// Lets the event loop run untouched for `seconds` and returns the context
// switches per second of all threads: each is a thread woken from its sleep
// (or pushed off its core). The single timer that ends the wait adds one.
inline double wakeupsPerSecondAtRest(int seconds) {
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    const long before = contextSwitches();
    loop.exec();
    return double(contextSwitches() - before) / seconds;
}

}  // namespace bench
