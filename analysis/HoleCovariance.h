#pragma once

#include "analysis/StrokeIndex.h"
#include "rounds/RoundPool.h"

#include <cstdint>
#include <optional>

namespace holecraft {

/// How the holes' mean strokes move together, from the rounds that played both holes of each
/// pair. The handicap mix of the rounds and a player's form raise every hole of a round at
/// once, so two holes' means move together, and the error of their difference is smaller
/// than the two errors taken as independent; the holes of one day play alike too (the
/// weather, the pins), across the players.
struct HoleCovariance {
    /// By the units of the holes' own errors: with `players`, each player's sums on the two
    /// holes; else each round. Its diagonal is each hole's squared error.
    HoleMatrix ofUnits{};
    /// Where the cards give their days, what clustering by the day as well adds: the days'
    /// own covariance less the rounds' own, over the dated rounds.
    std::optional<HoleMatrix> ofDays{};
};

/// The holes' covariance; nothing where the players' sums would not fit in memory (some
/// millions of players), and the holes are then taken as independent.
std::optional<HoleCovariance> CovarianceOfMeans(const RoundPool& pool, std::uint32_t players,
                                                unsigned threads = 0);

} // namespace holecraft
