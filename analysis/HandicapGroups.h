#pragma once

#include "analysis/RoundPool.h"
#include "sheet/CellRef.h"

#include <array>
#include <optional>

namespace holecraft {

/// Handicaps from `low` to `high`, both included.
struct HandicapRange {
    double low = 0;
    double high = 0;
};

inline constexpr HandicapRange LowHandicaps{0, 8};
inline constexpr HandicapRange HighHandicaps{20, 28};

/// The guidance for comparing player groups asks for at least this many cards in each.
inline constexpr int GroupCardsWanted = 200;

/// One hole as the two groups played it.
struct GroupHole {
    int lowRounds = 0; // cards of the group with a counted stroke on the hole
    int highRounds = 0;
    std::optional<double> lowMean;
    std::optional<double> highMean;
    std::optional<double> difference; // high minus low: the strokes the hole costs the high group
    std::optional<int> rank;          // 1 for the largest difference; ties by hole number
};

/// Where higher handicaps need their strokes: each hole's average in a low and a high group.
struct GroupComparison {
    HandicapRange low;
    HandicapRange high;
    int lowCards = 0;
    int highCards = 0;
    int cardsWithHandicap = 0;
    std::array<GroupHole, HoleCount> holes{};
};

/// Nothing when no card carries a handicap. Handicaps are held to the precision of a float,
/// and so are the bounds they are compared with, so that "8.4" is in a range that ends at 8.4.
std::optional<GroupComparison> CompareHandicapGroups(const RoundPool& pool, HandicapRange low,
                                                     HandicapRange high);

} // namespace holecraft
