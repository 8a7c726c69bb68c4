#include "parallel/AddressLimit.h"

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <climits>

namespace holecraft {

void KeepHeapsWithinAddressLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        mallopt(M_ARENA_MAX, 1); // NOLINT(concurrency-mt-unsafe): main calls it before any thread
    }
}

unsigned ThreadsWithinAddressLimit() {
    rlimit space{};
    if (getrlimit(RLIMIT_AS, &space) != 0 || space.rlim_cur == RLIM_INFINITY) {
        return UINT_MAX;
    }
    // A thread's stack is as large as the limit on the main one, 8 MiB on most systems.
    rlimit stack{};
    const rlim_t stackBytes =
        getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur != RLIM_INFINITY
            ? std::max<rlim_t>(stack.rlim_cur, 1)
            : rlim_t{8} << 20;
    return static_cast<unsigned>(std::clamp<rlim_t>(space.rlim_cur / 4 / stackBytes, 1, UINT_MAX));
}

} // namespace holecraft
