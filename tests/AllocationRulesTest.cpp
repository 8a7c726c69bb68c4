#include "analysis/AllocationRules.h"
#include "analysis/RuleSearch.h"
#include "analysis/StrokeIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace holecraft {
namespace {

using Card = std::array<int, HoleCount>;

// The rules judged on a whole card, written out plainly rather than index by index as the
// allocation judges them; a card with 0 on the other nine is judged on its own nine.
int PlacesBent(const RuleSet& set, const Card& card) {
    const auto low = [&](int hole, int upTo) {
        const int index = card[static_cast<std::size_t>(hole - 1)];
        return index != 0 && index <= upTo;
    };
    int places = 0;
    for (const AllocationRule& rule : set.rules) {
        for (int h = 1; h <= HoleCount; ++h) {
            const int index = card[static_cast<std::size_t>(h - 1)];
            const int offset = (h - 1) % 9; // 0 to 8 within the nine
            const bool ruled = index >= rule.from && index <= rule.upTo;
            switch (rule.kind) {
            case AllocationRule::Kind::LowestInMiddle:
                places += ruled && (offset < 2 || offset > 6) ? 1 : 0;
                break;
            case AllocationRule::Kind::SecondInOuter:
                places += ruled && offset >= 3 && offset <= 5 ? 1 : 0;
                break;
            case AllocationRule::Kind::LowIndexesApart:
                places += h < HoleCount && low(h, rule.upTo) && low(h + 1, rule.upTo) ? 1 : 0;
                break;
            case AllocationRule::Kind::OffHoles:
                places += ruled && std::count(rule.holes.begin(), rule.holes.end(), h) > 0 ? 1 : 0;
                break;
            case AllocationRule::Kind::NoThreeInARow:
                places += h + 2 <= HoleCount && low(h, rule.upTo) && low(h + 1, rule.upTo) &&
                                  low(h + 2, rule.upTo)
                              ? 1
                              : 0;
                break;
            }
        }
    }
    return places;
}

// How far a card lies from the order the holes want their indexes: the preference rank of
// the hole each index goes to, index 1 first; a smaller sequence is closer.
using Closeness = std::array<int, HoleCount>;

struct Preference {
    std::array<int, HoleCount> rank{}; // of hole h at h - 1, 0 the hardest
    std::array<int, 2> lowestTo{};     // the triad method's hole for each nine's lowest index
};

Closeness ClosenessOf(const Preference& preference, const Card& card) {
    Closeness closeness{};
    for (int h = 1; h <= HoleCount; ++h) {
        const int index = card[static_cast<std::size_t>(h - 1)];
        if (index == 0) {
            continue; // a hole of the other nine
        }
        const int rank = preference.rank[static_cast<std::size_t>(h - 1)];
        int key = rank;
        if (index <= 2) { // a nine's lowest index wants the triad method's hole most
            key = preference.lowestTo[h <= 9 ? 0 : 1] == h ? 0 : 1 + rank;
        }
        closeness[static_cast<std::size_t>(index - 1)] = key;
    }
    return closeness;
}

// Every card of one nine that the triads allow: its nine indexes in three rounds of three,
// one to each triad, and any order within a triad.
std::vector<Card> NineCardsWorkedOut(int firstHole, int firstIndex) {
    std::array<int, 3> perm{0, 1, 2};
    std::vector<std::array<int, 3>> perms;
    do {
        perms.push_back(perm);
    } while (std::next_permutation(perm.begin(), perm.end()));
    std::vector<Card> cards;
    for (const auto& r0 : perms) {
        for (const auto& r1 : perms) {
            for (const auto& r2 : perms) {
                // triadIndexes[t][r]: the index of round r that triad t gets
                std::array<std::array<int, 3>, 3> triadIndexes{};
                const std::array<const std::array<int, 3>*, 3> rounds{&r0, &r1, &r2};
                for (int r = 0; r < 3; ++r) {
                    for (int j = 0; j < 3; ++j) {
                        triadIndexes[static_cast<std::size_t>((*rounds[r])[j])][r] =
                            firstIndex + 2 * (3 * r + j);
                    }
                }
                for (const auto& t0 : perms) {
                    for (const auto& t1 : perms) {
                        for (const auto& t2 : perms) {
                            Card card{};
                            const std::array<const std::array<int, 3>*, 3> orders{&t0, &t1, &t2};
                            for (int t = 0; t < 3; ++t) {
                                for (int m = 0; m < 3; ++m) {
                                    card[static_cast<std::size_t>(firstHole - 1 + 3 * t + m)] =
                                        triadIndexes[t][(*orders[t])[m]];
                                }
                            }
                            cards.push_back(card);
                        }
                    }
                }
            }
        }
    }
    return cards;
}

const std::vector<Card>& NineCards(int firstHole, int firstIndex) {
    static std::map<std::pair<int, int>, std::vector<Card>> cards;
    auto& these = cards[{firstHole, firstIndex}];
    if (these.empty()) {
        these = NineCardsWorkedOut(firstHole, firstIndex);
    }
    return these;
}

// What every card of a nine bends does not depend on the order of the holes: worked out once
// a set.
const std::vector<int>& PlacesOfNineCards(const RuleSet& set, int firstHole, int firstIndex) {
    static std::map<std::tuple<RuleSet::Name, int, int>, std::vector<int>> places;
    auto& these = places[{set.name, firstHole, firstIndex}];
    if (these.empty()) {
        for (const Card& card : NineCards(firstHole, firstIndex)) {
            these.push_back(PlacesBent(set, card));
        }
    }
    return these;
}

// How far a card moves its holes from the difficulty order: the largest move of a hole from
// its place among the hardest to its index, then the sum of them.
std::pair<int, int> MovesOf(const Preference& preference, const Card& card) {
    int largest = 0;
    int total = 0;
    for (std::size_t h = 0; h < HoleCount; ++h) {
        if (card[h] != 0) {
            const int move = std::abs(card[h] - (preference.rank[h] + 1));
            largest = std::max(largest, move);
            total += move;
        }
    }
    return {largest, total};
}

struct Best {
    int places = 0;
    std::pair<int, int> moves{};
    Closeness closeness{};
    Card card{};
};

Best BestOf(const Preference& preference, const Card& card, int places) {
    return {places, MovesOf(preference, card), ClosenessOf(preference, card), card};
}

// The fewest places bent, then the smallest largest move, the smallest sum of moves, and the
// most preferred order.
bool Better(const Best& a, const Best& b) {
    return std::tie(a.places, a.moves, a.closeness) < std::tie(b.places, b.moves, b.closeness);
}

// The card that bends the fewest places and, among those, is closest, over every card the
// triads allow. The rules between the nines only reach holes 8 to 11, so for each pair of
// indexes on its edge holes by the other nine, and each cap on the largest move, the best
// card of each nine under the cap is all that can win.
Best BruteForce(const RuleSet& set, const Preference& preference, bool oddFront) {
    using Caps = std::array<std::optional<Best>, HoleCount>;
    std::array<std::map<std::pair<int, int>, Caps>, 2> bestOf;
    for (int nine = 0; nine < 2; ++nine) {
        const int firstHole = nine == 0 ? 1 : 10;
        const int firstIndex = (nine == 0) == oddFront ? 1 : 2;
        const std::size_t edge = nine == 0 ? 7 : 9; // holes 8 and 9, or 10 and 11
        const std::vector<Card>& cards = NineCards(firstHole, firstIndex);
        const std::vector<int>& places = PlacesOfNineCards(set, firstHole, firstIndex);
        for (std::size_t k = 0; k < cards.size(); ++k) {
            const Best candidate = BestOf(preference, cards[k], places[k]);
            Caps& caps =
                bestOf[static_cast<std::size_t>(nine)][{cards[k][edge], cards[k][edge + 1]}];
            for (auto cap = static_cast<std::size_t>(candidate.moves.first); cap < HoleCount;
                 ++cap) {
                // Under a cap the largest move no longer counts: the sum does.
                const auto key = [](const Best& b) {
                    return std::tie(b.places, b.moves.second, b.closeness);
                };
                if (!caps[cap] || key(candidate) < key(*caps[cap])) {
                    caps[cap] = candidate;
                }
            }
        }
    }
    std::optional<Best> best;
    for (const auto& [frontKey, front] : bestOf[0]) {
        for (const auto& [backKey, back] : bestOf[1]) {
            for (std::size_t cap = 0; cap < HoleCount; ++cap) {
                if (!front[cap] || !back[cap]) {
                    continue;
                }
                Card card{};
                for (std::size_t h = 0; h < HoleCount; ++h) {
                    card[h] = h < 9 ? front[cap]->card[h] : back[cap]->card[h];
                }
                const Best whole = BestOf(preference, card, PlacesBent(set, card));
                if (!best || Better(whole, *best)) {
                    best = whole;
                }
            }
        }
    }
    return *best;
}

Preference PreferenceOf(const HoleValues& difficulty, const StrokeIndexSuggestion& suggestion) {
    Preference preference;
    const auto order = HardestFirst(difficulty);
    for (std::size_t k = 0; k < order.size(); ++k) {
        preference.rank[static_cast<std::size_t>(order[k] - 1)] = static_cast<int>(k);
    }
    for (int h = 1; h <= HoleCount; ++h) {
        if (suggestion.methodIndex[static_cast<std::size_t>(h - 1)] <= 2) {
            preference.lowestTo[h <= 9 ? 0 : 1] = h;
        }
    }
    return preference;
}

struct Order {
    std::string what;
    HoleValues difficulty;
};

std::vector<Order> Orders() {
    std::vector<Order> orders{
        {"front nine harder",
         {.1, .5, .3, .2, .9, .4, .6, .05, .7, .15, .35, .25, .45, .55, .12, .65, .08, .02}},
        {"index 1 moves to the start of the third triad",
         {.3, .4, .8, .1, .2, .15, 1.0, .5, .6, .7, .05, .05, .75, .05, .05, .65, .05, .05}},
        {"index 1 moves to the end of the first triad",
         {.2, .3, 1.0, .1, .15, .05, .4, .5, .6, .05, .1, .05, .7, .2, .1, .3, .4, .5}},
        {"a hole tied for 6th",
         {.5, .6, .55, .1, .2, .15, .6, .5, .58, .7, .05, .05, .75, .61, .05, .65, .62, .05}},
        {"low indexes on holes 9 and 10",
         {.1, .5, .3, .2, .9, .4, .6, .05, .7, .68, .35, .25, .45, .55, .12, .65, .08, .02}},
        {"end holes hardest",
         {.9, .8, .1, .2, .5, .3, .2, .6, .7, .7, .6, .2, .3, .5, .2, .1, .8, .9}},
        {"all holes equal", {}},
        {"back nine far harder: the odd indexes go to it",
         {.1, .5, .3, .2, .9, .4, .6, .05, .7, 1.1, 1.5, 1.3, 1.2, 1.9, 1.4, 1.6, 1.05, 1.7}},
    };
    std::mt19937 random(2026);
    for (int k = 0; k < 6; ++k) {
        Order order{"shuffled order " + std::to_string(k), {}};
        std::iota(order.difficulty.begin(), order.difficulty.end(), 0.0);
        std::shuffle(order.difficulty.begin(), order.difficulty.end(), random);
        orders.push_back(order);
    }
    return orders;
}

// For both sets, the suggestion keeps every rule wherever some card the triads allow does,
// and is the closest such card; where every card bends, it bends the fewest places.
TEST(AllocationRules, TheSuggestionIsTheClosestCardThatBendsTheFewestRules) {
    for (const RuleSet& set : {GuidanceRuleSet(), NationalRuleSet()}) {
        for (const Order& order : Orders()) {
            SCOPED_TRACE(std::string(NameOf(set.name)) + ": " + order.what);
            const StrokeIndexSuggestion suggestion =
                SuggestStrokeIndex({order.difficulty, {}}, set);
            const Best best = BruteForce(set, PreferenceOf(order.difficulty, suggestion),
                                         suggestion.oddIndexesToFront);
            EXPECT_EQ(static_cast<int>(suggestion.bends.size()), best.places);
            EXPECT_EQ(PlacesBent(set, suggestion.index), best.places);
            EXPECT_EQ(suggestion.index, best.card);
            EXPECT_EQ(best.places, 0) << "every rule can be kept on these orders";
            if (order.what.starts_with("back nine")) {
                EXPECT_FALSE(suggestion.oddIndexesToFront);
            }
        }
    }
}

TEST(AllocationRules, NamesTheSetsAndJudgesTheCardInUse) {
    EXPECT_EQ(RuleSetNamed("guidance")->rules.size(), GuidanceRules.size());
    EXPECT_EQ(RuleSetNamed("national")->rules.size(), GuidanceRules.size() + NationalRules.size());
    EXPECT_EQ(RuleSetNamed("strict"), std::nullopt);
    // Index 1 on hole 1, 3 and 4 on holes 9 and 10 next to each other.
    const Card card{1, 7, 13, 9, 5, 15, 11, 17, 3, 4, 10, 14, 2, 8, 16, 6, 12, 18};
    std::vector<std::string> names;
    for (const RuleBend& bend : BendsOfCard(NationalRuleSet().rules, card)) {
        names.push_back(std::string(bend.rule.name) + " " + std::to_string(bend.holes.front()));
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"lowest-in-middle-triad 1", "first-8-off-holes-1-and-18 1",
                                        "indexes-1-to-4-off-end-holes 1", "indexes-1-to-6-apart 9",
                                        "10-strokes-not-3-in-a-row 9"}));
}

// Resamples keep one memo of the rule search: it must give what the search gives, whether
// the order was asked before or not, on orders that bend rules and orders that do not.
TEST(AllocationRules, TheMemoOfTheSearchGivesWhatTheSearchGives) {
    std::mt19937 random(11);
    for (const RuleSet& set : {GuidanceRuleSet(), NationalRuleSet()}) {
        RuleSearchMemo memo;
        std::vector<HoleValues> orders;
        for (int k = 0; k < 40; ++k) {
            HoleValues difficulty{};
            for (double& value : difficulty) {
                value = static_cast<double>(random() % 1000) / 1000;
            }
            orders.push_back(difficulty);
        }
        for (int pass = 0; pass < 2; ++pass) {
            for (const HoleValues& difficulty : orders) {
                const StrokeIndexSuggestion searched = SuggestStrokeIndex({difficulty, {}}, set);
                const StrokeIndexSuggestion remembered =
                    SuggestStrokeIndex({difficulty, {}}, set, &memo);
                EXPECT_EQ(remembered.index, searched.index) << "pass " << pass;
                EXPECT_EQ(remembered.rearranged, searched.rearranged) << "pass " << pass;
            }
        }
    }
}

} // namespace
} // namespace holecraft
