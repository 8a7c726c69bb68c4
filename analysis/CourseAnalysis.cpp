#include "CourseAnalysis.h"

#include "NumberRules.h"

#include <cmath>
#include <limits>

namespace holecraft {

namespace {

void CountAgainstPar(ScoreMix& mix, double overPar) {
    if (overPar <= -2) {
        ++mix.eagleOrBetter;
    } else if (overPar < 0) {
        ++mix.birdie;
    } else if (overPar == 0) {
        ++mix.par;
    } else if (overPar < 2) {
        ++mix.bogey;
    } else {
        ++mix.doubleBogeyOrWorse;
    }
}

HoleFigures FiguresOf(const ScoreSheet& sheet, int hole) {
    HoleFigures figures;
    figures.hole = hole;
    figures.par = LeadingNumber(sheet.Get(Group::Par, hole - 1));
    std::vector<double> strokes;
    for (int r = 0; r < RoundCount; ++r) {
        if (const double v = LeadingNumber(sheet.StrokeText(hole, r)); v > 0) {
            strokes.push_back(v); // counts for the average, as in CALC
        }
    }
    figures.rounds = static_cast<int>(strokes.size());
    figures.fewRounds = figures.rounds < FewRounds;
    if (strokes.empty()) {
        return figures;
    }
    double sum = 0;
    for (double v : strokes) {
        sum += v;
        CountAgainstPar(figures.mix, v - figures.par);
    }
    const double mean = sum / figures.rounds;
    figures.mean = mean;
    figures.difficulty = mean - figures.par;
    if (figures.rounds > 1) {
        double squares = 0;
        for (double v : strokes) {
            squares += (v - mean) * (v - mean);
        }
        figures.standardDeviation = std::sqrt(squares / (figures.rounds - 1));
        figures.standardError = *figures.standardDeviation / std::sqrt(figures.rounds);
    }
    return figures;
}

int CountedRounds(const ScoreSheet& sheet) {
    int rounds = 0;
    for (int r = 0; r < RoundCount; ++r) {
        for (int h = 1; h <= HoleCount; ++h) {
            if (LeadingNumber(sheet.StrokeText(h, r)) > 0) {
                ++rounds;
                break;
            }
        }
    }
    return rounds;
}

std::string HoleList(const std::vector<int>& holes) {
    std::string text;
    for (std::size_t i = 0; i < holes.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == holes.size() ? " and " : ", ") + std::to_string(holes[i]);
    }
    return text;
}

// Unknown figures as the allocation takes them: no difficulty sorts last, no standard
// error is infinite.
CourseDifficulty DifficultyOf(const std::array<HoleFigures, HoleCount>& holes) {
    CourseDifficulty difficulty;
    for (std::size_t h = 0; h < holes.size(); ++h) {
        difficulty.value[h] = holes[h].difficulty.value_or(-std::numeric_limits<double>::max());
        difficulty.standardError[h] =
            holes[h].standardError.value_or(std::numeric_limits<double>::infinity());
    }
    return difficulty;
}

void RankHoles(CourseAnalysis& analysis, const CourseDifficulty& difficulty) {
    int rank = 0;
    for (int hole : HardestFirst(difficulty.value)) {
        HoleFigures& figures = analysis.holes[static_cast<std::size_t>(hole - 1)];
        if (figures.difficulty) {
            figures.difficultyRank = ++rank;
        }
    }
}

void FindTooClose(CourseAnalysis& analysis, const CourseDifficulty& difficulty) {
    for (std::size_t a = 0; a < HoleCount; ++a) {
        for (std::size_t b = a + 1; b < HoleCount; ++b) {
            const double ea = difficulty.standardError[a];
            const double eb = difficulty.standardError[b];
            const bool unknown = !std::isfinite(ea) || !std::isfinite(eb);
            if (unknown || std::fabs(difficulty.value[a] - difficulty.value[b]) <=
                               std::sqrt(ea * ea + eb * eb)) {
                analysis.tooClose.emplace_back(analysis.holes[a].hole, analysis.holes[b].hole);
            }
        }
    }
}

} // namespace

CourseAnalysis AnalyseCourse(const ScoreSheet& sheet) {
    CourseAnalysis analysis;
    analysis.rounds = CountedRounds(sheet);
    for (int h = 1; h <= HoleCount; ++h) {
        HoleFigures& figures = analysis.holes[static_cast<std::size_t>(h - 1)];
        figures = FiguresOf(sheet, h);
        if (figures.rounds == 0) {
            analysis.holesWithoutData.push_back(h);
        }
    }
    const CourseDifficulty difficulty = DifficultyOf(analysis.holes);
    RankHoles(analysis, difficulty);
    FindTooClose(analysis, difficulty);
    if (analysis.holesWithoutData.empty()) {
        analysis.suggestion = SuggestStrokeIndex(difficulty);
    }
    return analysis;
}

std::string MissingDataNote(const CourseAnalysis& analysis) {
    return "No stroke index is suggested: " +
           std::string(analysis.holesWithoutData.size() == 1 ? "hole " : "holes ") +
           HoleList(analysis.holesWithoutData) + " " +
           (analysis.holesWithoutData.size() == 1 ? "has" : "have") + " no counted round.";
}

} // namespace holecraft
