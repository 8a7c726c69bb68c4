/*
 * Gathers strokes into per-hole sums and turns those sums into a mean, a spread and a difficulty
 * against par. Rounds enter through AddRound, tallies built apart are merged by AddTally, and
 * DifficultyOfTally reads the result through FiguresOfTally. No stroke is kept, so the count, sums
 * and squares must always grow together.
 */
#include "analysis/HoleTally.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace holecraft {

void AddRound(CourseTally& tally, const RoundPool& pool, std::size_t round, std::uint64_t times) {
    const std::uint8_t* bytes = pool.Bytes(round);
    for (std::size_t h = 0; h < HoleCount; ++h) {
        const std::uint64_t v = bytes[h];
        HoleTally& hole = tally[h];
        if (v == RoundPool::AsideByte) {
            const double strokes = pool.Stroke(round, static_cast<int>(h + 1));
            // Added one at a time, so the doubles round just as if the round had been added
            // `times` separate times; 0 leaves even anyAside untouched.
            for (std::uint64_t t = 0; t < times; ++t) {
                hole.AddAside(strokes);
            }
            continue;
        }
        hole.AddWhole(v, times);
    }
}

void AddTally(CourseTally& into, const CourseTally& from) {
    for (std::size_t h = 0; h < HoleCount; ++h) {
        into[h].count += from[h].count;
        into[h].sum += from[h].sum;
        into[h].squares += from[h].squares;
        into[h].asideSum += from[h].asideSum;
        into[h].asideSquares += from[h].asideSquares;
        // One stroke aside on either part must send FiguresOfTally down its branch for doubles, as
        // the exact one leaves out asideSum and asideSquares.
        into[h].anyAside = into[h].anyAside || from[h].anyAside;
    }
}

TallyFigures FiguresOfTally(const HoleTally& tally) {
    TallyFigures figures;
    if (tally.count == 0) {
        return figures;
    }
    const double n = static_cast<double>(tally.count);
    figures.mean = (static_cast<double>(tally.sum) + tally.asideSum) / n;
    if (tally.count < 2) {
        return figures;
    }
    double variance = 0;
    if (!tally.anyAside) {
        // n Σv² - (Σv)² is exact in whole numbers of 128 bits, so only the last division
        // rounds.
        __extension__ using Wide = unsigned __int128;
        // Never wraps below zero, since n Σv² is at least (Σv)². Strokes 4, 5 and 6 give 3 × 77 -
        // 15² = 6, and 6 / (3 × 2) is a variance of 1.
        const Wide spread = static_cast<Wide>(tally.count) * tally.squares -
                            static_cast<Wide>(tally.sum) * tally.sum;
        variance = static_cast<double>(spread) / (n * (n - 1));
    } else {
        const double sum = static_cast<double>(tally.sum) + tally.asideSum;
        const double squares = static_cast<double>(tally.squares) + tally.asideSquares;
        // Rounding can take the difference just below zero, which would make the root NaN. Squares
        // that overflowed give an infinite spread, where infinity less infinity would end up as 0
        // through std::max.
        variance = std::isfinite(squares) ? std::max(0.0, (squares - sum * sum / n) / (n - 1))
                                          : std::numeric_limits<double>::infinity();
    }
    figures.standardDeviation = std::sqrt(variance);
    figures.standardError = *figures.standardDeviation / std::sqrt(n);
    return figures;
}

CourseDifficulty DifficultyOfTally(const CourseTally& tally,
                                   const std::array<double, HoleCount>& pars) {
    CourseDifficulty difficulty;
    for (std::size_t h = 0; h < HoleCount; ++h) {
        const TallyFigures figures = FiguresOfTally(tally[h]);
        difficulty.value[h] =
            figures.mean ? *figures.mean - pars[h] : -std::numeric_limits<double>::max();
        difficulty.standardError[h] =
            figures.standardError.value_or(std::numeric_limits<double>::infinity());
        // Capped before the cast, as a 64-bit count may exceed an int.
        difficulty.rounds[h] = static_cast<int>(std::min<std::uint64_t>(
            tally[h].count, static_cast<std::uint64_t>(std::numeric_limits<int>::max())));
    }
    return difficulty;
}

} // namespace holecraft
