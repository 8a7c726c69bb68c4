#pragma once

#include "analysis/StrokeIndex.h"
#include "rounds/RoundPool.h"

#include <cstdint>
#include <optional>

namespace holecraft {

/// The covariance of the holes' mean strokes over the rounds that played both: the handicap
/// mix of the rounds and a player's form raise every hole of a round at once, so two holes'
/// means move together, and the error of their difference is smaller than the two errors
/// taken as independent. With `players` (the players as the units, as their standard errors
/// take them), each player's sums on the two holes give it; else each round is a unit. The
/// diagonal is the square of each hole's standard error as given, so that a difference's
/// error agrees with them. Nothing where the players' sums would not fit in memory (some
/// millions of players): the holes are then taken as independent.
std::optional<HoleMatrix> CovarianceOfMeans(const RoundPool& pool, const HoleValues& standardErrors,
                                            std::uint32_t players, unsigned threads = 0);

} // namespace holecraft
