#include "analysis/IndexStability.h"

#include "analysis/SharedRounds.h"

#include "analysis/HoleTally.h"
#include "analysis/PlayerErrors.h"
#include "analysis/PoissonTally.h"
#include "analysis/ResampleTally.h"
#include "analysis/RuleSearch.h"
#include "parallel/RunParts.h"

#include <algorithm>
#include <cmath>
#include <random>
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

// What one worker found over the resamples it ran; aligned to a cache line, so that no two
// workers write to the same one.
struct alignas(64) Counts {
    std::array<std::array<int, HoleCount>, HoleCount> index{}; // [hole][index - 1]
    int withSuggestion = 0;
    int oddToBack = 0;
    ResampleScratch scratch;
    RuleSearchMemo memo; // every resample keeps the same rules
};

// The suggestion of one resample's tally, counted. Where the nines' margin is weighed against
// its error, the resample takes the error of all the rounds, from the rounds that played both
// nines, as the suggestion itself does.
void CountSuggestion(const CourseTally& tally, const std::array<double, HoleCount>& pars,
                     const RuleSet& rules, const CourseDifficulty& whole, Counts& counts) {
    if (std::any_of(tally.begin(), tally.end(), [](const HoleTally& h) { return h.count == 0; })) {
        return;
    }
    CourseDifficulty difficulty = DifficultyOfTally(tally, pars);
    difficulty.covariance = whole.covariance;
    difficulty.dayCovariance = whole.dayCovariance;
    if (whole.sharedNines) {
        difficulty.sharedNines = ResampledNines(whole, difficulty.value);
    }
    const StrokeIndexSuggestion suggestion = SuggestStrokeIndex(difficulty, rules, &counts.memo);
    ++counts.withSuggestion;
    counts.oddToBack += suggestion.oddIndexesToFront ? 0 : 1;
    for (std::size_t h = 0; h < HoleCount; ++h) {
        ++counts.index[h][static_cast<std::size_t>(suggestion.index[h] - 1)];
    }
}

std::mt19937 RandomOf(std::uint64_t seed, int k) {
    std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                           static_cast<std::uint32_t>(k)};
    return std::mt19937(sequence);
}

// One resample of a small pool's rounds: as many drawn as it holds.
void RunResample(const std::array<double, HoleCount>& pars, const RoundPool& pool,
                 const RuleSet& rules, const CourseDifficulty& whole, std::uint64_t seed, int k,
                 Counts& counts) {
    std::mt19937 random = RandomOf(seed, k);
    const auto n = static_cast<std::uint32_t>(pool.Size());
    CountSuggestion(TallyOfDraws(
                        pool, [&random, n] { return Draw(random, n); }, counts.scratch),
                    pars, rules, whole, counts);
}

// Resamples first to first + count, in one pass over the pool: by the Poisson bootstrap, or,
// for a few players, with as many players drawn in each as there are.
void RunResampleBatch(const std::array<double, HoleCount>& pars, const RoundPool& pool,
                      const RuleSet& rules, const CourseDifficulty& whole, std::uint32_t players,
                      bool poisson, std::uint64_t seed, int first, int count,
                      const RunControl* control, const std::optional<PlayerSums>& playerSums,
                      Counts& counts) {
    ResampleWeights weights;
    for (int k = first; k < first + count; ++k) {
        if (poisson) {
            weights.keys.push_back(ResampleKey(seed, k));
            continue;
        }
        std::mt19937 random = RandomOf(seed, k);
        std::vector<std::uint32_t>& drawn = weights.drawn.emplace_back(players + 1, 0);
        for (std::uint32_t i = 0; i < players; ++i) {
            ++drawn[Draw(random, players) + 1];
        }
    }
    const std::vector<CourseTally> tallies =
        playerSums ? TallyResamples(*playerSums, weights, control)
                   : TallyResamples(pool, players > 0, weights, control);
    if (control != nullptr && control->Cancelled()) {
        return; // the tallies are of part of the pool
    }
    for (const CourseTally& tally : tallies) {
        CountSuggestion(tally, pars, rules, whole, counts);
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
    const unsigned threads =
        std::clamp(ThreadsFor(settings.threads), 1U, static_cast<unsigned>(resamples));
    // Each resample draws from a stream of its own, so which thread runs it does not matter:
    // each thread takes the next part not yet taken, and sums its counts apart.
    const RuleSet rules = RuleSetOf(suggestion.rules); // each resample keeps the same rules
    // Where every round names its player, whole players are drawn: their rounds are not
    // independent of each other, and drawing rounds would make the index look surer.
    stability.byPlayer = ByPlayer(pool);
    const std::uint32_t players = stability.byPlayer ? PlayersOf(pool) : 0;
    std::vector<Counts> counts(threads);
    // A large pool is resampled in batches that each stream through the pool once: by the
    // Poisson bootstrap where there are many units, or with the players drawn beforehand
    // where there are few. Each thread takes a few batches, so that they end together.
    stability.poisson = (players > 0 ? players : pool.Size()) >= PoissonUnitsFrom;
    const bool batched = stability.poisson || players > 0;
    const int batch = batched ? std::clamp(resamples / static_cast<int>(2 * threads), 1, 128) : 1;
    const auto parts = static_cast<std::size_t>((resamples + batch - 1) / batch);
    // Whole players drawn from many rounds each are added up a player at a time.
    const std::optional<PlayerSums> playerSums =
        batched && players > 0 ? SumsOfPlayers(pool, players) : std::nullopt;
    const PartsRun run = RunParts(
        parts,
        {.threads = threads, .startThread = settings.startThread, .control = settings.control},
        [&](std::size_t part, unsigned worker) {
            const int k = static_cast<int>(part) * batch;
            if (batched) {
                RunResampleBatch(pars, pool, rules, suggestion.difficulty, players,
                                 stability.poisson, settings.seed, k,
                                 std::min(batch, resamples - k), settings.control, playerSums,
                                 counts[worker]);
            } else {
                RunResample(pars, pool, rules, suggestion.difficulty, settings.seed, k,
                            counts[worker]);
            }
        });
    stability.threadsUsed = run.threads;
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
