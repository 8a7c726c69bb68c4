/*
 * Splits a run into numbered parts and works through them on several threads, the caller's among
 * them. RunRanges cuts items into ranges and gives them as parts to RunParts, which starts
 * Workers, runs the same loop on its own thread and then calls Finish. The threads share one
 * counter, from which each takes its next part, and a flag that ends the loops once a part has
 * thrown.
 */
#include "parallel/RunParts.h"

#include <algorithm>
#include <atomic>

namespace holecraft {

Workers::Workers(unsigned count, const ThreadStarter& start,
                 const std::function<void(unsigned worker)>& loop)
    : loop_(loop) {
    threads_.reserve(count); // so that a thread started is always kept, to be joined
    for (unsigned worker = 1; worker <= count; ++worker) {
        try {
            if (auto thread = start([this, worker] { RunHere(worker); })) {
                threads_.push_back(std::move(*thread));
            }
        } catch (...) {
            // No memory for another thread's state: the threads started do the work, where
            // an exception out of here would leave them running past their loop.
            break;
        }
    }
}

Workers::~Workers() {
    // Finish leaves the list empty, so this joins only when Finish was not reached or did not
    // complete. Destroying a std::thread that is still joinable would end the program.
    for (std::thread& thread : threads_) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

void Workers::RunHere(unsigned worker) {
    try {
        loop_(worker);
    } catch (...) {
        Keep(std::current_exception());
    }
}

void Workers::Keep(std::exception_ptr thrown) {
    std::lock_guard lock(mutex_);
    if (!thrown_) {
        thrown_ = std::move(thrown);
    }
}

void Workers::Finish() {
    for (std::thread& thread : threads_) {
        thread.join();
    }
    threads_.clear();
    if (thrown_) {
        std::rethrow_exception(thrown_);
    }
}

PartsRun RunParts(std::size_t parts, const ThreadSettings& settings,
                  const std::function<void(std::size_t part, unsigned worker)>& work) {
    RunControl* control = settings.control;
    if (control != nullptr) {
        control->Begin(parts);
    }
    if (parts == 0) {
        return {.threads = 0};
    }
    // With 8 threads allowed and 3 parts this gives 3, of which 2 are started beside the caller.
    const unsigned threads =
        static_cast<unsigned>(std::clamp<std::size_t>(ThreadsFor(settings.threads), 1, parts));
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::atomic<bool> cancelled{false};
    const auto loop = [&](unsigned worker) {
        for (std::size_t k = next++; k < parts && !failed; k = next++) {
            // Asked once a part is taken, so `cancelled` means that a part was left undone; a
            // cancel after the last part has begun is not reported.
            if (control != nullptr && control->Cancelled()) {
                cancelled = true;
                return;
            }
            try {
                work(k, worker);
            } catch (...) {
                failed = true; // the others begin no further part
                throw;
            }
            if (control != nullptr) {
                control->PartDone();
            }
        }
    };
    Workers workers(threads - 1, settings.startThread ? settings.startThread : StartThread, loop);
    // Read before Finish, which empties the list that Started counts.
    const unsigned started = workers.Started();
    workers.RunHere(0);
    workers.Finish();
    return {.threads = started + 1, .cancelled = cancelled};
}

std::size_t RangesOf(std::size_t count, std::size_t least, unsigned threads) {
    // The sheet's 30 rounds, on every CALC, make one range: no need to ask the system for
    // the cores.
    const std::size_t wanted = count / std::max<std::size_t>(1, least);
    return wanted <= 1 ? 1 : std::min<std::size_t>(wanted, ThreadsFor(threads));
}

std::size_t
RunRanges(std::size_t count, std::size_t least, const ThreadSettings& settings,
          const std::function<void(std::size_t range, std::size_t first, std::size_t last)>& work) {
    const std::size_t ranges = RangesOf(count, least, settings.threads);
    // Multiplying before dividing spreads the remainder and ends the last range at `count`: 10
    // items in 3 ranges start at 0, 3 and 6 and end at 10.
    const auto first = [&](std::size_t range) { return count * range / ranges; };
    RunParts(ranges, settings,
             [&](std::size_t range, unsigned) { work(range, first(range), first(range + 1)); });
    return ranges;
}

} // namespace holecraft
