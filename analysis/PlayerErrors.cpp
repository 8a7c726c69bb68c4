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

namespace {

// The spread of each player's sums of holes `first` to `last` (from 0): one pass over the
// pool for them all.
void ErrorsOfHoles(const RoundPool& pool, std::uint32_t players, std::size_t first,
                   std::size_t last, HoleValues& errors) {
    const std::size_t holes = last - first + 1;
    std::vector<double> strokes((players + 1) * holes);
    std::vector<double> rounds((players + 1) * holes);
    std::array<double, HoleCount> total{};
    std::array<double, HoleCount> count{};
    for (std::size_t r = 0; r < pool.Size(); ++r) {
        const std::uint8_t* bytes = pool.Bytes(r);
        const std::size_t player = pool.Player(r) * holes;
        for (std::size_t h = first; h <= last; ++h) {
            const std::uint8_t byte = bytes[h];
            if (byte == 0) {
                continue;
            }
            const double v = byte == RoundPool::AsideByte ? pool.Stroke(r, static_cast<int>(h + 1))
                                                          : static_cast<double>(byte);
            strokes[player + h - first] += v;
            rounds[player + h - first] += 1;
            total[h] += v;
            count[h] += 1;
        }
    }
    for (std::size_t h = first; h <= last; ++h) {
        const double mean = total[h] / count[h];
        double spread = 0;
        double witnesses = 0;
        for (std::size_t p = 0; p <= players; ++p) {
            const double n = rounds[p * holes + h - first];
            const double off = strokes[p * holes + h - first] - mean * n;
            spread += off * off;
            witnesses += n > 0 ? 1 : 0;
        }
        errors[h] = witnesses < 2 ? std::numeric_limits<double>::infinity()
                                  : std::sqrt(witnesses / (witnesses - 1) * spread) / count[h];
    }
}

} // namespace

HoleValues StandardErrorsByPlayer(const RoundPool& pool, std::uint32_t players) {
    HoleValues errors{};
    // Every hole in one pass where the sums of all players take at most 32 MB; else a hole
    // at a time, so that a million players need 16 MB and not eighteen times that.
    const bool atOnce = (players + 1ULL) * HoleCount * 2 * sizeof(double) <= 32ULL << 20;
    if (atOnce) {
        ErrorsOfHoles(pool, players, 0, HoleCount - 1, errors);
        return errors;
    }
    for (std::size_t h = 0; h < HoleCount; ++h) {
        ErrorsOfHoles(pool, players, h, h, errors);
    }
    return errors;
}

} // namespace holecraft
