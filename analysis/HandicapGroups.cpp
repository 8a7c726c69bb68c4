/*
 * Compares how a low and a high handicap group score on each hole, and ranks the holes by the
 * strokes they cost the high group. One walk over the pool's handicaps sorts the cards into the
 * groups and numbers their players; only then are the strokes tallied and the errors taken, since
 * the errors may rest on that numbering. Means, differences, ranks and, where no hole lacks a
 * difference, the card's indexes follow in turn. A low range can also be drawn from the pool
 * itself, as its lowest quarter.
 */
#include "analysis/HandicapGroups.h"

#include "analysis/GroupRounds.h"
#include "analysis/HoleTally.h"
#include "analysis/PlayerErrors.h"
#include "analysis/StrokeIndex.h"
#include "parallel/RunParts.h"
#include "text/Blanks.h"
#include "text/FoldedText.h"

#include <algorithm>
#include <limits>

namespace holecraft {

namespace {

// Both bounds are narrowed to float like the handicap: 8.4 as a float differs from 8.4 as a
// double, so a mixed comparison could drop a card on the bound.
bool Within(float handicap, HandicapRange range) {
    return handicap >= static_cast<float>(range.low) && handicap <= static_cast<float>(range.high);
}

// Index 1 to the front nine's hole of greatest need, 2 to the back nine's, 3 to the front
// nine's next, and so on.
void IndexByNeed(GroupComparison& comparison, const HoleValues& differences) {
    std::array<int, 2> given{};
    // `given` counts the indexes handed out per nine, so the front nine gets 1, 3, 5 and the back
    // nine 2, 4, 6, however the two interleave in the order of need.
    for (const int hole : HardestFirst(differences)) {
        const auto nine = static_cast<std::size_t>(NineOf(hole));
        comparison.holes[static_cast<std::size_t>(hole - 1)].index =
            2 * given[nine]++ + static_cast<int>(nine) + 1;
    }
    comparison.hasCard = true;
}

} // namespace

bool IsFemale(std::string_view gender) {
    // Folded as names are compared, so that "DAMEN" and "Damen" are one.
    const std::string key = FoldedText(WithoutBlanks(gender, SpacesAndTabs));
    for (const std::string_view female : {"f", "w", "l", "female", "woman", "women", "lady",
                                          "ladies", "damen", "frau", "frauen", "weiblich"}) {
        if (key == female) {
            return true;
        }
    }
    return false;
}

std::optional<HandicapRange> LowestQuarter(const RoundPool& pool) {
    // Each player's handicaps summed and counted (one player a card where none is named).
    std::vector<std::pair<double, int>> players(pool.EveryPlayer() ? PlayersOf(pool) + 1 : 0);
    std::vector<double> handicaps;
    for (std::size_t r = 0; r < pool.Size(); ++r) {
        if (const auto handicap = pool.Handicap(r)) {
            // An empty table means the cards name no players, so each card's handicap stands by
            // itself.
            if (players.empty()) {
                handicaps.push_back(*handicap);
            } else {
                players[pool.Player(r)].first += *handicap;
                ++players[pool.Player(r)].second;
            }
        }
    }
    for (const auto& [sum, cards] : players) {
        // Skips slot 0, which no player numbered from 1 fills, and players whose cards carry no
        // handicap; either would divide by zero.
        if (cards > 0) {
            handicaps.push_back(sum / cards);
        }
    }
    if (handicaps.empty()) {
        return std::nullopt;
    }
    // The handicap of the last player of the lowest quarter, a quarter rounded up.
    const std::size_t last = (handicaps.size() + 3) / 4 - 1;
    // Only the element at `last` has to be in its sorted place, so a full sort is not needed. Ten
    // handicaps give 13 / 4 - 1 = 2, the third lowest; a single one gives 0. Others equal to the
    // bound fall in the range too, so the group can exceed a quarter.
    std::nth_element(handicaps.begin(), handicaps.begin() + static_cast<std::ptrdiff_t>(last),
                     handicaps.end());
    return HandicapRange{-std::numeric_limits<double>::infinity(), handicaps[last]};
}

std::optional<GroupComparison> CompareHandicapGroups(const RoundPool& pool, HandicapRange low,
                                                     HandicapRange high, unsigned threads) {
    if (!pool.AnyHandicap()) {
        return std::nullopt;
    }
    GroupComparison comparison;
    comparison.low = low;
    comparison.high = high;
    GroupRounds lowRounds(pool, low, threads);
    GroupRounds highRounds(pool, high, threads);
    double lowHandicaps = 0;
    double highHandicaps = 0;
    pool.ForEachHandicap([&](std::size_t, double handicap, std::uint32_t player) {
        ++comparison.cardsWithHandicap;
        const auto value = static_cast<float>(handicap);
        // The ranges are tested separately because a caller may pass overlapping ones; a card in
        // both then counts in both groups.
        const bool inLow = Within(value, low);
        const bool inHigh = Within(value, high);
        if (inLow) {
            ++comparison.lowCards;
            lowHandicaps += handicap;
            lowRounds.Add(player);
        }
        if (inHigh) {
            ++comparison.highCards;
            highHandicaps += handicap;
            highRounds.Add(player);
        }
        if (!inLow && !inHigh) {
            // With ranges up to 8 and from 20 to 28, a handicap of 12 is between and one of 30 is
            // beyond.
            const bool between =
                value > static_cast<float>(low.high) && value < static_cast<float>(high.low);
            ++(between ? comparison.betweenCards : comparison.beyondCards);
        }
    });
    if (comparison.lowCards > 0) {
        comparison.lowMeanHandicap = lowHandicaps / comparison.lowCards;
    }
    if (comparison.highCards > 0) {
        comparison.highMeanHandicap = highHandicaps / comparison.highCards;
    }
    comparison.lowPlayers = lowRounds.Players();
    comparison.highPlayers = highRounds.Players();
    comparison.lowByPlayer = lowRounds.ByPlayer();
    comparison.highByPlayer = highRounds.ByPlayer();
    // Tallies and errors come after the walk above, as Errors relies on every round having been
    // added.
    const CourseTally lowTally = lowRounds.Tally();
    const CourseTally highTally = highRounds.Tally();
    const HoleValues lowErrors = lowRounds.Errors(lowTally);
    const HoleValues highErrors = highRounds.Errors(highTally);
    HoleValues differences{};
    bool everyHole = true;
    for (std::size_t h = 0; h < HoleCount; ++h) {
        GroupHole& hole = comparison.holes[h];
        hole.lowRounds = static_cast<int>(lowTally[h].count);
        hole.highRounds = static_cast<int>(highTally[h].count);
        const TallyFigures lowFigures = FiguresOfTally(lowTally[h]);
        const TallyFigures highFigures = FiguresOfTally(highTally[h]);
        hole.lowMean = lowFigures.mean;
        hole.highMean = highFigures.mean;
        if (hole.lowMean && hole.highMean) {
            hole.difference = *hole.highMean - *hole.lowMean;
        }
        // An infinite error means that a group has none for this hole, so the difference keeps no
        // error either. Otherwise the two combine as independent: 0.03 and 0.04 give 0.05.
        if (hole.difference && std::isfinite(lowErrors[h]) && std::isfinite(highErrors[h])) {
            hole.differenceError = std::hypot(lowErrors[h], highErrors[h]);
        }
        everyHole = everyHole && hole.difference.has_value();
        // The lowest finite value stands in for a missing difference, so that it cannot pass for a
        // real need.
        differences[h] = hole.difference.value_or(-std::numeric_limits<double>::max());
    }
    int rank = 0;
    for (const int hole : HardestFirst(differences)) {
        GroupHole& figures = comparison.holes[static_cast<std::size_t>(hole - 1)];
        // A hole without a difference uses up no rank, so the ranks given run from 1 without gaps.
        if (figures.difference) {
            figures.rank = ++rank;
        }
    }
    if (everyHole) {
        IndexByNeed(comparison, differences);
    }
    return comparison;
}

} // namespace holecraft
