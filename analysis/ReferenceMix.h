#pragma once

#include "analysis/StrokeIndex.h"
#include "rounds/RoundPool.h"
#include "sheet/CellRef.h"

#include <array>
#include <optional>

namespace holecraft {

/// The bands of handicap that the rounds are weighted by: up to 9.9 (plus handicaps
/// included), 10 to 18.9, 19 to 27.9, and 28 and over; a band counts a hole's rounds once
/// it has this many of them on every hole.
inline constexpr std::array<double, 3> BandTops{10, 19, 28};
inline constexpr int BandRoundsLeast = MinimumRounds;

/// Each hole's difficulty with the rounds weighted to a reference mix of handicaps, an equal
/// share for each band that has enough rounds (post-stratified by band): the plain average
/// follows the field's own mix, and a field of mostly low handicaps can turn the order of
/// two holes that high handicaps find hard over.
struct MixedDifficulty {
    HoleValues value{};
    int bands = 0; // of the four, those with enough rounds on every hole
};

/// Nothing where fewer than two bands have enough rounds, as where cards carry no handicap.
/// A large pool is summed on up to `threads` threads (0: one a usable core), with the same
/// figures however many.
std::optional<MixedDifficulty> DifficultyAtReferenceMix(const RoundPool& pool,
                                                        const std::array<double, HoleCount>& pars,
                                                        unsigned threads = 0);

} // namespace holecraft
