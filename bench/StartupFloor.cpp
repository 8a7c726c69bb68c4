// The floor of start-up: an empty maximized main window of the frame's type, exiting after
// its first paint.
#include "bench/FirstPaint.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Holecraft"));
    holecraft::QuitAfterFirstPaint quit;
    frame.showMaximized();
    return QApplication::exec();
}
