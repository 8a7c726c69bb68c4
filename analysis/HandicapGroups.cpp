#include "analysis/HandicapGroups.h"

#include "analysis/HoleTally.h"
#include "analysis/StrokeIndex.h"

#include <limits>

namespace holecraft {

namespace {

bool Within(float handicap, HandicapRange range) {
    return handicap >= static_cast<float>(range.low) && handicap <= static_cast<float>(range.high);
}

} // namespace

std::optional<GroupComparison> CompareHandicapGroups(const RoundPool& pool, HandicapRange low,
                                                     HandicapRange high) {
    if (!pool.AnyHandicap()) {
        return std::nullopt;
    }
    GroupComparison comparison{low, high};
    CourseTally lowTally{};
    CourseTally highTally{};
    for (std::size_t r = 0; r < pool.Size(); ++r) {
        const auto handicap = pool.Handicap(r);
        if (!handicap) {
            continue;
        }
        ++comparison.cardsWithHandicap;
        const auto value = static_cast<float>(*handicap);
        if (Within(value, low)) {
            ++comparison.lowCards;
            AddRound(lowTally, pool, r);
        }
        if (Within(value, high)) {
            ++comparison.highCards;
            AddRound(highTally, pool, r);
        }
    }
    HoleValues differences{};
    for (std::size_t h = 0; h < HoleCount; ++h) {
        GroupHole& hole = comparison.holes[h];
        hole.lowRounds = static_cast<int>(lowTally[h].count);
        hole.highRounds = static_cast<int>(highTally[h].count);
        hole.lowMean = FiguresOfTally(lowTally[h]).mean;
        hole.highMean = FiguresOfTally(highTally[h]).mean;
        if (hole.lowMean && hole.highMean) {
            hole.difference = *hole.highMean - *hole.lowMean;
        }
        differences[h] = hole.difference.value_or(-std::numeric_limits<double>::max());
    }
    int rank = 0;
    for (const int hole : HardestFirst(differences)) {
        GroupHole& figures = comparison.holes[static_cast<std::size_t>(hole - 1)];
        if (figures.difference) {
            figures.rank = ++rank;
        }
    }
    return comparison;
}

} // namespace holecraft
