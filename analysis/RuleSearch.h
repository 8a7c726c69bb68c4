#pragma once

#include "analysis/AllocationRules.h"
#include "sheet/CellRef.h"

#include <array>
#include <map>
#include <optional>
#include <span>

namespace holecraft {

/// The order in which the holes want the low indexes: every index goes to the hole it
/// prefers most, the hardest; a nine's lowest index first to the hole the triad method gives
/// it (its middle triad's hardest hole, or the hole it moved to).
struct IndexPreference {
    std::array<int, HoleCount> hardestFirst{}; // the holes
    std::array<int, 2> lowestTo{};             // of the front nine and the back nine
    bool oddIndexesToFront = true;
};

/// The candidates for one index, most preferred first, on a card with every lower index
/// given: the holes of its nine without an index, in the triads that have none of its round.
/// Each nine gives its nine indexes in three rounds of three, one index to each triad.
std::vector<int> CandidatesFor(const IndexPreference& preference, const CardIndexes& card,
                               int index);

/// Among the cards that keep the triads (odd indexes to one nine, even to the other, each
/// round one to each triad), the one that bends the fewest places of the rules, at most
/// `most`; among those, the closest to the difficulty order: the smallest largest move of a
/// hole from its place among the hardest to its index, then the smallest sum of moves, then,
/// at the first index where two cards differ, the one that gives it to the more preferred
/// hole. Nothing when every card bends more than `most`.
std::optional<CardIndexes> ClosestKeepingRules(const IndexPreference& preference,
                                               std::span<const AllocationRule> rules, int most);

/// Among the cards that keep the triads and bend the rules in no more than `bends` places, the
/// one that changes the fewest holes' indexes of `method` (the triad method's own card), and
/// of those the first in the order of preference. Nothing where the search would take too
/// long (it stops after some millions of steps) or where no card bends so few.
std::optional<CardIndexes> FewestChangesKeepingRules(const IndexPreference& preference,
                                                     std::span<const AllocationRule> rules,
                                                     int bends, const CardIndexes& method);

/// The cards ClosestKeepingRules found for one set of rules, by what it was asked: the
/// resamples of a large pool ask again and again for the few orders of difficulty that its
/// near-ties allow, and the search is the most of a resample's cost.
class RuleSearchMemo {
public:
    /// What ClosestKeepingRules gives, found once for each preference and `most`.
    std::optional<CardIndexes> Closest(const IndexPreference& preference,
                                       std::span<const AllocationRule> rules, int most);

private:
    // So many cards at most, a few kilobytes, however many resamples.
    static constexpr std::size_t MostKept = 4096;
    using Key = std::array<int, HoleCount + 4>;
    std::map<Key, std::optional<CardIndexes>> found_;
};

} // namespace holecraft
