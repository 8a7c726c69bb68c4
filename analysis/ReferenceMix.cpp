#include "analysis/ReferenceMix.h"

#include "analysis/HoleTally.h"
#include "parallel/RunParts.h"

#include <algorithm>
#include <vector>

namespace holecraft {

namespace {

std::size_t BandOf(double handicap) {
    // The first band whose top lies above the handicap; 10 is in the second.
    return static_cast<std::size_t>(std::upper_bound(BandTops.begin(), BandTops.end(), handicap) -
                                    BandTops.begin());
}

} // namespace

std::optional<MixedDifficulty> DifficultyAtReferenceMix(const RoundPool& pool,
                                                        const std::array<double, HoleCount>& pars,
                                                        unsigned threads) {
    using Bands = std::array<CourseTally, BandTops.size() + 1>;
    // A part of the rounds a core, where every stroke is whole and the sums come out the
    // same in any order; strokes kept aside are summed in the rounds' order, on one core.
    const std::size_t least = pool.AnyAside() ? pool.Size() + 1 : 1U << 17;
    std::vector<Bands> parts(RangesOf(pool.Size(), least, threads));
    RunRanges(pool.Size(), least, {.threads = threads},
              [&](std::size_t k, std::size_t first, std::size_t last) {
                  Bands bands{}; // on this core's own stack, not beside the other cores'
                  for (std::size_t r = first; r < last; ++r) {
                      if (const auto handicap = pool.Handicap(r)) {
                          AddRound(bands[BandOf(*handicap)], pool, r);
                      }
                  }
                  parts[k] = bands;
              });
    Bands bands{};
    for (const Bands& part : parts) {
        for (std::size_t band = 0; band < bands.size(); ++band) {
            AddTally(bands[band], part[band]);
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
