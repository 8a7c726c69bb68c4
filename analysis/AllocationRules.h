#pragma once

#include "sheet/CellRef.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace holecraft {

/// A recommendation on where the indexes of a card stand, as data: what it asks and of which
/// indexes. Every rule can be judged the moment an index is given, the indexes being given
/// from 1 up: a rule only ever speaks of indexes up to its `upTo`.
struct AllocationRule {
    enum class Kind {
        /// Each nine's lowest index in its middle triad, or on a hole next to it (the end of
        /// the first triad or the start of the third).
        LowestInMiddle,
        /// Each nine's second-lowest index in one of its outer triads.
        SecondInOuter,
        /// No two indexes up to `upTo` on holes next to each other.
        LowIndexesApart,
        /// No index up to `upTo` on any of `holes`.
        OffHoles,
        /// No three holes in a row all with indexes up to `upTo`.
        NoThreeInARow,
    };
    Kind kind;
    /// Its name in the JSON and in the tests.
    std::string_view name;
    int upTo = 0;
    int from = 1;               // the rule speaks of indexes `from` to `upTo`
    std::array<int, 4> holes{}; // for OffHoles; 0 marks no hole
    /// Whether it is the handicap rules' own guidance, or a national body's.
    bool national = false;
};

/// The guidance of the handicap rules on allocating a stroke index.
inline constexpr std::array<AllocationRule, 3> GuidanceRules{{
    {AllocationRule::Kind::LowestInMiddle, "lowest-in-middle-triad", 2},
    {AllocationRule::Kind::SecondInOuter, "second-in-outer-triad", 4, 3},
    {AllocationRule::Kind::LowIndexesApart, "indexes-1-to-6-apart", 6},
}};

/// What national bodies add, so that the strokes can be used before a match is decided.
inline constexpr std::array<AllocationRule, 3> NationalRules{{
    {AllocationRule::Kind::OffHoles, "first-8-off-holes-1-and-18", 8, 1, {1, 18}, true},
    {AllocationRule::Kind::OffHoles, "indexes-1-to-4-off-end-holes", 4, 1, {1, 2, 17, 18}, true},
    {AllocationRule::Kind::NoThreeInARow, "10-strokes-not-3-in-a-row", 10, 1, {}, true},
}};

/// The rules an allocation keeps, by the name --rules gives it.
struct RuleSet {
    enum class Name { Guidance, National };
    Name name = Name::Guidance;
    std::vector<AllocationRule> rules;
};

/// The guidance alone, the set a suggestion follows unless told otherwise.
RuleSet GuidanceRuleSet();
/// The guidance with the national recommendations.
RuleSet NationalRuleSet();
/// The set of that name ("guidance" or "national"), or nothing.
std::optional<RuleSet> RuleSetNamed(std::string_view name);
RuleSet RuleSetOf(RuleSet::Name name);
std::string_view NameOf(RuleSet::Name name);

/// One place where an allocation bends a rule: the holes concerned and their indexes.
struct RuleBend {
    AllocationRule rule;
    std::vector<int> holes;
};

using CardIndexes = std::array<int, HoleCount>; // index of hole h at h - 1; 0 for none yet

/// How many places of a rule are bent when `index` is given to `hole` on a card whose lower
/// indexes are all given already (and no higher one); each is added to `bends` when given.
int BendsOfGiving(const AllocationRule& rule, const CardIndexes& card, int index, int hole,
                  std::vector<RuleBend>* bends = nullptr);

/// Every place where a whole card bends one of the rules.
std::vector<RuleBend> BendsOfCard(std::span<const AllocationRule> rules, const CardIndexes& card);

} // namespace holecraft
