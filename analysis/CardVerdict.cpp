#include "analysis/CardVerdict.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <numeric>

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

CardVerdict JudgeCardInUse(const CardIndexes& current, const StrokeIndexSuggestion& suggestion,
                           const IndexStability* stability) {
    CardVerdict verdict;
    verdict.bends = BendsOfCard(RuleSetOf(suggestion.rules).rules, current);
    verdict.ninesKept = KeepsNines(current);
    verdict.triadsKept = KeepsTriads(current);
    const bool resampled = stability != nullptr && stability->withSuggestion > 0;
    bool anySupported = false;
    for (std::size_t h = 0; h < HoleCount; ++h) {
        if (current[h] == suggestion.index[h]) {
            continue;
        }
        IndexChange change{static_cast<int>(h + 1), current[h], suggestion.index[h], {}};
        if (resampled) {
            const HoleStability& hole = stability->holes[h];
            change.supported = current[h] < hole.low || current[h] > hole.high;
            anySupported = anySupported || *change.supported;
        }
        verdict.changes.push_back(change);
    }
    verdict.keepCard = resampled && !anySupported;
    return verdict;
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
        const double gap = difficulty.value[a] - difficulty.value[b];
        const double error = std::hypot(difficulty.standardError[a], difficulty.standardError[b]);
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
