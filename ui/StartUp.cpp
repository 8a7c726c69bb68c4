#include "ui/StartUp.h"

#include "files/LargeWrites.h"
#include "parallel/ThreadSettings.h"
#include "ui/SheetStyle.h"
#include "ui/SheetWindow.h"

#include <QApplication>

namespace holecraft {

std::unique_ptr<FrameWindow> OpenHolecraft(StartUpTimes* times) {
    LetLargeWritesFail(); // a save past the size limit fails and says so
    if (!ThreadsFromEnvironment()) {
        qWarning("holecraft: HOLECRAFT_THREADS needs a whole number from 1 to %u: \"%s\" is not "
                 "one; every core is used",
                 MostThreads, qgetenv("HOLECRAFT_THREADS").constData());
    }
    // Before the first widget, so that every box is built in the style it is drawn in.
    QApplication::setStyle(new SheetStyle);
    if (times != nullptr) {
        times->markFirstPaint();
    }
    auto frame = std::make_unique<FrameWindow>(nullptr, times);
    MarkStartUp(times, "frame built");
    frame->showMaximized();
    frame->sheetWindow().setFocus();
    MarkStartUp(times, "shown");
    return frame;
}

} // namespace holecraft
