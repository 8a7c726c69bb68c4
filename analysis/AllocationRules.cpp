/*
 * Judges where a card's indexes stand against a list of rules held as data. The work rests on
 * BendsOfGiving, which weighs one index on one hole against the lower indexes already placed.
 * BendsOfCard replays a finished card through it from index 1 up, so a whole card and a card being
 * built are judged by the same code. The rule sets are fresh copies of the constant tables.
 */
#include "analysis/AllocationRules.h"

#include <algorithm>
#include <initializer_list>

namespace holecraft {

namespace {

// Whether the hole holds an index up to `upTo`, given before the one being given now.
bool LowGiven(const CardIndexes& card, int hole, int upTo) {
    // Callers pass hole - 1 and hole + 1 unchecked, so the neighbours beyond either end of the
    // course count as not given.
    if (hole < 1 || hole > HoleCount) {
        return false;
    }
    const int index = card[static_cast<std::size_t>(hole - 1)];
    // 0 means none yet and would otherwise pass as a low index.
    return index != 0 && index <= upTo;
}

} // namespace

RuleSet GuidanceRuleSet() {
    return {RuleSet::Name::Guidance, {GuidanceRules.begin(), GuidanceRules.end()}};
}

RuleSet NationalRuleSet() {
    RuleSet set{RuleSet::Name::National, {GuidanceRules.begin(), GuidanceRules.end()}};
    set.rules.insert(set.rules.end(), NationalRules.begin(), NationalRules.end());
    return set;
}

std::optional<RuleSet> RuleSetNamed(std::string_view name) {
    for (const RuleSet& set : {GuidanceRuleSet(), NationalRuleSet()}) {
        if (NameOf(set.name) == name) {
            return set;
        }
    }
    return std::nullopt;
}

RuleSet RuleSetOf(RuleSet::Name name) {
    return name == RuleSet::Name::National ? NationalRuleSet() : GuidanceRuleSet();
}

std::string_view NameOf(RuleSet::Name name) {
    return name == RuleSet::Name::National ? "national" : "guidance";
}

int BendsOfGiving(const AllocationRule& rule, const CardIndexes& card, int index, int hole,
                  std::vector<RuleBend>* bends) {
    if (index < rule.from || index > rule.upTo) {
        return 0;
    }
    int count = 0;
    // Counting alone is what the search does many times over, so only a wanted bend is kept.
    const auto bend = [&](std::initializer_list<int> holes) {
        ++count;
        if (bends != nullptr) {
            bends->push_back({rule, std::vector<int>(holes)});
        }
    };
    switch (rule.kind) {
    case AllocationRule::Kind::LowestInMiddle: {
        // Offsets 2 to 6 pass: hole 12 has offset 2 and keeps the rule, hole 11 has offset 1 and
        // bends it.
        const int offset = hole - NineStart(hole); // 0 to 8
        if (offset < 2 || offset > 6) {
            bend({hole});
        }
        break;
    }
    case AllocationRule::Kind::SecondInOuter:
        if (TriadOf(hole) == 1) {
            bend({hole});
        }
        break;
    case AllocationRule::Kind::LowIndexesApart:
        // One giving can bend twice: 5 on hole 8, with 2 on hole 7 and 4 on hole 9, bends {7, 8}
        // and {8, 9}.
        for (int other : {hole - 1, hole + 1}) {
            if (LowGiven(card, other, rule.upTo)) {
                bend({std::min(hole, other), std::max(hole, other)});
            }
        }
        break;
    case AllocationRule::Kind::OffHoles:
        if (std::find(rule.holes.begin(), rule.holes.end(), hole) != rule.holes.end()) {
            bend({hole});
        }
        break;
    case AllocationRule::Kind::NoThreeInARow:
        // Tries each window of three that contains the hole: for hole 5 those starting at 3, 4 and
        // 5, for hole 1 only the one starting at 1.
        for (int first = hole - 2; first <= hole; ++first) {
            if (first < 1 || first + 2 > HoleCount) {
                continue;
            }
            bool others = true;
            for (int h = first; h < first + 3; ++h) {
                others = others && (h == hole || LowGiven(card, h, rule.upTo));
            }
            if (others) {
                bend({first, first + 1, first + 2});
            }
        }
        break;
    }
    return count;
}

std::vector<RuleBend> BendsOfCard(std::span<const AllocationRule> rules, const CardIndexes& card) {
    std::vector<RuleBend> bends;
    CardIndexes given{};
    // Going upwards, a pair or a run is found once, when its highest index is given. An index
    // missing from the card is skipped; of a duplicate, only the first hole is judged.
    for (int index = 1; index <= HoleCount; ++index) {
        const auto at = std::find(card.begin(), card.end(), index);
        if (at == card.end()) {
            continue;
        }
        const int hole = static_cast<int>(at - card.begin()) + 1;
        for (const AllocationRule& rule : rules) {
            BendsOfGiving(rule, given, index, hole, &bends);
        }
        given[static_cast<std::size_t>(hole - 1)] = index;
    }
    return bends;
}

} // namespace holecraft
