#include "FrameWindow.h"
#include "SheetWindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Holecraft"));
    QApplication::setApplicationVersion(QStringLiteral(HOLECRAFT_VERSION));

    holecraft::FrameWindow frame;
    frame.showMaximized();
    frame.sheetWindow().setFocus();
    return QApplication::exec();
}
