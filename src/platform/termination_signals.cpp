/*
 * Turns the termination signals into a call on the event loop: the handler writes each signal's
 * number as one byte into a non-blocking socket pair, and a SignalReader watching the other end
 * drains it and runs the armed action with the first number it read. The pair, the reader and the
 * handlers are set up on the first call; later calls only rearm.
 */
#include "platform/termination_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::array<int, 3> TerminationSignals = {SIGINT, SIGTERM, SIGHUP};

// [0] is written by the handler, [1] read by the event loop.
int signalSockets[2] = {-1, -1};

extern "C" void onTerminationSignal(int signal) {
    // write may change errno, so it is restored for the code the signal interrupted.
    const int savedErrno = errno;
    const char number = static_cast<char>(signal);
    // Non-blocking: when the socket is full, a signal is waiting to be read anyway.
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &number, 1);
    errno = savedErrno;
}

class SignalReader : public QObject {
public:
    explicit SignalReader(int fd) : m_notifier(fd, QSocketNotifier::Read, this) {
        QObject::connect(&m_notifier, &QSocketNotifier::activated, this, [this] { readSignals(); });
    }
    void arm(std::function<void(int)> action) {
        m_action = std::move(action);
        m_acted = false;
    }

private:
    void readSignals() {
        char numbers[16];
        ssize_t got;
        int first = 0;
        // Reads until the socket is empty, so signals that came close together give one
        // notification; only the first byte is kept.
        while ((got = ::read(m_notifier.socket(), numbers, sizeof numbers)) > 0)
            if (first == 0) first = numbers[0];
        // Once the action has run, later signals are drained and dropped until arm is called
        // again.
        if (first == 0 || m_acted || !m_action) return;
        m_acted = true;
        m_action(first);
    }

    QSocketNotifier m_notifier;
    std::function<void(int)> m_action;
    bool m_acted = false;
};

SignalReader* reader = nullptr;

bool fail(const char* what) {
    std::fprintf(stderr, "krovel: cannot %s for the termination signals: %s\n", what, std::strerror(errno));
    return false;
}

}  // namespace

bool installTerminationSignals(std::function<void(int)> action) {
    if (!reader) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, signalSockets) != 0)
            return fail("create a socket pair");
        reader = new SignalReader(signalSockets[1]);
        struct sigaction handler {};
        handler.sa_handler = onTerminationSignal;
        sigemptyset(&handler.sa_mask);
        handler.sa_flags = SA_RESTART;
        for (int signal : TerminationSignals)
            if (::sigaction(signal, &handler, nullptr) != 0) return fail("install a handler");
    }
    reader->arm(std::move(action));
    return true;
}

}  // namespace platform
