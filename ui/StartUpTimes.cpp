#include "ui/StartUpTimes.h"

#include "ui/AfterFirstPaint.h"

#include <QCoreApplication>
#include <QtGlobal>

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
    std::fprintf(shownTo_, "start-up: %-32s %7.2f ms  (at %7.2f ms)\n", step,
                 static_cast<double>(now - last_) / 1e6, static_cast<double>(now) / 1e6);
    last_ = now;
}

void StartUpTimes::markFirstPaint() {
    if (shownTo_ != nullptr) {
        new AfterFirstPaint(
            qApp, [this] { mark("first paint"); }, [this] { mark("first expose"); });
    }
}

} // namespace holecraft
