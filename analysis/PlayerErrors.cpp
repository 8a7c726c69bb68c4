#include "analysis/PlayerErrors.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace holecraft {

std::uint32_t PlayersOf(const RoundPool& pool) {
    std::uint32_t players = 0;
    for (std::size_t r = 0; r < pool.Size(); ++r) {
        players = std::max(players, pool.Player(r));
    }
    return players;
}

bool ByPlayer(const RoundPool& pool) {
    return pool.EveryPlayer() && PlayersOf(pool) < pool.Size();
}

HoleValues StandardErrorsByPlayer(const RoundPool& pool, std::uint32_t players) {
    HoleValues errors{};
    // A hole at a time, so that a million players need 16 MB and not eighteen times that.
    std::vector<double> strokes(players + 1);
    std::vector<double> rounds(players + 1);
    for (int hole = 1; hole <= HoleCount; ++hole) {
        std::fill(strokes.begin(), strokes.end(), 0.0);
        std::fill(rounds.begin(), rounds.end(), 0.0);
        double total = 0;
        double count = 0;
        for (std::size_t r = 0; r < pool.Size(); ++r) {
            const std::uint8_t byte = pool.Bytes(r)[hole - 1];
            if (byte == 0) {
                continue;
            }
            const double v = byte == RoundPool::AsideByte ? pool.Stroke(r, hole) : byte;
            const std::uint32_t player = pool.Player(r);
            strokes[player] += v;
            rounds[player] += 1;
            total += v;
            count += 1;
        }
        const auto witnesses =
            std::count_if(rounds.begin(), rounds.end(), [](double n) { return n > 0; });
        if (witnesses < 2) {
            errors[static_cast<std::size_t>(hole - 1)] = std::numeric_limits<double>::infinity();
            continue;
        }
        const double mean = total / count;
        double spread = 0;
        for (std::size_t p = 0; p < strokes.size(); ++p) {
            const double off = strokes[p] - mean * rounds[p];
            spread += off * off;
        }
        const double p = static_cast<double>(witnesses);
        errors[static_cast<std::size_t>(hole - 1)] = std::sqrt(p / (p - 1) * spread) / count;
    }
    return errors;
}

} // namespace holecraft
