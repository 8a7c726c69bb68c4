#include "parallel/BackgroundWork.h"

namespace holecraft {

// The new thread may call work_ at once, so work_ must stay declared before workers_.
BackgroundWork::BackgroundWork(std::function<void()> work, const ThreadStarter& start)
    : work_(std::move(work)), workers_(1, start, [this](unsigned) { work_(); }) {
    if (workers_.Started() == 0) {
        workers_.RunHere(0);
    }
}

} // namespace holecraft
