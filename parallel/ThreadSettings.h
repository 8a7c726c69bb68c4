#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <thread>

namespace holecraft {

/// Starts a thread running the work, or gives none when the system will not start one.
using ThreadStarter = std::function<std::optional<std::thread>(std::function<void()> work)>;

/// Starts a std::thread; none where a limit on processes or threads, or memory for its
/// stack, forbids it.
std::optional<std::thread> StartThread(std::function<void()> work);

/// The cores this process may run on: those of its CPU mask (as taskset or a container's
/// cpuset leave it), at least one.
unsigned UsableCores();

/// The threads a run takes when asked for `limit`: that many, or with 0 one for each usable
/// core, as many as fit a limit on the address space (ulimit -v).
unsigned ThreadsFor(unsigned limit);

/// The most threads a run may be given.
inline constexpr unsigned MostThreads = 1024;

/// A thread count as a user gives it ("4"), a whole number from 1 to MostThreads; nothing for
/// anything else.
std::optional<unsigned> ThreadCountNamed(std::string_view text);

/// The threads HOLECRAFT_THREADS asks for, or 0 (one a usable core) where it is not set;
/// nothing where it is set to anything but a thread count.
std::optional<unsigned> ThreadsFromEnvironment();

/// How far a run has come, and a way for another thread to stop it: a cancelled run begins
/// no further part.
class RunControl {
public:
    void Cancel() { cancelled_ = true; }
    bool Cancelled() const { return cancelled_; }
    /// The parts of the run, and how many of them are done.
    std::size_t Parts() const { return parts_; }
    std::size_t Done() const { return done_; }

    void Begin(std::size_t parts) {
        parts_ = parts;
        done_ = 0;
    }
    /// Each part done waits, from now on, until the run is cancelled: a run that is still
    /// going when it is cancelled however fast the machine is, for the checks of cancelling.
    void HoldUntilCancelled() { held_ = true; }
    /// Whether a part has waited at the hold.
    bool Holding() const { return holding_; }
    void PartDone();

private:
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> held_{false};
    std::atomic<bool> holding_{false};
    std::atomic<std::size_t> parts_{0};
    std::atomic<std::size_t> done_{0};
};

/// Names the calling thread as ps, top and a debugger show it, in at most 15 bytes; threads it
/// starts take the name too.
void NameThisThread(const char* name);

/// The threads a run may use.
struct ThreadSettings {
    unsigned threads = 0;          // at most this many, the caller's among them; 0: a core each
    ThreadStarter startThread{};   // empty: StartThread
    RunControl* control = nullptr; // to follow or cancel the run, where one is given
};

} // namespace holecraft
