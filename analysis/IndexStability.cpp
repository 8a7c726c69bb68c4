#include "analysis/IndexStability.h"

#include "analysis/HoleTally.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

namespace holecraft {

namespace {

// A round number below n, each equally likely (Lemire's multiply-and-reject), so that the
// draw does not depend on the standard library's distributions.
std::uint32_t Draw(std::mt19937& random, std::uint32_t n) {
    std::uint64_t product = static_cast<std::uint64_t>(random()) * n;
    auto low = static_cast<std::uint32_t>(product);
    if (low < n) {
        const std::uint32_t threshold = (0U - n) % n;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(random()) * n;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

// The tally of one resample: as many rounds as the pool holds, drawn with replacement.
// The draws are counted first, a byte a round, and the pool then passed over in order: the
// counts fit a core's own cache, and the pool streams through it, where drawing rounds one
// by one would wait on memory at every round. A byte keeps the counts of a million rounds
// on every core within a few megabytes; a round drawn 256 times or more (which only a tiny
// pool makes likely) is noted and its further draws added at the end.
CourseTally TallyOfResample(const RoundPool& pool, std::mt19937& random,
                            std::vector<std::uint8_t>& times, std::vector<std::uint32_t>& wrapped) {
    const auto n = static_cast<std::uint32_t>(pool.Size());
    times.assign(n, 0);
    wrapped.clear();
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t round = Draw(random, n);
        if (++times[round] == 0) {
            wrapped.push_back(round);
        }
    }
    // Counts and sums fit 32 bits: the draws add up to n, at most MaxRounds, and a byte is
    // at most 254.
    std::array<std::uint32_t, HoleCount> count{};
    std::array<std::uint32_t, HoleCount> sum{};
    std::array<std::uint64_t, HoleCount> squares{};
    CourseTally tally{};
    const bool anyAside = pool.AnyAside();
    for (std::uint32_t round = 0; round < n; ++round) {
        const std::uint32_t w = times[round];
        if (w == 0) {
            continue;
        }
        if (anyAside && pool.HasAside(round)) {
            AddRound(tally, pool, round, w);
            continue;
        }
        const std::uint8_t* bytes = pool.Bytes(round);
        for (std::size_t h = 0; h < HoleCount; ++h) {
            const std::uint32_t v = bytes[h];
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
    for (const std::uint32_t round : wrapped) {
        AddRound(tally, pool, round, 256);
    }
    return tally;
}

// What one worker found over the resamples it ran; aligned to a cache line, so that no two
// workers write to the same one.
struct alignas(64) Counts {
    std::array<std::array<int, HoleCount>, HoleCount> index{}; // [hole][index - 1]
    int withSuggestion = 0;
    int oddToBack = 0;
    std::vector<std::uint8_t> times; // the draws of each round, kept to spare allocations
    std::vector<std::uint32_t> wrapped;
};

void RunResample(const std::array<double, HoleCount>& pars, const RoundPool& pool,
                 std::uint64_t seed, int k, Counts& counts) {
    std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                           static_cast<std::uint32_t>(k)};
    std::mt19937 random(sequence);
    const CourseTally tally = TallyOfResample(pool, random, counts.times, counts.wrapped);
    if (std::any_of(tally.begin(), tally.end(), [](const HoleTally& h) { return h.count == 0; })) {
        return;
    }
    const StrokeIndexSuggestion suggestion = SuggestStrokeIndex(DifficultyOfTally(tally, pars));
    ++counts.withSuggestion;
    counts.oddToBack += suggestion.oddIndexesToFront ? 0 : 1;
    for (std::size_t h = 0; h < HoleCount; ++h) {
        ++counts.index[h][static_cast<std::size_t>(suggestion.index[h] - 1)];
    }
}

// The index at the given share of the resamples, by nearest rank.
int Percentile(const std::array<int, HoleCount>& counts, int total, double share) {
    const int rank = std::max(1, static_cast<int>(std::ceil(share * total - 1e-9)));
    int seen = 0;
    for (std::size_t i = 0; i < HoleCount; ++i) {
        seen += counts[i];
        if (seen >= rank) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

} // namespace

IndexStability ResampleStrokeIndex(const std::array<double, HoleCount>& pars, const RoundPool& pool,
                                   const StrokeIndexSuggestion& suggestion,
                                   const ResampleSettings& settings) {
    IndexStability stability;
    stability.settings = settings;
    const int resamples = std::max(0, settings.resamples);
    if (pool.Empty() || resamples == 0) {
        return stability;
    }
    const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
    const unsigned threads = std::clamp(settings.threads == 0 ? cores : settings.threads, 1U,
                                        static_cast<unsigned>(resamples));
    stability.threadsUsed = threads;
    // Each resample draws from a stream of its own, so which thread runs it does not matter.
    std::vector<Counts> counts(threads);
    const auto work = [&](unsigned worker) {
        for (int k = static_cast<int>(worker); k < resamples; k += static_cast<int>(threads)) {
            RunResample(pars, pool, settings.seed, k, counts[worker]);
        }
        counts[worker].times = {};
    };
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < threads; ++t) {
        workers.emplace_back(work, t);
    }
    work(0);
    for (std::thread& worker : workers) {
        worker.join();
    }
    Counts all;
    for (const Counts& part : counts) {
        all.withSuggestion += part.withSuggestion;
        all.oddToBack += part.oddToBack;
        for (std::size_t h = 0; h < HoleCount; ++h) {
            for (std::size_t i = 0; i < HoleCount; ++i) {
                all.index[h][i] += part.index[h][i];
            }
        }
    }
    stability.withSuggestion = all.withSuggestion;
    stability.oddToBack = static_cast<double>(all.oddToBack) / resamples;
    for (std::size_t h = 0; h < HoleCount; ++h) {
        HoleStability& hole = stability.holes[h];
        hole.indexCounts = all.index[h];
        const auto given = static_cast<std::size_t>(suggestion.index[h] - 1);
        hole.holds = static_cast<double>(hole.indexCounts[given]) / resamples;
        if (all.withSuggestion > 0) {
            hole.low = Percentile(hole.indexCounts, all.withSuggestion, 0.05);
            hole.high = Percentile(hole.indexCounts, all.withSuggestion, 0.95);
        }
    }
    return stability;
}

} // namespace holecraft
