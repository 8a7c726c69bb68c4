#include "analysis/StrokeIndex.h"

#include "analysis/RuleSearch.h"
#include "analysis/SharedRounds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace holecraft {

namespace {

using Levels = std::array<int, HoleCount>;

// Level 0 for the hardest holes, 1 for the next, and so on; holes whose difficulties lie
// within SameDifficulty of the first of their group share a level. Sorting on the levels
// is then exact, where comparing with a tolerance would not be a strict ordering.
Levels DifficultyLevels(const HoleValues& difficulty) {
    std::array<int, HoleCount> order{};
    std::iota(order.begin(), order.end(), 0);
    // A difficulty that is not a number (sums of huge entries) sorts last.
    const auto key = [&](int k) {
        return std::isnan(difficulty[k]) ? -std::numeric_limits<double>::infinity() : difficulty[k];
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(a) > key(b); });
    Levels levels{};
    int level = 0;
    double groupTop = key(order[0]);
    for (int k : order) {
        if (groupTop - key(k) > SameDifficulty) {
            ++level;
            groupTop = key(k);
        }
        levels[k] = level;
    }
    return levels;
}

} // namespace

namespace {

// The variance of a sum of the holes' difficulties with the weights given, by a covariance.
double VarianceOf(const HoleMatrix& covariance, const HoleValues& weights) {
    double variance = 0;
    for (std::size_t a = 0; a < HoleCount; ++a) {
        for (std::size_t b = 0; b < HoleCount; ++b) {
            variance += weights[a] * weights[b] * covariance[a][b];
        }
    }
    return variance;
}

// The standard error of a sum of the holes' difficulties with the weights given (only
// holes of nonzero weight count): of the holes as independent without their covariance.
double ErrorOf(const CourseDifficulty& difficulty, const HoleValues& weights) {
    double independent = 0;
    for (std::size_t h = 0; h < HoleCount; ++h) {
        if (weights[h] == 0) {
            continue;
        }
        const double error = difficulty.standardError[h];
        if (!std::isfinite(error)) {
            return std::numeric_limits<double>::infinity();
        }
        independent += weights[h] * weights[h] * error * error;
    }
    if (!difficulty.covariance) {
        return std::sqrt(independent);
    }
    // Rounding may leave two holes that always move together a hair below zero; and the
    // days add only where they add, as the players' own error is the least it can be.
    double variance = std::max(0.0, VarianceOf(*difficulty.covariance, weights));
    if (difficulty.dayCovariance) {
        variance += std::max(0.0, VarianceOf(*difficulty.dayCovariance, weights));
    }
    return std::sqrt(variance);
}

} // namespace

double DifferenceError(const CourseDifficulty& difficulty, std::size_t a, std::size_t b) {
    const double ea = difficulty.standardError[a];
    const double eb = difficulty.standardError[b];
    if (!std::isfinite(ea) || !std::isfinite(eb) || !difficulty.covariance) {
        return std::hypot(ea, eb);
    }
    // As ErrorOf takes it, for the two holes alone: the allocation asks it at every step.
    const auto ofPair = [a, b](const HoleMatrix& covariance) {
        return covariance[a][a] + covariance[b][b] - 2 * covariance[a][b];
    };
    double variance = std::max(0.0, ofPair(*difficulty.covariance));
    if (difficulty.dayCovariance) {
        variance += std::max(0.0, ofPair(*difficulty.dayCovariance));
    }
    return std::sqrt(variance);
}

HoleGap GapBetween(const CourseDifficulty& difficulty, std::size_t a, std::size_t b) {
    if (!difficulty.shared) {
        return {difficulty.value[a] - difficulty.value[b], DifferenceError(difficulty, a, b)};
    }
    const SharedRounds& shared = *difficulty.shared;
    if (!std::isfinite(shared.standardError[a][b])) {
        return {difficulty.value[a] - difficulty.value[b], std::numeric_limits<double>::infinity()};
    }
    // What the days add comes from each hole's own rounds: taken as it stands, it can only
    // make the difference less sure.
    double variance = shared.standardError[a][b] * shared.standardError[a][b];
    if (difficulty.dayCovariance) {
        const HoleMatrix& days = *difficulty.dayCovariance;
        variance += std::max(0.0, days[a][a] + days[b][b] - 2 * days[a][b]);
    }
    return {shared.difference[a][b], std::sqrt(variance)};
}

double NinesMarginError(const CourseDifficulty& difficulty) {
    HoleValues weights{};
    for (std::size_t h = 0; h < HoleCount; ++h) {
        weights[h] = NineOf(static_cast<int>(h) + 1) == 0 ? -1 : 1;
    }
    return ErrorOf(difficulty, weights);
}

namespace {

// The allocation over fixed difficulties; holes are numbered 1 to 18.
class Allocation {
public:
    explicit Allocation(const CourseDifficulty& difficulty)
        : difficulty_(difficulty), levels_(DifficultyLevels(difficulty.value)) {}

    // Harder first; between equally hard holes the lower number first, as the rule says.
    bool Harder(int a, int b) const {
        return levels_[a - 1] != levels_[b - 1] ? levels_[a - 1] < levels_[b - 1] : a < b;
    }
    bool SameLevel(int a, int b) const { return levels_[a - 1] == levels_[b - 1]; }
    double Value(int hole) const { return difficulty_.value[hole - 1]; }

    bool Certain(int hole) const { return difficulty_.rounds[hole - 1] >= MinimumRounds; }
    // Where some rounds did not play every hole, two holes rest on the rounds they share.
    bool SharedEnough(int a, int b) const {
        return !difficulty_.shared ||
               difficulty_.shared
                       ->rounds[static_cast<std::size_t>(a - 1)][static_cast<std::size_t>(b - 1)] >=
                   MinimumRounds;
    }

    // More than one standard error of their difference apart, on enough rounds each.
    bool Settled(int a, int b) const {
        if (!Certain(a) || !Certain(b) || !SharedEnough(a, b)) {
            return false;
        }
        const HoleGap gap = GapBetween(difficulty_, static_cast<std::size_t>(a - 1),
                                       static_cast<std::size_t>(b - 1));
        return std::fabs(gap.difference) > gap.standardError;
    }

    NineChoice Nines() const;
    std::vector<AllocationStep> Nine(int firstHole, const std::array<int, 9>& indexes, int first,
                                     std::array<int, HoleCount>& result) const;
    std::array<int, HoleCount> HardestFirst() const {
        std::array<int, HoleCount> holes{};
        std::iota(holes.begin(), holes.end(), 1);
        std::sort(holes.begin(), holes.end(), [this](int a, int b) { return Harder(a, b); });
        return holes;
    }

private:
    const CourseDifficulty& difficulty_;
    Levels levels_;
};

NineChoice Allocation::Nines() const {
    NineChoice nines;
    for (int h = 1; h <= HoleCount; ++h) {
        (NineOf(h) == 0 ? nines.front : nines.back) += Value(h);
        if (!Certain(h)) {
            nines.uncertainHoles.push_back(h);
        }
    }
    nines.standardError = NinesMarginError(difficulty_);
    // Where some rounds played a nine alone, each nine's own holes would set the players of
    // one nine against those of the other: the rounds that played both say which is harder.
    if (const auto& shared = difficulty_.sharedNines) {
        if (shared->rounds > 0) {
            nines.front = shared->front;
            nines.back = shared->back;
        }
        nines.standardError =
            shared->rounds > 1 ? shared->standardError : std::numeric_limits<double>::infinity();
        nines.sharedRounds = shared->rounds;
    }
    const double margin = nines.back - nines.front;
    nines.oddToBack = margin > PracticalNineMargin - SameDifficulty &&
                      margin > 2 * nines.standardError + SameDifficulty;
    nines.settled = nines.uncertainHoles.empty() &&
                    std::fabs(margin - PracticalNineMargin) > 2 * nines.standardError &&
                    (!difficulty_.sharedNines || difficulty_.sharedNines->rounds >= MinimumRounds);
    return nines;
}

// Hands out the nine indexes of one nine (ascending) to its three triads. With `first`, a
// hole of an outer triad that index 1 or 2 was moved to, the first round starts there: the
// lowest index to it, the next to the hardest hole of the other outer triad, the third to
// the hardest of the middle triad.
std::vector<AllocationStep> Allocation::Nine(int firstHole, const std::array<int, 9>& indexes,
                                             int first, std::array<int, HoleCount>& result) const {
    std::array<std::vector<int>, 3> triads; // holes not yet given an index, hardest first
    for (int t = 0; t < 3; ++t) {
        for (int k = 0; k < 3; ++k) {
            triads[t].push_back(firstHole + 3 * t + k);
        }
        std::sort(triads[t].begin(), triads[t].end(),
                  [this](int a, int b) { return Harder(a, b); });
    }
    std::vector<AllocationStep> steps;
    std::size_t next = 0;
    // Gives the next index to a hole of a triad; the rivals are the holes that would have
    // had it had the comparisons gone the other way.
    const auto give = [&](int triad, int hole, std::vector<int> rivals) {
        std::vector<int>& holes = triads[static_cast<std::size_t>(triad)];
        holes.erase(std::find(holes.begin(), holes.end(), hole));
        for (int other : holes) {
            rivals.push_back(other);
        }
        int runnerUp = 0;
        for (int rival : rivals) {
            if (rival != hole && (runnerUp == 0 || Harder(rival, runnerUp))) {
                runnerUp = rival;
            }
        }
        result[hole - 1] = indexes[next];
        steps.push_back({AllocationStep::Kind::Pick, indexes[next], hole, runnerUp,
                         runnerUp == 0 || Settled(hole, runnerUp)});
        ++next;
    };
    const auto front = [&](int triad) { return triads[static_cast<std::size_t>(triad)].front(); };

    if (first == 0) {
        // The middle triad, then the harder of the outer two, then the other.
        give(1, front(1), {});
        const int harder = Harder(front(0), front(2)) ? 0 : 2;
        give(harder, front(harder), {front(2 - harder)});
        give(2 - harder, front(2 - harder), {});
    } else {
        const int moved = (first - firstHole) / 3; // 0 or 2
        give(moved, first, {});                    // the move itself is the decision
        give(2 - moved, front(2 - moved), {});
        give(1, front(1), {});
    }
    // Then each round in the order of each triad's hardest remaining hole.
    for (int round = 1; round < 3; ++round) {
        std::array<int, 3> order{0, 1, 2};
        std::sort(order.begin(), order.end(),
                  [&](int a, int b) { return Harder(front(a), front(b)); });
        for (std::size_t k = 0; k < order.size(); ++k) {
            std::vector<int> later;
            for (std::size_t j = k + 1; j < order.size(); ++j) {
                later.push_back(front(order[j]));
            }
            give(order[k], front(order[k]), later);
        }
    }
    return steps;
}

// Index 1 and 2 belong on one of the six hardest holes of the course (a hole tied with the
// sixth counts among them). The guidance lets either move to the hole at the end of the
// first or the start of the third triad of its nine; the nine's first round is then handed
// out again from there.
class LowestIndexes {
public:
    LowestIndexes(const Allocation& allocation, StrokeIndexSuggestion& suggestion,
                  std::array<std::vector<AllocationStep>, 2>& nineSteps,
                  std::vector<AllocationStep>& moves)
        : allocation_(allocation), suggestion_(suggestion), nineSteps_(nineSteps), moves_(moves) {
        const std::array<int, HoleCount> order = allocation.HardestFirst();
        sixth_ = order[5];
        for (std::size_t k = 6; k < order.size() && allocation.SameLevel(order[k], sixth_); ++k) {
            beyondSix_.push_back(order[k]);
        }
    }

    void Check(int lowIndex) {
        const int hole = HoleWithIndex(lowIndex);
        if (AmongSixHardest(hole)) {
            if (TiedForSixth(hole)) {
                suggestion_.notes.push_back(
                    {.kind = AllocationNote::Kind::TiedForSixth, .index = lowIndex, .hole = hole});
            }
            return;
        }
        const int nineStart = NineStart(hole);
        int target = 0;
        for (int other : {nineStart + 2, nineStart + 6}) {
            if (AmongSixHardest(other) && (target == 0 || allocation_.Harder(other, target))) {
                target = other;
            }
        }
        if (target == 0) {
            suggestion_.notes.push_back({.kind = AllocationNote::Kind::LowIndexKept,
                                         .index = lowIndex,
                                         .hole = hole,
                                         .holes = {nineStart + 2, nineStart + 6}});
            return;
        }
        std::array<int, 9> indexes{};
        for (int k = 0; k < 9; ++k) {
            indexes[static_cast<std::size_t>(k)] = lowIndex + 2 * k;
        }
        nineSteps_[nineStart == 1 ? 0 : 1] =
            allocation_.Nine(nineStart, indexes, target, suggestion_.index);
        moves_.push_back({AllocationStep::Kind::Move, lowIndex, target, hole,
                          allocation_.Settled(target, hole)});
        suggestion_.notes.push_back(
            {.kind = AllocationNote::Kind::LowIndexMoved,
             .index = lowIndex,
             .hole = target,
             .from = hole,
             .holes = {HoleWithIndex(lowIndex + 2), HoleWithIndex(lowIndex + 4)},
             .tiedForSixth = TiedForSixth(target)});
    }

private:
    int HoleWithIndex(int index) const {
        const auto at = std::find(suggestion_.index.begin(), suggestion_.index.end(), index);
        return static_cast<int>(at - suggestion_.index.begin()) + 1;
    }
    bool AmongSixHardest(int hole) const {
        return hole == sixth_ || allocation_.Harder(hole, sixth_) ||
               allocation_.SameLevel(hole, sixth_);
    }
    // Among the six hardest only by its tie with the sixth: by hole number it comes later.
    bool TiedForSixth(int hole) const {
        return std::find(beyondSix_.begin(), beyondSix_.end(), hole) != beyondSix_.end();
    }

    const Allocation& allocation_;
    StrokeIndexSuggestion& suggestion_;
    std::array<std::vector<AllocationStep>, 2>& nineSteps_;
    std::vector<AllocationStep>& moves_;
    int sixth_ = 0;
    std::vector<int> beyondSix_; // holes after the sixth that are as hard as it
};

// The three lowest indexes of a nine belong in its three triads, one each.
void CheckTriadsApart(StrokeIndexSuggestion& suggestion) {
    for (int nineStart : {1, 10}) {
        std::array<int, 3> lowest{}; // the triad of the nine's lowest, second and third index
        std::array<int, 9> holes{};
        std::iota(holes.begin(), holes.end(), nineStart);
        std::sort(holes.begin(), holes.end(),
                  [&](int a, int b) { return suggestion.index[a - 1] < suggestion.index[b - 1]; });
        for (std::size_t k = 0; k < 3; ++k) {
            lowest[k] = (holes[k] - nineStart) / 3;
        }
        for (std::size_t a = 0; a < 3; ++a) {
            for (std::size_t b = a + 1; b < 3; ++b) {
                if (lowest[a] == lowest[b]) {
                    suggestion.notes.push_back({.kind = AllocationNote::Kind::SameTriad,
                                                .index = suggestion.index[holes[a] - 1],
                                                .otherIndex = suggestion.index[holes[b] - 1],
                                                .hole = nineStart + 3 * lowest[a]});
                }
            }
        }
    }
}

// The steps of a card the search found: each index to its hole over the next candidate the
// search would have tried.
std::vector<AllocationStep> StepsOfCard(const Allocation& allocation,
                                        const IndexPreference& preference,
                                        const CardIndexes& card) {
    std::vector<AllocationStep> steps;
    CardIndexes given{};
    for (int index = 1; index <= HoleCount; ++index) {
        const int hole =
            static_cast<int>(std::find(card.begin(), card.end(), index) - card.begin()) + 1;
        const std::vector<int> candidates = CandidatesFor(preference, given, index);
        const auto at = std::find(candidates.begin(), candidates.end(), hole);
        const int runnerUp = at != candidates.end() && at + 1 != candidates.end() ? *(at + 1) : 0;
        steps.push_back({AllocationStep::Kind::Pick, index, hole, runnerUp,
                         runnerUp == 0 || allocation.Settled(hole, runnerUp)});
        given[static_cast<std::size_t>(hole - 1)] = index;
    }
    return steps;
}

// The notes on index 1 and 2 that still hold on the rearranged card.
void KeepNotesThatHold(StrokeIndexSuggestion& suggestion) {
    const auto holeWith = [&](int index) {
        const auto& card = suggestion.index;
        return static_cast<int>(std::find(card.begin(), card.end(), index) - card.begin()) + 1;
    };
    std::erase_if(suggestion.notes,
                  [&](const AllocationNote& note) { return holeWith(note.index) != note.hole; });
    for (AllocationNote& note : suggestion.notes) {
        if (note.kind == AllocationNote::Kind::LowIndexMoved) {
            note.holes = {holeWith(note.index + 2), holeWith(note.index + 4)};
        }
    }
}

// Where the triad method's card bends a rule, the closest card that bends fewer, if any.
void KeepRules(const Allocation& allocation, const RuleSet& rules, RuleSearchMemo* memo,
               StrokeIndexSuggestion& suggestion) {
    IndexPreference preference;
    preference.hardestFirst = allocation.HardestFirst();
    preference.oddIndexesToFront = suggestion.oddIndexesToFront;
    for (int h = 1; h <= HoleCount; ++h) {
        if (suggestion.index[static_cast<std::size_t>(h - 1)] <= 2) {
            preference.lowestTo[static_cast<std::size_t>(NineOf(h))] = h;
        }
    }
    const int most = suggestion.methodBends - 1;
    const auto card = memo != nullptr ? memo->Closest(preference, rules.rules, most)
                                      : ClosestKeepingRules(preference, rules.rules, most);
    if (!card) {
        return;
    }
    suggestion.index = *card;
    suggestion.rearranged = true;
    suggestion.steps = StepsOfCard(allocation, preference, *card);
    KeepNotesThatHold(suggestion);
    // A committee working from the method's own card looks for the card nearest it; the
    // resamples, which pass a memo, count only the suggestion's indexes.
    if (memo == nullptr) {
        const int bends = static_cast<int>(BendsOfCard(rules.rules, *card).size());
        const auto fewest =
            FewestChangesKeepingRules(preference, rules.rules, bends, suggestion.methodIndex);
        const auto changes = [&](const CardIndexes& of) {
            int count = 0;
            for (std::size_t h = 0; h < HoleCount; ++h) {
                count += of[h] != suggestion.methodIndex[h] ? 1 : 0;
            }
            return count;
        };
        if (fewest && changes(*fewest) < changes(*card)) {
            suggestion.fewestChanges = fewest;
        }
    }
}

} // namespace

std::array<int, HoleCount> HardestFirst(const HoleValues& difficulty) {
    const CourseDifficulty course{difficulty, {}};
    return Allocation(course).HardestFirst();
}

StrokeIndexSuggestion SuggestStrokeIndex(const CourseDifficulty& difficulty, const RuleSet& rules,
                                         RuleSearchMemo* memo) {
    const Allocation allocation(difficulty);
    StrokeIndexSuggestion suggestion;
    suggestion.difficulty = difficulty;
    suggestion.rules = rules.name;
    suggestion.nines = allocation.Nines();
    suggestion.oddIndexesToFront = !suggestion.nines.oddToBack;
    std::array<int, 9> odd{};
    std::array<int, 9> even{};
    for (std::size_t k = 0; k < 9; ++k) {
        odd[k] = static_cast<int>(2 * k + 1);
        even[k] = static_cast<int>(2 * k + 2);
    }
    const bool oddFront = suggestion.oddIndexesToFront;
    std::array<std::vector<AllocationStep>, 2> nineSteps = {
        allocation.Nine(1, oddFront ? odd : even, 0, suggestion.index),
        allocation.Nine(10, oddFront ? even : odd, 0, suggestion.index),
    };
    std::vector<AllocationStep> moves;
    LowestIndexes lowest(allocation, suggestion, nineSteps, moves);
    lowest.Check(1);
    lowest.Check(2);
    CheckTriadsApart(suggestion);

    for (const auto* steps : {&nineSteps[0], &nineSteps[1], &moves}) {
        suggestion.steps.insert(suggestion.steps.end(), steps->begin(), steps->end());
    }
    std::stable_sort(
        suggestion.steps.begin(), suggestion.steps.end(),
        [](const AllocationStep& a, const AllocationStep& b) { return a.index < b.index; });
    if (difficulty.fewPlayers > 0) {
        suggestion.nines.settled = false;
        for (AllocationStep& step : suggestion.steps) {
            step.settled = step.runnerUp == 0;
        }
    }
    suggestion.methodIndex = suggestion.index;
    // Judged once for the triad method's card, and again only for a card that replaces it:
    // every resample comes this way.
    suggestion.bends = BendsOfCard(rules.rules, suggestion.index);
    suggestion.methodBends = static_cast<int>(suggestion.bends.size());
    if (suggestion.methodBends > 0) {
        KeepRules(allocation, rules, memo, suggestion);
        if (suggestion.rearranged) {
            suggestion.bends = BendsOfCard(rules.rules, suggestion.index);
        }
    }
    return suggestion;
}

} // namespace holecraft
