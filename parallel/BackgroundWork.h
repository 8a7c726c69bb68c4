#pragma once

#include "parallel/RunParts.h"

#include <functional>

namespace holecraft {

/// Work done on a thread of its own while the caller goes on, such as loading the font
/// configuration while the window connects to the display. Where the system starts no
/// thread, the work is done at once, on the caller's. Waited for at the latest when it
/// goes.
class BackgroundWork {
public:
    explicit BackgroundWork(std::function<void()> work, const ThreadStarter& start = StartThread);

    /// Waits for the work, and throws again what it threw.
    void Finish() { workers_.Finish(); }

private:
    std::function<void()> work_;
    Workers workers_;
};

} // namespace holecraft
