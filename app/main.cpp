#include "FontWarmUp.h"
#include "FrameWindow.h"
#include "SheetStyle.h"
#include "SheetWindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    const std::jthread fonts = holecraft::WarmUpFonts();
    QApplication app(argc, argv);
    QApplication::setStyle(new holecraft::SheetStyle);
    QApplication::setApplicationName(QStringLiteral("Holecraft"));
    QApplication::setApplicationVersion(QStringLiteral(HOLECRAFT_VERSION));

    holecraft::FrameWindow frame;
    frame.showMaximized();
    frame.sheetWindow().setFocus();
    return QApplication::exec();
}
