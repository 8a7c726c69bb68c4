#include "parallel/ThreadSettings.h"

#include "parallel/AddressLimit.h"
#include "text/DigitsValue.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <system_error>

namespace holecraft {

void RunControl::PartDone() {
    ++done_;
    while (held_ && !cancelled_) {
        holding_ = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void NameThisThread(const char* name) {
    pthread_setname_np(pthread_self(), name); // a name too long is left out, and only that
}

std::optional<std::thread> StartThread(std::function<void()> work) {
    try {
        return std::thread(std::move(work));
    } catch (const std::system_error&) {
        return std::nullopt;
    }
}

unsigned UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        return count > 0 ? static_cast<unsigned>(count) : 1U;
    }
    // A machine with more cores than the set holds: as many as the system says.
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? cores : 1U;
}

std::optional<unsigned> ThreadCountNamed(std::string_view text) {
    const auto count = DigitsValue<unsigned>(text);
    return count && *count >= 1 && *count <= MostThreads ? count : std::nullopt;
}

std::optional<unsigned> ThreadsFromEnvironment() {
    // No thread of the program changes the environment, so any thread may read it.
    const char* asked = std::getenv("HOLECRAFT_THREADS"); // NOLINT(concurrency-mt-unsafe)
    if (asked == nullptr || *asked == '\0') {
        return 0U;
    }
    return ThreadCountNamed(asked);
}

unsigned ThreadsFor(unsigned limit) {
    return limit > 0 ? limit : std::min(UsableCores(), ThreadsWithinAddressLimit());
}

} // namespace holecraft
