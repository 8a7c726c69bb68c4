/*
 * Averages each hole's strokes within each handicap band, gives the bands equal weight and takes
 * off par. Each handicap from the pool goes to its band's GroupRounds, whose tally then yields the
 * means and errors. RangeOf and BandOf must cut at the same places, or a round would join a group
 * made for another range.
 */
#include "analysis/ReferenceMix.h"

#include "analysis/GroupRounds.h"
#include "analysis/HoleTally.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace holecraft {

namespace {

// From 28 up no top lies above the handicap, so the search ends at 3, the last band.
std::size_t BandOf(double handicap) {
    // The first band whose top lies above the handicap; 10 is in the second.
    return static_cast<std::size_t>(std::upper_bound(BandTops.begin(), BandTops.end(), handicap) -
                                    BandTops.begin());
}

// The band's range as the pool keeps handicaps, in single precision: up to the last value
// below the next band's first.
HandicapRange RangeOf(std::size_t band) {
    constexpr double none = std::numeric_limits<double>::infinity();
    // Stepped down in float, as the double just below 10 would round back to 10, which belongs to
    // the next band.
    const auto below = [](double top) {
        return static_cast<double>(std::nextafter(static_cast<float>(top), -HUGE_VALF));
    };
    return {band == 0 ? -none : BandTops[band - 1],
            band == BandTops.size() ? none : below(BandTops[band])};
}

} // namespace

const char* BandWords(int band) {
    static constexpr std::array<const char*, BandCount> Words{"up to 9.9", "10 to 18.9",
                                                              "19 to 27.9", "28 and over"};
    return Words[static_cast<std::size_t>(band)];
}

std::optional<MixedDifficulty> DifficultyAtReferenceMix(const RoundPool& pool,
                                                        const std::array<double, HoleCount>& pars,
                                                        unsigned threads) {
    if (!pool.AnyHandicap()) {
        return std::nullopt;
    }
    std::vector<GroupRounds> bands;
    for (std::size_t band = 0; band < BandCount; ++band) {
        bands.emplace_back(pool, RangeOf(band), threads);
    }
    pool.ForEachHandicap([&](std::size_t, double handicap, std::uint32_t player) {
        bands[BandOf(handicap)].Add(player);
    });
    MixedDifficulty mixed;
    HoleValues variance{};
    for (std::size_t band = 0; band < BandCount; ++band) {
        const CourseTally tally = bands[band].Tally();
        // One hole short of rounds rules out the whole band; the mean read below relies on this
        // check.
        const bool enough = std::all_of(tally.begin(), tally.end(), [](const HoleTally& hole) {
            return hole.count >= static_cast<std::uint64_t>(BandRoundsLeast);
        });
        if (!enough) {
            mixed.shortBands.push_back(static_cast<int>(band));
            continue;
        }
        const HoleValues errors = bands[band].Errors(tally);
        for (std::size_t h = 0; h < HoleCount; ++h) {
            // Band means of 4.0, 4.4, 5.0 and 5.4 give 4.7; errors of 0.1 in each give a variance
            // of 0.04 / 16 = 0.0025, a standard error of 0.05.
            mixed.value[h] += *FiguresOfTally(tally[h]).mean / BandCount;
            variance[h] += errors[h] * errors[h] / (BandCount * BandCount);
        }
    }
    for (std::size_t h = 0; h < HoleCount; ++h) {
        mixed.value[h] -= pars[h];
        mixed.standardError[h] = std::sqrt(variance[h]);
    }
    // With a band left out the sums lack a quarter of their weight, so they are cleared.
    if (!mixed.Complete()) {
        mixed.value = {};
        mixed.standardError = {};
    }
    return mixed;
}

} // namespace holecraft
