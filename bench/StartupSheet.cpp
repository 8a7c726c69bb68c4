// Opens the real frame and sheet, as the program does, and exits after the first paint.
#include "bench/FirstPaint.h"
#include "ui/FontWarmUp.h"
#include "ui/StartUp.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    const std::jthread fonts = holecraft::WarmUpFonts();
    QApplication app(argc, argv);
    // Watches for the first paint from before the frame is shown.
    holecraft::QuitAfterFirstPaint quit;
    const auto frame = holecraft::OpenHolecraft();
    return QApplication::exec();
}
