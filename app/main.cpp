#include "parallel/AddressLimit.h"
#include "text/Translation.h"
#include "ui/AfterFirstPaint.h"
#include "ui/FontWarmUp.h"
#include "ui/Languages.h"
#include "ui/SheetWindow.h"
#include "ui/StartUp.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <cstring>

namespace {

// --help and --version are answered before connecting to the display, so that they work
// anywhere; every other argument is Qt's.
bool AnsweredFromCommandLine(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("holecraft %s\n", HOLECRAFT_VERSION);
            return true;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            holecraft::UseTheUsersLanguage();
            std::fputs(
                holecraft::Translated(
                    "Usage: holecraft [--help] [--version] [Qt options] [FILE...]\n"
                    "Opens the Holecraft score sheet, which rates the holes of a golf course\n"
                    "from the scores really made there. A course file given is loaded;\n"
                    "scorecard exports given open in the window Season. See also\n"
                    "holecraft-rate(1).\n"),
                stdout);
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    if (AnsweredFromCommandLine(argc, argv)) {
        return 0;
    }
    holecraft::KeepHeapsWithinAddressLimit();
    holecraft::StartUpTimes times;
    const holecraft::BackgroundWork fonts = holecraft::WarmUpFonts();
    QApplication app(argc, argv);
    times.mark("application");
    QApplication::setApplicationName(QStringLiteral("Holecraft"));
    holecraft::SpeakTheUsersLanguage(app);
    QApplication::setApplicationVersion(QStringLiteral(HOLECRAFT_VERSION));
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(HOLECRAFT_APP_ID));

    const auto frame = holecraft::OpenHolecraft(&times);
    // What is left once Qt has taken its own options: the files to open, as the desktop
    // entry gives them (%F).
    QStringList files = QCoreApplication::arguments().mid(1);
    files.removeAll(QStringLiteral("--"));
    holecraft::SheetWindow& sheet = frame->sheetWindow();
    sheet.openFiles(files);
    if (files.isEmpty()) {
        new holecraft::AfterFirstPaint(frame.get(), [&sheet] { sheet.offerSeasonHint(); });
    }
    return QApplication::exec();
}
