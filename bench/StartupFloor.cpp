// The floor of start-up: an empty maximized main window of the frame's type showing one
// caption, so that it loads a font and lays out a text as any window with text must, and
// exits after its first paint.
#include "bench/FirstPaint.h"
#include "ui/StartUpTimes.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    holecraft::StartUpTimes times;
    QApplication app(argc, argv);
    times.mark("application");
    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Holecraft"));
    auto* caption = new QLabel(QStringLiteral("Holecraft"));
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    frame.setCentralWidget(caption);
    times.mark("frame built");
    holecraft::QuitAfterFirstPaint();
    times.markFirstPaint();
    frame.showMaximized();
    times.mark("shown");
    return QApplication::exec();
}
