#include "analysis/ReferenceMix.h"

#include "analysis/HoleTally.h"

#include <algorithm>

namespace holecraft {

namespace {

std::size_t BandOf(double handicap) {
    // The first band whose top lies above the handicap; 10 is in the second.
    return static_cast<std::size_t>(std::upper_bound(BandTops.begin(), BandTops.end(), handicap) -
                                    BandTops.begin());
}

} // namespace

std::optional<MixedDifficulty> DifficultyAtReferenceMix(const RoundPool& pool,
                                                        const std::array<double, HoleCount>& pars) {
    std::array<CourseTally, BandTops.size() + 1> bands{};
    for (std::size_t r = 0; r < pool.Size(); ++r) {
        if (const auto handicap = pool.Handicap(r)) {
            AddRound(bands[BandOf(*handicap)], pool, r);
        }
    }
    MixedDifficulty mixed;
    HoleValues sums{};
    for (const CourseTally& band : bands) {
        const bool enough = std::all_of(band.begin(), band.end(), [](const HoleTally& hole) {
            return hole.count >= static_cast<std::uint64_t>(BandRoundsLeast);
        });
        if (!enough) {
            continue;
        }
        ++mixed.bands;
        for (std::size_t h = 0; h < HoleCount; ++h) {
            sums[h] += *FiguresOfTally(band[h]).mean;
        }
    }
    if (mixed.bands < 2) {
        return std::nullopt;
    }
    for (std::size_t h = 0; h < HoleCount; ++h) {
        mixed.value[h] = sums[h] / mixed.bands - pars[h];
    }
    return mixed;
}

} // namespace holecraft
