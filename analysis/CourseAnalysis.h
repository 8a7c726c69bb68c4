#pragma once

#include "analysis/StrokeIndex.h"
#include "rounds/RoundPool.h"
#include "sheet/ScoreSheet.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace holecraft {

/// How the counted strokes of a hole fall against its par.
struct ScoreMix {
    int eagleOrBetter = 0; // par minus 2 or less
    int birdie = 0;
    int par = 0;
    int bogey = 0;
    int doubleBogeyOrWorse = 0;
};

/// What the counted rounds of one hole say about it. A figure the rounds cannot give is
/// empty: no mean or difficulty without a counted round, no spread with fewer than two.
struct HoleFigures {
    int hole = 0; // 1 to 18
    double par = 0;
    int rounds = 0;             // rounds that count for the hole's average, as CALC counts them
    std::optional<double> mean; // exact, where the sheet's Average cell is cut to two decimals
    std::optional<double> standardDeviation; // of the counted strokes, over n - 1
    std::optional<double> difficulty;        // mean minus par; higher is harder
    std::optional<double> standardError;     // of the difficulty
    std::optional<int> difficultyRank;       // 1 for the hardest hole; ties by hole number
    ScoreMix mix;
    bool fewRounds = false; // fewer than MinimumRounds rounds counted: the figures are uncertain
    /// The hole has no positive par (its par cell is empty, say): the strokes have no par to
    /// be set against, so there is no difficulty, rank or mix against par.
    bool withoutPar = false;
};

/// Figures, certainty and a suggested stroke index for the holes of a course, from its pars
/// and strokes; of a sheet, the computed cells are not read.
struct CourseAnalysis {
    std::array<HoleFigures, HoleCount> holes{};
    int rounds = 0; // rounds with at least one counted stroke
    /// Pairs of holes (h1 < h2) whose difficulties lie within one standard error of each
    /// other, or where either hole has fewer than MinimumRounds counted rounds: the rounds
    /// cannot tell which plays harder.
    std::vector<std::pair<int, int>> tooClose;
    /// Holes without a counted round; while there are any, there is no suggestion.
    std::vector<int> holesWithoutData;
    /// Holes without a positive par; while there are any, there is no suggestion either.
    std::vector<int> holesWithoutPar;
    /// Holes whose difficulty is too large to be finite (a par far below its mean, say):
    /// they have no difficulty and no rank, and while there are any, there is no suggestion.
    std::vector<int> holesNotFinite;
    std::optional<StrokeIndexSuggestion> suggestion;
    /// Every round names its player, and the standard errors take players as the units.
    bool errorsByPlayer = false;
    /// Every round names its player, some have more than one, but there are fewer than 20
    /// players, too few to be the units: how many. No decision is settled on such rounds.
    int fewPlayers = 0;
};

CourseAnalysis AnalyseCourse(const ScoreSheet& sheet, const RuleSet& rules = GuidanceRuleSet(),
                             unsigned threads = 0);

/// The same for rounds however many, against the pars of holes 1 to 18 (hole 1 at 0).
/// A large pool is summed on up to `threads` threads (0: one a usable core), with the same
/// figures however many.
CourseAnalysis AnalyseRounds(const std::array<double, HoleCount>& pars, const RoundPool& pool,
                             const RuleSet& rules = GuidanceRuleSet(), unsigned threads = 0);

} // namespace holecraft
