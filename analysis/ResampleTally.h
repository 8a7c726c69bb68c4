#pragma once

#include "analysis/HoleTally.h"
#include "rounds/RoundPool.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace holecraft {

/// What a resampling worker keeps between resamples, to spare allocations.
struct ResampleScratch {
    std::vector<std::uint8_t> times; // the draws of each round, to 255
    // Rounds drawn more often than a byte holds, with the draws the byte does not hold.
    std::vector<std::pair<std::uint32_t, std::uint64_t>> heavy;
};

/// The tally of rounds each counted `times[round]` times over, and the rounds of `heavy`
/// their weight more: the pool streams through once, in order, while the counts stay in a
/// core's own cache. `Sum` holds a hole's counts and sums; it must hold the weights' total
/// times the largest byte.
template <typename Sum>
CourseTally TallyOfTimes(const RoundPool& pool, const std::vector<std::uint8_t>& times,
                         const std::vector<std::pair<std::uint32_t, std::uint64_t>>& heavy) {
    std::array<Sum, HoleCount> count{};
    std::array<Sum, HoleCount> sum{};
    std::array<std::uint64_t, HoleCount> squares{};
    CourseTally tally{};
    const bool anyAside = pool.AnyAside();
    const auto n = static_cast<std::uint32_t>(pool.Size());
    for (std::uint32_t round = 0; round < n; ++round) {
        const Sum w = times[round];
        if (w == 0) {
            continue;
        }
        if (anyAside && pool.HasAside(round)) {
            AddRound(tally, pool, round, w);
            continue;
        }
        const std::uint8_t* bytes = pool.Bytes(round);
        for (std::size_t h = 0; h < HoleCount; ++h) {
            const Sum v = bytes[h];
            count[h] += v != 0 ? w : 0;
            sum[h] += w * v;
            squares[h] += static_cast<std::uint64_t>(w) * (v * v);
        }
    }
    for (std::size_t h = 0; h < HoleCount; ++h) {
        tally[h].count += count[h];
        tally[h].sum += sum[h];
        tally[h].squares += squares[h];
    }
    for (const auto& [round, weight] : heavy) {
        AddRound(tally, pool, round, weight);
    }
    return tally;
}

/// The tally of one resample: as many rounds as the pool holds, each round number below the
/// pool's size given by `draw()`. The draws are counted first, a byte a round, and the pool
/// then passed over in order: the counts fit a core's own cache, and the pool streams through
/// it, where adding rounds one by one would wait on memory at every round. A byte keeps the
/// counts of a million rounds on every core within a few megabytes. A round drawn 256 times
/// needs a pool of at least 256 rounds and is then so unlikely (below 1 in 10^500 a
/// resample, whatever the pool) that it is only noted, and its 256 draws added at the end;
/// so is each further 256.
template <typename Draw>
CourseTally TallyOfDraws(const RoundPool& pool, Draw&& draw, ResampleScratch& scratch) {
    const auto n = static_cast<std::uint32_t>(pool.Size());
    std::vector<std::uint8_t>& times = scratch.times;
    times.assign(n, 0);
    scratch.heavy.clear();
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t round = draw();
        if (++times[round] == 0) {
            scratch.heavy.emplace_back(round, 256);
        }
    }
    // Counts and sums fit 32 bits where the draws, which add up to n, times the largest byte
    // do: in pools of up to 16 million rounds.
    if (static_cast<std::uint64_t>(n) * RoundPool::MaxByteStrokes <= UINT32_MAX) {
        return TallyOfTimes<std::uint32_t>(pool, times, scratch.heavy);
    }
    return TallyOfTimes<std::uint64_t>(pool, times, scratch.heavy);
}

} // namespace holecraft
