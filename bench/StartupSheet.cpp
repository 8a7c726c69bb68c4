// Opens the real frame and sheet, as the program does, and exits after the first paint.
// With HOLECRAFT_STARTUP_TIMES set, it writes the time of each step as the program does.
#include "bench/FirstPaint.h"
#include "ui/FontWarmUp.h"
#include "ui/StartUp.h"
#include "ui/StartUpTimes.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    holecraft::StartUpTimes times;
    const holecraft::BackgroundWork fonts = holecraft::WarmUpFonts();
    QApplication app(argc, argv);
    times.mark("application");
    // Watches for the first paint from before the frame is shown; the marks of the steps
    // are written before it ends the program.
    holecraft::QuitAfterFirstPaint();
    const auto frame = holecraft::OpenHolecraft(&times);
    return QApplication::exec();
}
