// The window "Season" analysing a file, from Run to the page shown, against the same work
// done by holecraft-rate --pool in bench/report.py; then a second run cancelled a second in.
// Prints "season_window_s SECONDS" and "season_cancel_ms MILLISECONDS".
//
//   season_window_bench FILE
#include "ui/SeasonWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: season_window_bench FILE\n");
        return 2;
    }
    holecraft::SeasonWindow window;
    window.addFiles({QString::fromLocal8Bit(argv[1])});
    window.show();
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("run")), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return !window.running(); }, 600'000) || !window.hasResult()) {
        std::fprintf(stderr, "the run gave no result\n");
        return 1;
    }
    std::printf("season_window_s %.3f\n", static_cast<double>(timer.nsecsElapsed()) / 1e9);
    // Cancelled a second into a second run, as far as the run has come: how long until the
    // window is ready for the next.
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("run")), Qt::LeftButton);
    QTest::qWait(1000);
    QElapsedTimer stopping;
    stopping.start();
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return !window.running(); }, 60'000)) {
        std::fprintf(stderr, "the cancelled run did not stop\n");
        return 1;
    }
    std::printf("season_cancel_ms %.1f\n", static_cast<double>(stopping.nsecsElapsed()) / 1e6);
    return 0;
}
