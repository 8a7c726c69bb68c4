#pragma once

#include <cstddef>
#include <functional>

namespace holecraft {

/// Runs `work(part, first, last)` over rounds 0 to `rounds` cut into parts of at least
/// `leastRounds` each, a part a core, and returns how many parts there were. A part whose
/// thread the system will not start runs on the calling thread, so every part runs once.
std::size_t
OnEveryCore(std::size_t rounds, std::size_t leastRounds,
            const std::function<void(std::size_t part, std::size_t first, std::size_t last)>& work);

/// How many parts OnEveryCore makes of so many rounds.
std::size_t PartsOf(std::size_t rounds, std::size_t leastRounds);

} // namespace holecraft
