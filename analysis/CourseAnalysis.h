#pragma once

#include "ScoreSheet.h"

#include <array>
#include <optional>
#include <string>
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

/// What the counted rounds of one hole say about it.
struct HoleFigures {
    int hole = 0;   // 1 to 18
    int rounds = 0; // rounds that count for the hole's average, as CALC counts them
    double mean = 0;
    double standardDeviation = 0; // of the counted strokes, over n - 1
    ScoreMix mix;
    double parDifference = 0; // read from the hole's Par_Diff cell
    bool fewRounds = false;   // fewer than FewRounds rounds counted
};

inline constexpr int FewRounds = 10;

/// A stroke index for the card, by the six-triad method, and what was done or bent.
struct StrokeIndexSuggestion {
    std::array<int, HoleCount> index{}; // index of hole h at h - 1
    bool oddIndexesToFront = true;
    std::vector<std::string> notes; // plain words, in the order they arose
};

/// Figures, certainty and a suggested stroke index for the holes of a calculated sheet.
/// Reads the sheet only; CALC should have run, since the par differences come from their
/// cells.
struct CourseAnalysis {
    std::array<HoleFigures, HoleCount> holes{};
    /// Pairs of holes (h1 < h2) whose par differences lie within one standard error of
    /// each other: the rounds cannot tell which plays harder.
    std::vector<std::pair<int, int>> tooClose;
    /// Holes without a counted round; while there are any, there is no suggestion.
    std::vector<int> holesWithoutData;
    std::optional<StrokeIndexSuggestion> suggestion;
};

CourseAnalysis AnalyseCourse(const ScoreSheet& sheet);

/// Why there is no suggestion: which holes lack a counted round.
std::string MissingDataNote(const CourseAnalysis& analysis);

/// The six-triad allocation on 18 difficulties (par differences, higher is harder).
StrokeIndexSuggestion SuggestStrokeIndex(const std::array<double, HoleCount>& difficulty);

} // namespace holecraft
