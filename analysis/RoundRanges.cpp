/*
 * Splits a run of rounds into near-equal parts and works on them at once, the first on the calling
 * thread and the others on threads of their own where these start.
 */
#include "analysis/RoundRanges.h"

#include "analysis/IndexStability.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace holecraft {

std::size_t PartsOf(std::size_t rounds, std::size_t leastRounds) {
    const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
    // No rounds still make one part, an empty one.
    return std::clamp<std::size_t>(rounds / std::max<std::size_t>(1, leastRounds), 1, cores);
}

std::size_t OnEveryCore(std::size_t rounds, std::size_t leastRounds,
                        const std::function<void(std::size_t, std::size_t, std::size_t)>& work) {
    const std::size_t parts = PartsOf(rounds, leastRounds);
    // 10 rounds in 3 parts are cut at 0, 3, 6 and 10, so none is missed or repeated.
    const auto first = [&](std::size_t part) { return rounds * part / parts; };
    std::vector<std::thread> started;
    std::vector<std::size_t> unstarted;
    for (std::size_t part = 1; part < parts; ++part) {
        auto thread = StartThread([&, part] { work(part, first(part), first(part + 1)); });
        if (thread) {
            started.push_back(std::move(*thread));
        } else {
            unstarted.push_back(part);
        }
    }
    work(0, 0, first(1));
    for (const std::size_t part : unstarted) {
        work(part, first(part), first(part + 1));
    }
    // The threads use this call's locals by reference, so it must not return before they end.
    for (std::thread& thread : started) {
        thread.join();
    }
    return parts;
}

} // namespace holecraft
