#include "analysis/CourseAnalysis.h"

#include "analysis/HoleTally.h"
#include "analysis/PlayerErrors.h"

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

HoleFigures FiguresOf(const RoundPool& pool, double par, int hole, HoleTally& tally) {
    HoleFigures figures;
    figures.hole = hole;
    figures.par = par;
    const std::size_t h = static_cast<std::size_t>(hole - 1);
    for (std::size_t r = 0; r < pool.Size(); ++r) {
        const std::uint64_t byte = pool.Bytes(r)[h];
        if (byte == 0) {
            continue;
        }
        const double v =
            byte == RoundPool::AsideByte ? pool.Stroke(r, hole) : static_cast<double>(byte);
        if (byte == RoundPool::AsideByte) {
            tally.AddAside(v);
        } else {
            tally.AddWhole(byte);
        }
        CountAgainstPar(figures.mix, v - par);
    }
    figures.rounds = static_cast<int>(tally.count);
    figures.fewRounds = figures.rounds < MinimumRounds;
    const TallyFigures spread = FiguresOfTally(tally);
    figures.mean = spread.mean;
    if (spread.mean && std::isfinite(*spread.mean - par)) {
        figures.difficulty = *spread.mean - par;
    }
    figures.standardDeviation = spread.standardDeviation;
    figures.standardError = spread.standardError;
    return figures;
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
            const bool unknown = !std::isfinite(ea) || !std::isfinite(eb) ||
                                 difficulty.rounds[a] < MinimumRounds ||
                                 difficulty.rounds[b] < MinimumRounds;
            if (unknown || std::fabs(difficulty.value[a] - difficulty.value[b]) <=
                               std::sqrt(ea * ea + eb * eb)) {
                analysis.tooClose.emplace_back(analysis.holes[a].hole, analysis.holes[b].hole);
            }
        }
    }
}

} // namespace

CourseAnalysis AnalyseCourse(const ScoreSheet& sheet, const RuleSet& rules) {
    return AnalyseRounds(ParsOfSheet(sheet), PoolOfSheet(sheet), rules);
}

CourseAnalysis AnalyseRounds(const std::array<double, HoleCount>& pars, const RoundPool& pool,
                             const RuleSet& rules) {
    CourseAnalysis analysis;
    analysis.rounds = static_cast<int>(pool.Size());
    CourseTally tally{};
    for (int h = 1; h <= HoleCount; ++h) {
        const auto at = static_cast<std::size_t>(h - 1);
        HoleFigures& figures = analysis.holes[at];
        figures = FiguresOf(pool, pars[at], h, tally[at]);
        if (figures.rounds == 0) {
            analysis.holesWithoutData.push_back(h);
        } else if (!figures.difficulty) {
            analysis.holesNotFinite.push_back(h);
        }
    }
    CourseDifficulty difficulty = DifficultyOfTally(tally, pars);
    if (ByPlayer(pool)) {
        analysis.errorsByPlayer = true;
        difficulty.standardError = StandardErrorsByPlayer(pool, PlayersOf(pool));
        for (std::size_t h = 0; h < HoleCount; ++h) {
            HoleFigures& figures = analysis.holes[h];
            const double error = difficulty.standardError[h];
            figures.standardError =
                std::isfinite(error) ? std::optional<double>(error) : std::nullopt;
        }
    }
    RankHoles(analysis, difficulty);
    FindTooClose(analysis, difficulty);
    if (analysis.holesWithoutData.empty() && analysis.holesNotFinite.empty()) {
        analysis.suggestion = SuggestStrokeIndex(difficulty, rules);
    }
    return analysis;
}

} // namespace holecraft
