#include "analysis/RuleSearch.h"

#include <algorithm>

namespace holecraft {

namespace {

int NineOfIndex(const IndexPreference& preference, int index) {
    const bool odd = index % 2 == 1;
    return odd == preference.oddIndexesToFront ? 0 : 1;
}

// A depth-first search over the indexes from 1 up, each trying its candidates in the order
// of preference: the first card found within the budget is the closest one. Every rule is
// judged as its index is given, so a branch that goes over the budget is cut at once.
class Search {
public:
    Search(const IndexPreference& preference, std::span<const AllocationRule> rules, int budget)
        : preference_(preference), rules_(rules), budget_(budget) {
        for (const AllocationRule& rule : rules) {
            lastJudged_ = std::max(lastJudged_, rule.upTo);
        }
    }

    bool From(int index, int bends) {
        if (index > HoleCount) {
            return true;
        }
        for (int hole : CandidatesFor(preference_, card_, index)) {
            int more = 0;
            if (index <= lastJudged_) {
                for (const AllocationRule& rule : rules_) {
                    more += BendsOfGiving(rule, card_, index, hole);
                }
            }
            if (bends + more > budget_) {
                continue;
            }
            card_[static_cast<std::size_t>(hole - 1)] = index;
            if (From(index + 1, bends + more)) {
                return true;
            }
            card_[static_cast<std::size_t>(hole - 1)] = 0;
        }
        return false;
    }

    const CardIndexes& Card() const { return card_; }

private:
    const IndexPreference& preference_;
    std::span<const AllocationRule> rules_;
    int budget_;
    int lastJudged_ = 0; // no rule speaks of a higher index
    CardIndexes card_{};
};

} // namespace

std::vector<int> CandidatesFor(const IndexPreference& preference, const CardIndexes& card,
                               int index) {
    const int nine = NineOfIndex(preference, index);
    const int place = (index - 1) / 2; // 0 to 8 within the nine
    const int roundStart = 2 * (place / 3 * 3) + (index % 2 == 1 ? 1 : 2);
    std::array<bool, 3> triadTaken{};
    for (int h = 1; h <= HoleCount; ++h) {
        const int given = card[static_cast<std::size_t>(h - 1)];
        if (given >= roundStart && given < index && NineOf(h) == nine) {
            triadTaken[static_cast<std::size_t>(TriadOf(h))] = true;
        }
    }
    std::vector<int> candidates;
    const auto consider = [&](int hole) {
        const bool inNine = NineOf(hole) == nine;
        if (inNine && card[static_cast<std::size_t>(hole - 1)] == 0 &&
            !triadTaken[static_cast<std::size_t>(TriadOf(hole))] &&
            std::find(candidates.begin(), candidates.end(), hole) == candidates.end()) {
            candidates.push_back(hole);
        }
    };
    if (place == 0) {
        consider(preference.lowestTo[static_cast<std::size_t>(nine)]);
    }
    for (int hole : preference.hardestFirst) {
        consider(hole);
    }
    return candidates;
}

std::optional<CardIndexes> ClosestKeepingRules(const IndexPreference& preference,
                                               std::span<const AllocationRule> rules, int most) {
    // The fewest bends first: a budget that finds no card proves that every card bends more.
    for (int budget = 0; budget <= most; ++budget) {
        Search search(preference, rules, budget);
        if (search.From(1, 0)) {
            return search.Card();
        }
    }
    return std::nullopt;
}

} // namespace holecraft
