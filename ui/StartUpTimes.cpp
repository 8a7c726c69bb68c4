/*
 * Prints a line for each start-up step to a stream, with the time since the previous mark and
 * since construction; with no stream it prints nothing and sets up no paint watcher.
 */
#include "ui/StartUpTimes.h"

#include "text/NumberText.h"
#include "ui/AfterFirstPaint.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <string>

namespace holecraft {

StartUpTimes::StartUpTimes()
    : StartUpTimes(qEnvironmentVariableIsEmpty("HOLECRAFT_STARTUP_TIMES") ? nullptr : stderr) {}

StartUpTimes::StartUpTimes(std::FILE* shownTo) : shownTo_(shownTo) {
    clock_.start();
}

void StartUpTimes::mark(const char* step) {
    if (shownTo_ == nullptr) {
        return;
    }
    const qint64 now = clock_.nsecsElapsed();
    // Milliseconds with a decimal point whatever the locale, which bench/startup.py reads.
    const auto milliseconds = [](qint64 nanoseconds) {
        const std::string text = FixedText(static_cast<double>(nanoseconds) / 1e6, 2);
        // Pads to seven characters, so 12.34 gets two spaces; the test keeps the unsigned
        // subtraction from wrapping on longer numbers.
        return std::string(text.size() < 7 ? 7 - text.size() : 0, ' ') + text;
    };
    std::fprintf(shownTo_, "start-up: %-32s %s ms  (at %s ms)\n", step,
                 milliseconds(now - last_).c_str(), milliseconds(now).c_str());
    last_ = now;
}

void StartUpTimes::markFirstPaint() {
    if (shownTo_ != nullptr) {
        // Both callbacks use this object, so it must still exist when they run.
        new AfterFirstPaint(
            qApp, [this] { mark("first paint"); }, [this] { mark("first expose"); });
    }
}

} // namespace holecraft
