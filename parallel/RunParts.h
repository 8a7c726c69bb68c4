#pragma once

#include "parallel/ThreadSettings.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace holecraft {

/// What a run of parts came to.
struct PartsRun {
    unsigned threads = 0;   // the threads that ran parts, the caller's among them
    bool cancelled = false; // parts were left undone, the run being cancelled
};

/// Runs `work(part, worker)` once for each part from 0 to `parts` - 1 on up to
/// settings.threads threads, the caller's among them. Each thread takes the next part not yet
/// taken, so the parts' order among the threads is not fixed; `worker` numbers the thread
/// (0 the caller's, below the threads returned), so that each can keep figures of its own. A
/// thread the system will not start leaves its parts to the others. The first exception a
/// part throws stops the parts not yet begun, and is thrown again here once every thread has
/// ended.
PartsRun RunParts(std::size_t parts, const ThreadSettings& settings,
                  const std::function<void(std::size_t part, unsigned worker)>& work);

/// How many ranges RunRanges cuts `count` items into: one a thread, each of at least `least`
/// items, at least one.
std::size_t RangesOf(std::size_t count, std::size_t least, unsigned threads);

/// Runs `work(range, first, last)` over items 0 to `count` cut into RangesOf(...) ranges of
/// about the same size, each on a thread of its own; returns how many ranges there were.
std::size_t
RunRanges(std::size_t count, std::size_t least, const ThreadSettings& settings,
          const std::function<void(std::size_t range, std::size_t first, std::size_t last)>& work);

/// The threads of one run, each running the same loop; the first exception any of them
/// throws is kept and thrown again by Finish, after all of them have ended.
class Workers {
public:
    /// Starts up to `count` threads running `loop(worker)`, workers 1 to `count`, so that the
    /// caller may run as worker 0.
    Workers(unsigned count, const ThreadStarter& start,
            const std::function<void(unsigned worker)>& loop);
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    /// The threads started and not yet finished.
    unsigned Started() const { return static_cast<unsigned>(threads_.size()); }
    /// Runs the loop on the calling thread as worker 0, keeping what it throws.
    void RunHere(unsigned worker);
    /// Waits for every thread, then throws again the first exception kept.
    void Finish();

private:
    void Keep(std::exception_ptr thrown);

    std::function<void(unsigned)> loop_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::exception_ptr thrown_;
};

/// Makes parts 0 to `parts` - 1 on worker threads, at most `ahead` beyond the one being taken
/// so that memory stays small, and hands each in order to `take(part, made)` on the calling
/// thread, which gives false to stop. With one thread the caller makes each part itself. What
/// either throws is thrown again here once every thread has ended. Gives whether every part
/// was taken.
template <class Made>
bool RunInOrder(std::size_t parts, std::size_t ahead, const ThreadSettings& settings,
                const std::function<Made(std::size_t part)>& make,
                const std::function<bool(std::size_t part, Made& made)>& take);

// The parts made and not yet taken, in a window of `ahead` places, shared by the makers and
// the taker.
template <class Made> class MadeInOrder {
public:
    MadeInOrder(std::size_t parts, std::size_t ahead)
        : slots_(parts), ahead_(ahead), rooms_(ahead) {}

    // Part k, once made; nothing when the run stopped first.
    Made* Wait(std::size_t k) {
        std::unique_lock lock(mutex_);
        waitingFor_ = k;
        ready_.wait(lock, [&] { return stop_ || slots_[k].has_value(); });
        waitingFor_ = NoPart;
        return slots_[k] ? &*slots_[k] : nullptr;
    }

    // Whether part k may be made now; waits for room in the window, false once stopped. A
    // maker waits on the room of its part's place in the window, so that a part taken wakes
    // only the maker it makes room for, not every one.
    bool Room(std::size_t k) {
        std::unique_lock lock(mutex_);
        rooms_[k % ahead_].wait(lock, [&] { return stop_ || k < taken_ + ahead_; });
        return !stop_;
    }

    void Put(std::size_t k, Made made) {
        bool awaited = false;
        {
            std::lock_guard lock(mutex_);
            slots_[k] = std::move(made);
            awaited = waitingFor_ == k;
        }
        // Only the taker waits for parts, and only for the one it takes next.
        if (awaited) {
            ready_.notify_one();
        }
    }

    void Taken(std::size_t k) {
        {
            std::lock_guard lock(mutex_);
            slots_[k].reset();
            taken_ = k + 1;
        }
        // The part that may now be made is k + ahead, whose place in the window is k's.
        rooms_[k % ahead_].notify_all();
    }

    void Stop() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        ready_.notify_all();
        for (std::condition_variable& room : rooms_) {
            room.notify_all();
        }
    }

    std::atomic<std::size_t> next{0};

private:
    static constexpr std::size_t NoPart = SIZE_MAX;
    std::vector<std::optional<Made>> slots_;
    std::size_t ahead_;
    std::size_t taken_ = 0;
    std::size_t waitingFor_ = NoPart;
    bool stop_ = false;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<std::condition_variable> rooms_;
};

template <class Made>
bool RunInOrder(std::size_t parts, std::size_t ahead, const ThreadSettings& settings,
                const std::function<Made(std::size_t part)>& make,
                const std::function<bool(std::size_t part, Made& made)>& take) {
    RunControl* control = settings.control;
    if (control != nullptr) {
        control->Begin(parts);
    }
    const auto cancelled = [control] { return control != nullptr && control->Cancelled(); };
    const auto takeOne = [&](std::size_t k, Made& made) {
        const bool going = take(k, made);
        if (control != nullptr) {
            control->PartDone();
        }
        return going && !cancelled();
    };
    const auto oneByOne = [&] {
        for (std::size_t k = 0; k < parts; ++k) {
            Made made = make(k);
            if (!takeOne(k, made)) {
                return false;
            }
        }
        return true;
    };
    const unsigned makers =
        static_cast<unsigned>(std::min<std::size_t>(ThreadsFor(settings.threads), parts));
    if (makers <= 1) {
        return oneByOne();
    }
    MadeInOrder<Made> inFlight(parts, std::max<std::size_t>(ahead, 1));
    const auto makeParts = [&](unsigned) {
        for (std::size_t k = inFlight.next++; k < parts && inFlight.Room(k); k = inFlight.next++) {
            inFlight.Put(k, make(k));
        }
    };
    const auto stopOnFailure = [&](unsigned worker) {
        try {
            makeParts(worker);
        } catch (...) {
            inFlight.Stop(); // the taker waits for a part that never comes otherwise
            throw;
        }
    };
    Workers workers(makers, settings.startThread ? settings.startThread : StartThread,
                    stopOnFailure);
    if (workers.Started() == 0) {
        return oneByOne(); // no thread would start
    }
    bool all = true;
    std::exception_ptr thrown;
    try {
        for (std::size_t k = 0; all && k < parts; ++k) {
            Made* made = inFlight.Wait(k);
            all = made != nullptr && takeOne(k, *made);
            inFlight.Taken(k);
        }
    } catch (...) {
        thrown = std::current_exception();
    }
    inFlight.Stop();
    workers.Finish(); // a maker's exception first: it is why a part never came
    if (thrown) {
        std::rethrow_exception(thrown);
    }
    return all;
}

} // namespace holecraft
