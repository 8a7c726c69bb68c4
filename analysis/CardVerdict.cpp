#include "analysis/CardVerdict.h"

#include "analysis/RuleSearch.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <numeric>
#include <utility>

namespace holecraft {

namespace {

bool KeepsNines(const CardIndexes& card) {
    const bool oddFront = card[0] % 2 == 1;
    for (std::size_t h = 0; h < HoleCount; ++h) {
        const bool front = NineOf(static_cast<int>(h) + 1) == 0;
        if ((card[h] % 2 == 1) != (front ? oddFront : !oddFront)) {
            return false;
        }
    }
    return true;
}

// Each nine's indexes, lowest first, in rounds of three: one to each of its triads.
bool KeepsTriads(const CardIndexes& card) {
    for (std::size_t start : {0U, 9U}) {
        std::array<std::size_t, 9> holes{};
        std::iota(holes.begin(), holes.end(), start);
        std::sort(holes.begin(), holes.end(),
                  [&](std::size_t a, std::size_t b) { return card[a] < card[b]; });
        for (std::size_t round = 0; round < 3; ++round) {
            std::array<bool, 3> triad{};
            for (std::size_t k = 0; k < 3; ++k) {
                triad[(holes[3 * round + k] - start) / 3] = true;
            }
            if (!triad[0] || !triad[1] || !triad[2]) {
                return false;
            }
        }
    }
    return true;
}

// The holes of the nine that starts at `start`, the lowest index first.
std::array<int, 9> ByIndex(const CardIndexes& card, int start) {
    std::array<int, 9> holes{};
    std::iota(holes.begin(), holes.end(), start);
    std::sort(holes.begin(), holes.end(), [&](int a, int b) { return card[a - 1] < card[b - 1]; });
    return holes;
}

// The pairs of holes (lower index first) whose order the triad method takes from their
// difficulties: two holes of one triad, the lower index to the harder; and, on a card that
// keeps the triads, two holes of one round of three. The round of a nine's lowest index is
// the method's own: the lowest goes to the middle triad, whatever the outer ones, so only the
// outer two are compared; where the lowest stands in an outer triad (moved to one of the six
// hardest), it is compared with the middle triad's hole, which it can only pass as the harder.
// A card that does not keep the triads follows no such method: its order of any two holes of
// a nine is its own claim that one plays harder.
std::vector<std::pair<int, int>> FreePairs(const CardIndexes& card, bool triadsKept) {
    std::vector<std::pair<int, int>> pairs;
    for (const int start : {1, 10}) {
        const std::array<int, 9> order = ByIndex(card, start);
        for (std::size_t i = 0; i < order.size(); ++i) {
            for (std::size_t j = i + 1; j < order.size(); ++j) {
                if (!triadsKept || TriadOf(order[i]) == TriadOf(order[j])) {
                    pairs.emplace_back(order[i], order[j]);
                }
            }
        }
        if (!triadsKept) {
            continue;
        }
        if (TriadOf(order[0]) == 1) {
            pairs.emplace_back(order[1], order[2]);
        } else {
            pairs.emplace_back(order[0], TriadOf(order[1]) == 1 ? order[1] : order[2]);
        }
        for (std::size_t round = 1; round < 3; ++round) {
            for (std::size_t i = 3 * round; i < 3 * round + 3; ++i) {
                for (std::size_t j = i + 1; j < 3 * round + 3; ++j) {
                    pairs.emplace_back(order[i], order[j]);
                }
            }
        }
    }
    return pairs;
}

// Whether the card with the two holes' indexes exchanged bends no more places of the rules:
// where it would bend more, the rules and not the difficulties set the pair's order.
bool KeepsAsManyRules(const CardIndexes& card, int a, int b, const RuleSet& rules,
                      std::size_t bends) {
    CardIndexes exchanged = card;
    std::swap(exchanged[static_cast<std::size_t>(a - 1)],
              exchanged[static_cast<std::size_t>(b - 1)]);
    return BendsOfCard(rules.rules, exchanged).size() <= bends;
}

// `difference` over `error`, where an error of zero makes any difference decisive.
double InErrors(double difference, double error) {
    if (error > 0) {
        return difference / error;
    }
    if (difference == 0) {
        return 0;
    }
    return difference > 0 ? std::numeric_limits<double>::infinity()
                          : -std::numeric_limits<double>::infinity();
}

OrderComparison Compare(const CardIndexes& card, const CourseDifficulty& difficulty, int lower,
                        int higher) {
    const auto a = static_cast<std::size_t>(lower - 1);
    const auto b = static_cast<std::size_t>(higher - 1);
    OrderComparison comparison{lower, higher, card[a], card[b]};
    const HoleGap gap = GapBetween(difficulty, b, a);
    comparison.difference = gap.difference;
    comparison.standardErrors = InErrors(gap.difference, gap.standardError);
    if (!std::isfinite(difficulty.standardError[a]) ||
        !std::isfinite(difficulty.standardError[b])) {
        comparison.standardErrors = 0; // the rounds cannot say
    }
    return comparison;
}

// The odd indexes belong on the back nine only where it plays harder by PracticalNineMargin:
// the card's choice stands against the rounds as far as the margin lies on the other side.
NinesComparison CompareNines(const CardIndexes& card, const NineChoice& nines) {
    NinesComparison comparison;
    comparison.oddToFront = card[0] % 2 == 1;
    comparison.margin = nines.back - nines.front;
    const double beyond = comparison.oddToFront ? comparison.margin - PracticalNineMargin
                                                : PracticalNineMargin - comparison.margin;
    comparison.standardErrors =
        std::isfinite(nines.standardError) ? InErrors(beyond, nines.standardError) : 0;
    return comparison;
}

// Where the card bends rules, the fewest places a card that keeps the triads on the same
// nines must bend, if that is fewer.
std::optional<int> FewerBends(const CardIndexes& card, const StrokeIndexSuggestion& suggestion,
                              const RuleSet& rules, const CardVerdict& verdict) {
    if (verdict.bends.empty() || !verdict.ninesKept || !verdict.triadsKept) {
        return std::nullopt;
    }
    IndexPreference preference;
    preference.hardestFirst = HardestFirst(suggestion.difficulty.value);
    preference.oddIndexesToFront = card[0] % 2 == 1;
    for (int h = 1; h <= HoleCount; ++h) {
        if (card[static_cast<std::size_t>(h - 1)] <= 2) {
            preference.lowestTo[static_cast<std::size_t>(NineOf(h))] = h;
        }
    }
    const auto fewer =
        ClosestKeepingRules(preference, rules.rules, static_cast<int>(verdict.bends.size()) - 1);
    if (!fewer) {
        return std::nullopt;
    }
    return static_cast<int>(BendsOfCard(rules.rules, *fewer).size());
}

// The rounds in all that give each of the holes MinimumRounds counted rounds, where the
// rounds grow as they have: a hole counted on 18 of 40 rounds needs 45 in all.
long long RoundsForEnoughOnEach(const CourseDifficulty& difficulty,
                                std::initializer_list<int> holes, int rounds) {
    double least = MinimumRounds;
    for (const int hole : holes) {
        const int counted = difficulty.rounds[static_cast<std::size_t>(hole - 1)];
        if (counted > 0 && counted < MinimumRounds && rounds > 0) {
            least =
                std::max(least, std::ceil(static_cast<double>(rounds) * MinimumRounds / counted));
        }
    }
    return static_cast<long long>(least);
}

// The rounds that would bring a figure `gap` away from its threshold clear of `errors`
// standard errors of size `error`, from `rounds` today, and no fewer than `least`.
std::optional<long long> RoundsFor(double gap, double error, int rounds, long long least) {
    if (!(std::fabs(gap) > 0) || !std::isfinite(error) || rounds <= 0) {
        return std::nullopt;
    }
    const double ratio = error / std::fabs(gap);
    // Less a hair, so that exactly four times the rounds reads as that and not one more.
    const double needed = std::ceil(rounds * ratio * ratio * (1 - 1e-12));
    if (!(needed < 1e15)) {
        return std::nullopt;
    }
    return std::max<long long>(static_cast<long long>(needed), least);
}

} // namespace

CardVerdict JudgeCardInUse(const CardIndexes& current, const StrokeIndexSuggestion& suggestion) {
    const RuleSet rules = RuleSetOf(suggestion.rules);
    const CourseDifficulty& difficulty = suggestion.difficulty;
    CardVerdict verdict;
    verdict.bends = BendsOfCard(rules.rules, current);
    verdict.ninesKept = KeepsNines(current);
    verdict.triadsKept = KeepsTriads(current);
    verdict.fewestBends = FewerBends(current, suggestion, rules, verdict);
    for (int hole = 1; hole <= HoleCount; ++hole) {
        if (difficulty.rounds[static_cast<std::size_t>(hole - 1)] < MinimumRounds) {
            verdict.fewRounds.push_back(hole);
        }
    }
    verdict.fewPlayers = difficulty.fewPlayers;

    std::vector<OrderComparison> compared;
    for (const auto& [lower, higher] : FreePairs(current, verdict.triadsKept)) {
        if (KeepsAsManyRules(current, lower, higher, rules, verdict.bends.size())) {
            compared.push_back(Compare(current, difficulty, lower, higher));
        }
    }
    if (verdict.ninesKept) {
        verdict.nines = CompareNines(current, suggestion.nines);
    }
    verdict.comparisons = static_cast<int>(compared.size()) + (verdict.nines ? 1 : 0);
    verdict.threshold = VerdictThreshold(std::max(verdict.comparisons, 1));
    for (const OrderComparison& comparison : compared) {
        if (comparison.standardErrors > verdict.threshold) {
            verdict.against.push_back(comparison);
        }
    }
    std::stable_sort(verdict.against.begin(), verdict.against.end(),
                     [](const OrderComparison& a, const OrderComparison& b) {
                         return a.standardErrors > b.standardErrors;
                     });
    verdict.ninesAgainst = verdict.nines && verdict.nines->standardErrors > verdict.threshold;

    for (std::size_t h = 0; h < HoleCount; ++h) {
        if (current[h] != suggestion.index[h]) {
            verdict.changes.push_back({static_cast<int>(h + 1), current[h], suggestion.index[h]});
        }
    }
    if (!verdict.fewRounds.empty() || verdict.fewPlayers > 0) {
        verdict.advice = CardAdvice::TooFew;
    } else if (verdict.RoundsCallForChange() || verdict.RulesCallForChange()) {
        verdict.advice = CardAdvice::Change;
    }
    return verdict;
}

double VerdictThreshold(int comparisons) {
    const double tail = VerdictFalseAlarms / std::max(comparisons, 1);
    // The upper tail of the standard normal falls as z grows: halve the interval around it.
    double low = 0;
    double high = 40;
    for (int step = 0; step < 200; ++step) {
        const double middle = (low + high) / 2;
        (0.5 * std::erfc(middle / std::sqrt(2.0)) > tail ? low : high) = middle;
    }
    return high;
}

std::vector<RoundsToSettle> RoundsToSettleEach(const StrokeIndexSuggestion& suggestion,
                                               int rounds) {
    std::vector<RoundsToSettle> estimates;
    const NineChoice& nines = suggestion.nines;
    if (!nines.settled) {
        // Settled when the margin lies two standard errors from the practical one.
        const double gap = nines.back - nines.front - PracticalNineMargin;
        long long least = MinimumRounds;
        for (int hole = 1; hole <= HoleCount; ++hole) {
            least = std::max(least, RoundsForEnoughOnEach(suggestion.difficulty, {hole}, rounds));
        }
        estimates.push_back({0, RoundsFor(gap, 2 * nines.standardError, rounds, least), gap == 0});
    }
    const CourseDifficulty& difficulty = suggestion.difficulty;
    for (const AllocationStep& step : suggestion.steps) {
        if (step.settled) {
            continue;
        }
        const auto a = static_cast<std::size_t>(step.hole - 1);
        const auto b = static_cast<std::size_t>(step.runnerUp - 1);
        const HoleGap between = GapBetween(difficulty, a, b);
        const double gap = between.difference;
        const double error = between.standardError;
        const long long least =
            RoundsForEnoughOnEach(difficulty, {step.hole, step.runnerUp}, rounds);
        estimates.push_back({step.index, RoundsFor(gap, error, rounds, least), gap == 0});
    }
    return estimates;
}

CardIndexes NineHoleCard(const CardIndexes& card) {
    CardIndexes nine{};
    for (std::size_t start : {0U, 9U}) {
        std::array<std::size_t, 9> holes{};
        std::iota(holes.begin(), holes.end(), start);
        std::sort(holes.begin(), holes.end(),
                  [&](std::size_t a, std::size_t b) { return card[a] < card[b]; });
        for (std::size_t k = 0; k < holes.size(); ++k) {
            nine[holes[k]] = static_cast<int>(k + 1);
        }
    }
    return nine;
}

} // namespace holecraft
