#pragma once

#include "ui/AfterFirstPaint.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace holecraft {

/// Ends the program as soon as a window's first paint has finished, there and then, so
/// that tearing the widgets down is not timed. Make it before the window it times.
inline void QuitAfterFirstPaint() {
    new AfterFirstPaint(qApp, [] {
        std::fflush(nullptr);
        std::_Exit(0);
    });
}

} // namespace holecraft
