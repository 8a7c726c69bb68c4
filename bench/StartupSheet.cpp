// Opens the real frame and sheet, as the program does, and exits after the first paint.
#include "FirstPaint.h"
#include "FontWarmUp.h"
#include "FrameWindow.h"
#include "SheetStyle.h"
#include "SheetWindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    const std::jthread fonts = holecraft::WarmUpFonts();
    QApplication app(argc, argv);
    QApplication::setStyle(new holecraft::SheetStyle);
    holecraft::FrameWindow frame;
    holecraft::QuitAfterFirstPaint quit(frame);
    holecraft::ShowMaximized(frame);
    frame.sheetWindow().setFocus();
    return QApplication::exec();
}
