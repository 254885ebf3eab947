// The anchor of the start-up and idle figures: a bare Qt window of the
// machine's size, with nothing in it, timed and watched exactly as
// krovel_probe times and watches the machine (bench/probe/first_paint.h).
//   bare_window startup <width> <height> <launch-ns>
//   bare_window idle <width> <height> <seconds>
// Each mode prints one line "name value unit".

#include <QApplication>
#include <QMainWindow>
#include <cstdio>
#include <cstdlib>

#include "first_paint.h"

int main(int argc, char* argv[]) {
    const std::int64_t launched = argc > 4 ? QByteArray(argv[4]).toLongLong() : bench::nowNs();
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: bare_window startup|idle <width> <height> <launch-ns|seconds>\n");
        return 2;
    }
    const QByteArray mode = argv[1];
    bench::FirstPaint firstPaint(app);
    QMainWindow window;
    window.setFixedSize(QByteArray(argv[2]).toInt(), QByteArray(argv[3]).toInt());
    window.setCentralWidget(new QWidget);
    window.show();
    const std::int64_t painted = firstPaint.wait();

    if (mode == "startup") {
        std::printf("startup %.1f ms\n", double(painted - launched) / 1e6);
    } else if (mode == "idle") {
        std::printf("wakeups-idle %.2f per s\n", bench::wakeupsPerSecondAtRest(QByteArray(argv[4]).toInt()));
    }
    std::fflush(stdout);
    std::_Exit(0);
}
