#pragma once

#include "analysis/StrokeIndex.h"
#include "rounds/RoundPool.h"
#include "sheet/CellRef.h"

#include <array>
#include <optional>
#include <vector>

namespace holecraft {

/// The reference mix of handicaps that the rounds are weighted to: four bands, up to 9.9
/// (plus handicaps included), 10 to 18.9, 19 to 27.9, and 28 and over, a quarter each. It is
/// fixed, so that two seasons, or two clubs, are weighted alike; a band counts only with this
/// many rounds on every hole.
inline constexpr std::array<double, 3> BandTops{10, 19, 28};
inline constexpr int BandCount = static_cast<int>(BandTops.size()) + 1;
inline constexpr int BandRoundsLeast = MinimumRounds;

/// Each hole's difficulty with the rounds weighted to the reference mix (post-stratified by
/// band): the plain average follows the field's own mix, and a field of mostly low handicaps
/// can turn the order of two holes that high handicaps find hard over. Its standard error
/// takes each band's own, by player where the band has enough players, as the hole figures
/// do; the bands' rounds are apart.
struct MixedDifficulty {
    HoleValues value{};
    HoleValues standardError{};
    /// The bands (0 to 3) with fewer than BandRoundsLeast rounds on some hole: then no figure
    /// is given, rather than one at a mix of other weights.
    std::vector<int> shortBands;
    bool Complete() const { return shortBands.empty(); }
};

/// Nothing where no card carries a handicap. On up to `threads` threads (0: one a usable
/// core), with the same figures on any number.
std::optional<MixedDifficulty> DifficultyAtReferenceMix(const RoundPool& pool,
                                                        const std::array<double, HoleCount>& pars,
                                                        unsigned threads = 0);

/// The band's range in words, as "10 to 18.9" or "28 and over".
const char* BandWords(int band);

} // namespace holecraft
