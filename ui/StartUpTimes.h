#pragma once

#include <QElapsedTimer>

#include <cstdio>

namespace holecraft {

/// How long each step of opening the window takes, written to standard error as the steps
/// pass when the environment variable HOLECRAFT_STARTUP_TIMES is set: a line a step, with
/// its own time and the time since the clock began, first thing in main. Costs nothing
/// when the variable is not set.
class StartUpTimes {
public:
    StartUpTimes();
    /// Writes the steps to `shownTo`, or nowhere when it is nullptr.
    explicit StartUpTimes(std::FILE* shownTo);
    /// Ends the step that began at the last mark, or when the clock began.
    void mark(const char* step);
    /// Marks the first expose of a window, and its first paint once done.
    void markFirstPaint();

private:
    QElapsedTimer clock_;
    qint64 last_ = 0; // nanoseconds since the clock began, at the last mark
    std::FILE* shownTo_ = nullptr;
};

/// Marks a step where the times may not be wanted at all (nullptr).
inline void MarkStartUp(StartUpTimes* times, const char* step) {
    if (times != nullptr) {
        times->mark(step);
    }
}

} // namespace holecraft
