#pragma once

#include "analysis/HoleTally.h"
#include "analysis/PoissonKernels.h"
#include "parallel/ThreadSettings.h"
#include "rounds/RoundPool.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace holecraft {

/// Pools with at least this many units (rounds, or players where whole players are drawn)
/// are resampled by the Poisson bootstrap; smaller ones draw exactly as many units as they
/// hold, where a Poisson count would make the size of a resample vary noticeably.
inline constexpr std::size_t PoissonUnitsFrom = 10'000;

/// The weight of a unit in one resample of the Poisson bootstrap: how many times it is
/// counted, drawn from the Poisson distribution of mean 1 by a hash of the resample's key
/// and the unit's number, so that the weights need no state and come out the same whatever
/// order or thread asks for them.
std::uint32_t PoissonWeight(std::uint64_t key, std::uint32_t unit);

/// The key of resample k of a seed.
std::uint64_t ResampleKey(std::uint64_t seed, int k);

/// How each unit counts in each of a batch of resamples: by the Poisson bootstrap, a key a
/// resample; or by draws made beforehand, each unit's number of draws in each resample
/// (players numbered from 1). A unit drawn more often than 65,535 times cannot be given.
struct ResampleWeights {
    std::vector<std::uint64_t> keys{};
    std::vector<std::vector<std::uint32_t>> drawn{};
};

/// The tallies of a batch of resamples of the pool at once: each round counted its unit's
/// weight times, its unit being the round itself, or its player where `byPlayer`. The pool
/// streams through the cache once for all of them, in blocks that a core keeps close,
/// where one resample after another would read it from memory again each time. A cancelled
/// `control` stops it at the next block, its tallies of no use.
std::vector<CourseTally> TallyResamples(const RoundPool& pool, bool byPlayer,
                                        const ResampleWeights& weights,
                                        const RunControl* control = nullptr);

/// Every player's counted strokes on each hole, their count, sum and sum of squares, so that
/// a resample that draws whole players adds up each player once rather than each round. The
/// tallies are the same as the rounds', being sums of whole numbers.
struct PlayerSums {
    static constexpr std::size_t Figures = std::size_t{3} * HoleCount; // count, sum, squares a hole
    std::uint32_t players = 0;
    std::vector<std::array<std::uint64_t, Figures>> of{}; // by player, from 1 (0 unused)
    /// The same a block of players at a time, a column a figure, for the Poisson weights,
    /// where every figure times the heaviest weight fits 32 bits; else none.
    std::vector<PlayerBlock> blocks{};
};

/// The players' sums of a pool whose every round names its player; nothing where a stroke is
/// kept aside (its sums are taken in the rounds' order) or where the players have so few
/// rounds each that their sums would take more than the rounds.
std::optional<PlayerSums> SumsOfPlayers(const RoundPool& pool, std::uint32_t players);

/// The tallies of a batch of resamples that draw whole players, from their sums; the same as
/// TallyResamples(pool, true, weights) gives for the pool they were taken from.
std::vector<CourseTally> TallyResamples(const PlayerSums& sums, const ResampleWeights& weights,
                                        const RunControl* control = nullptr);

} // namespace holecraft
