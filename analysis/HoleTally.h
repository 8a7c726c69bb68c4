#pragma once

#include "analysis/StrokeIndex.h"
#include "rounds/RoundPool.h"
#include "sheet/CellRef.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

namespace holecraft {

/// The counted strokes of one hole over some rounds, summed exactly: whole strokes as whole
/// numbers, so that a million rounds lose nothing to rounding, strokes kept aside as doubles.
struct HoleTally {
    std::uint64_t count = 0;
    std::uint64_t sum = 0;     // of the whole strokes
    std::uint64_t squares = 0; // of the whole strokes
    double asideSum = 0;
    double asideSquares = 0;
    bool anyAside = false;

    /// Whole strokes from a byte of the pool, `times` times over; 0 adds nothing.
    void AddWhole(std::uint64_t strokes, std::uint64_t times = 1) {
        count += strokes != 0 ? times : 0;
        sum += strokes * times;
        squares += strokes * strokes * times;
    }

    void AddAside(double strokes) {
        ++count;
        asideSum += strokes;
        asideSquares += strokes * strokes;
        anyAside = true;
    }
};

// The whole-number sums stay exact for any pool: Σv² is at most MaxRounds × MaxByteStrokes²
// in 64 bits, and n Σv² (in FiguresOfTally), at most MaxRounds² × MaxByteStrokes², in 128.
namespace tally_bounds {
inline constexpr std::uint64_t Rounds = RoundPool::MaxRounds;
inline constexpr std::uint64_t Strokes = RoundPool::MaxByteStrokes;
inline constexpr std::uint64_t Largest = std::numeric_limits<std::uint64_t>::max();
// Two factors of 64 bits multiply within 128: only the factors need a bound.
static_assert(Rounds * Strokes * Strokes <= Largest / 4, "the squares overflow");
} // namespace tally_bounds

using CourseTally = std::array<HoleTally, HoleCount>;

/// Adds one round of the pool to the tally, `times` times over.
void AddRound(CourseTally& tally, const RoundPool& pool, std::size_t round,
              std::uint64_t times = 1);

/// Adds one tally to another: the whole-number sums come out the same in any order; the
/// sums kept aside only where added in the rounds' order.
void AddTally(CourseTally& into, const CourseTally& from);

/// What a tally says of its hole: nothing without a counted stroke, no spread with fewer
/// than two.
struct TallyFigures {
    std::optional<double> mean;
    std::optional<double> standardDeviation; // over n - 1
    std::optional<double> standardError;     // of the mean
};

TallyFigures FiguresOfTally(const HoleTally& tally);

/// The holes' difficulties (mean minus par) and their standard errors as the allocation
/// takes them: no difficulty sorts last, no standard error is infinite.
CourseDifficulty DifficultyOfTally(const CourseTally& tally,
                                   const std::array<double, HoleCount>& pars);

} // namespace holecraft
