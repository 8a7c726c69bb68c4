#include "analysis/RuleSearch.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace holecraft {

namespace {

int NineOfIndex(const IndexPreference& preference, int index) {
    const bool odd = index % 2 == 1;
    return odd == preference.oddIndexesToFront ? 0 : 1;
}

// How far a card moves each hole from the difficulty order: the index it gives the hole
// against the hole's place among the hardest.
class Moves {
public:
    explicit Moves(const IndexPreference& preference) : oddToFront_(preference.oddIndexesToFront) {
        for (std::size_t k = 0; k < preference.hardestFirst.size(); ++k) {
            const int hole = preference.hardestFirst[k];
            place_[static_cast<std::size_t>(hole - 1)] = static_cast<int>(k) + 1;
            byPlace_[static_cast<std::size_t>(NineOf(hole))].push_back(hole);
        }
    }
    int Of(int index, int hole) const {
        const int place = place_[static_cast<std::size_t>(hole - 1)];
        return index > place ? index - place : place - index;
    }

    // At least the moves that indexes `from` up must add to a card that has every lower one,
    // and at least the largest of them: each nine's indexes matched to its free holes in
    // order of place, which no other matching betters, the triads and the rules aside.
    std::pair<int, int> StillToCome(const CardIndexes& card, int from) const {
        int total = 0;
        int largest = 0;
        for (int nine = 0; nine < 2; ++nine) {
            const bool odd = (nine == 0) == oddToFront_;
            int index = from + ((from % 2 == 1) == odd ? 0 : 1);
            for (const int hole : byPlace_[static_cast<std::size_t>(nine)]) {
                if (card[static_cast<std::size_t>(hole - 1)] == 0) {
                    const int move = Of(index, hole);
                    total += move;
                    largest = std::max(largest, move);
                    index += 2;
                }
            }
        }
        return {total, largest};
    }

private:
    bool oddToFront_;
    std::array<int, HoleCount> place_{};
    std::array<std::vector<int>, 2> byPlace_; // each nine's holes, hardest first
};

// The places of the rules that giving `index` to `hole` bends, on a card with every lower
// index given; none past the highest index a rule speaks of.
int BendsOfGivingAny(std::span<const AllocationRule> rules, const CardIndexes& card, int index,
                     int hole, int lastJudged) {
    int bends = 0;
    if (index <= lastJudged) {
        for (const AllocationRule& rule : rules) {
            bends += BendsOfGiving(rule, card, index, hole);
        }
    }
    return bends;
}

// How close a card keeps to the difficulty order: its largest move first, then the sum.
struct Closeness {
    int largest = 0;
    int total = 0;
    auto operator<=>(const Closeness&) const = default;
};

// A depth-first search over the indexes from 1 up, each trying its candidates in the order
// of preference, so that of cards equally close the first found is the most preferred. Every
// rule is judged as its index is given, and a branch that bends more than `budget` places is
// cut at once. Without a card to better, the first card found ends the search; with one,
// only a closer card is taken, and a branch is cut as soon as the moves it has made and the
// least it must still make cannot be closer.
class Search {
public:
    Search(const IndexPreference& preference, std::span<const AllocationRule> rules, int budget,
           std::optional<Closeness> toBetter)
        : preference_(preference), rules_(rules), moves_(preference), budget_(budget),
          best_(toBetter), exhaustive_(toBetter.has_value()) {
        for (const AllocationRule& rule : rules) {
            lastJudged_ = std::max(lastJudged_, rule.upTo);
        }
    }

    std::optional<CardIndexes> Run() {
        From(1, 0, {});
        return card_found_;
    }

private:
    bool CannotBetter(const Closeness& closeness) const {
        return exhaustive_ && !(closeness < *best_);
    }

    bool From(int index, int bends, Closeness sofar) {
        if (index > HoleCount) {
            card_found_ = card_;
            best_ = sofar;
            return !exhaustive_;
        }
        const auto [toCome, largest] = moves_.StillToCome(card_, index);
        if (CannotBetter({std::max(sofar.largest, largest), sofar.total + toCome})) {
            return false;
        }
        for (int hole : CandidatesFor(preference_, card_, index)) {
            const int move = moves_.Of(index, hole);
            const Closeness next{std::max(sofar.largest, move), sofar.total + move};
            if (CannotBetter(next)) {
                continue;
            }
            const int more = BendsOfGivingAny(rules_, card_, index, hole, lastJudged_);
            if (bends + more > budget_) {
                continue;
            }
            card_[static_cast<std::size_t>(hole - 1)] = index;
            const bool done = From(index + 1, bends + more, next);
            card_[static_cast<std::size_t>(hole - 1)] = 0;
            if (done) {
                return true;
            }
        }
        return false;
    }

    const IndexPreference& preference_;
    std::span<const AllocationRule> rules_;
    Moves moves_;
    int budget_;
    std::optional<Closeness> best_;
    bool exhaustive_;
    int lastJudged_ = 0; // no rule speaks of a higher index
    CardIndexes card_{};
    std::optional<CardIndexes> card_found_;
};

// A depth-first search for the card of fewest changes to the method's card: each index tries
// the method's own hole first, then its candidates in the order of preference, and a branch
// is cut as soon as it changes as many holes as the best card found so far.
class FewestChanges {
public:
    FewestChanges(const IndexPreference& preference, std::span<const AllocationRule> rules,
                  int budget, const CardIndexes& method)
        : preference_(preference), rules_(rules), budget_(budget), method_(method) {
        for (const AllocationRule& rule : rules) {
            lastJudged_ = std::max(lastJudged_, rule.upTo);
        }
    }

    std::optional<CardIndexes> Run() {
        From(1, 0, 0);
        return steps_ > MostSteps ? std::nullopt : found_;
    }

private:
    static constexpr long MostSteps = 5'000'000;

    void From(int index, int bends, int changes) {
        if (++steps_ > MostSteps || changes >= best_) {
            return;
        }
        if (index > HoleCount) {
            found_ = card_;
            best_ = changes;
            return;
        }
        std::vector<int> candidates = CandidatesFor(preference_, card_, index);
        const auto own = std::find_if(candidates.begin(), candidates.end(), [&](int hole) {
            return method_[static_cast<std::size_t>(hole - 1)] == index;
        });
        std::rotate(candidates.begin(), own, own == candidates.end() ? own : own + 1);
        for (const int hole : candidates) {
            const int more = BendsOfGivingAny(rules_, card_, index, hole, lastJudged_);
            if (bends + more > budget_) {
                continue;
            }
            const bool changed = method_[static_cast<std::size_t>(hole - 1)] != index;
            card_[static_cast<std::size_t>(hole - 1)] = index;
            From(index + 1, bends + more, changes + (changed ? 1 : 0));
            card_[static_cast<std::size_t>(hole - 1)] = 0;
        }
    }

    const IndexPreference& preference_;
    std::span<const AllocationRule> rules_;
    int budget_;
    const CardIndexes& method_;
    int lastJudged_ = 0;
    long steps_ = 0;
    int best_ = HoleCount + 1;
    CardIndexes card_{};
    std::optional<CardIndexes> found_;
};

Closeness ClosenessOf(const Moves& moves, const CardIndexes& card) {
    Closeness closeness;
    for (int h = 1; h <= HoleCount; ++h) {
        const int move = moves.Of(card[static_cast<std::size_t>(h - 1)], h);
        closeness.largest = std::max(closeness.largest, move);
        closeness.total += move;
    }
    return closeness;
}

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
        const auto first = Search(preference, rules, budget, std::nullopt).Run();
        if (!first) {
            continue;
        }
        // Then the closest card within that budget, if closer than the first.
        const Moves moves(preference);
        Closeness bound = ClosenessOf(moves, *first);
        ++bound.total; // so that the first card itself can be found again
        return Search(preference, rules, budget, bound).Run().value_or(*first);
    }
    return std::nullopt;
}

std::optional<CardIndexes> FewestChangesKeepingRules(const IndexPreference& preference,
                                                     std::span<const AllocationRule> rules,
                                                     int bends, const CardIndexes& method) {
    return FewestChanges(preference, rules, bends, method).Run();
}

std::optional<CardIndexes> RuleSearchMemo::Closest(const IndexPreference& preference,
                                                   std::span<const AllocationRule> rules,
                                                   int most) {
    Key key{};
    std::copy(preference.hardestFirst.begin(), preference.hardestFirst.end(), key.begin());
    key[HoleCount] = preference.lowestTo[0];
    key[HoleCount + 1] = preference.lowestTo[1];
    key[HoleCount + 2] = preference.oddIndexesToFront ? 1 : 0;
    key[HoleCount + 3] = most;
    if (const auto known = found_.find(key); known != found_.end()) {
        return known->second;
    }
    const std::optional<CardIndexes> card = ClosestKeepingRules(preference, rules, most);
    if (found_.size() < MostKept) {
        found_.emplace(key, card);
    }
    return card;
}

} // namespace holecraft
