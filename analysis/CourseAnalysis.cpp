#include "analysis/CourseAnalysis.h"

#include "analysis/HoleCovariance.h"
#include "analysis/HoleTally.h"
#include "analysis/PlayerErrors.h"
#include "analysis/SharedRounds.h"
#include "parallel/RunParts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace holecraft {

namespace {

// 0 eagle or better, 1 birdie, 2 par, 3 bogey, 4 double bogey or worse.
int MixPlace(double overPar) {
    return overPar <= -2 ? 0 : overPar < 0 ? 1 : overPar == 0 ? 2 : overPar < 2 ? 3 : 4;
}

void CountAgainstPar(ScoreMix& mix, int place, int times = 1) {
    int* counts[] = {&mix.eagleOrBetter, &mix.birdie, &mix.par, &mix.bogey,
                     &mix.doubleBogeyOrWorse};
    *counts[place] += times;
}

// Every hole's figures in one pass over the pool, which streams through the cache once
// rather than eighteen times. A whole stroke's place in the score mix is looked up by its
// byte.
std::array<HoleFigures, HoleCount> FiguresOf(const RoundPool& pool,
                                             const std::array<double, HoleCount>& pars,
                                             CourseTally& tally, unsigned threads) {
    std::array<std::array<std::uint8_t, 256>, HoleCount> places{};
    std::array<std::array<std::uint64_t, 5>, HoleCount> mix{};
    for (std::size_t h = 0; h < HoleCount; ++h) {
        for (int byte = 1; byte <= RoundPool::MaxByteStrokes; ++byte) {
            places[h][static_cast<std::size_t>(byte)] =
                static_cast<std::uint8_t>(MixPlace(byte - pars[h]));
        }
    }
    std::array<HoleFigures, HoleCount> figures{};
    // A part of the rounds a core where they are many and all whole strokes, whose sums are
    // whole numbers and come out the same in any order; strokes kept aside are summed in
    // doubles, in the rounds' order, on one core.
    struct Part {
        CourseTally tally{};
        std::array<std::array<std::uint64_t, 5>, HoleCount> mix{};
    };
    const std::size_t least = pool.AnyAside() ? pool.Size() + 1 : 1U << 17;
    std::vector<Part> parts(RangesOf(pool.Size(), least, threads));
    RunRanges(pool.Size(), least, {.threads = threads},
              [&](std::size_t k, std::size_t first, std::size_t last) {
                  // Summed on this core's own stack, not beside the other cores' parts.
                  Part part;
                  for (std::size_t r = first; r < last; ++r) {
                      const std::uint8_t* bytes = pool.Bytes(r);
                      for (std::size_t h = 0; h < HoleCount; ++h) {
                          const std::uint8_t byte = bytes[h];
                          if (byte == RoundPool::AsideByte) {
                              const double v = pool.Stroke(r, static_cast<int>(h + 1));
                              part.tally[h].AddAside(v);
                              ++part.mix[h][static_cast<std::size_t>(MixPlace(v - pars[h]))];
                          } else if (byte != 0) {
                              part.tally[h].AddWhole(byte);
                              ++part.mix[h][places[h][byte]];
                          }
                      }
                  }
                  parts[k] = part;
              });
    for (const Part& part : parts) {
        AddTally(tally, part.tally);
        for (std::size_t h = 0; h < HoleCount; ++h) {
            for (std::size_t place = 0; place < 5; ++place) {
                mix[h][place] += part.mix[h][place];
            }
        }
    }
    for (std::size_t h = 0; h < HoleCount; ++h) {
        HoleFigures& hole = figures[h];
        for (int place = 0; place < 5; ++place) {
            CountAgainstPar(hole.mix, place,
                            static_cast<int>(mix[h][static_cast<std::size_t>(place)]));
        }
        hole.hole = static_cast<int>(h + 1);
        hole.par = pars[h];
        hole.rounds = static_cast<int>(tally[h].count);
        hole.fewRounds = hole.rounds < MinimumRounds;
        const TallyFigures spread = FiguresOfTally(tally[h]);
        hole.mean = spread.mean;
        if (spread.mean && std::isfinite(*spread.mean - pars[h])) {
            hole.difficulty = *spread.mean - pars[h];
        }
        hole.standardDeviation = spread.standardDeviation;
        hole.standardError = spread.standardError;
    }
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
            const bool unknown =
                !std::isfinite(ea) || !std::isfinite(eb) || difficulty.rounds[a] < MinimumRounds ||
                difficulty.rounds[b] < MinimumRounds ||
                (difficulty.shared && difficulty.shared->rounds[a][b] < MinimumRounds);
            const HoleGap gap = GapBetween(difficulty, a, b);
            if (unknown || !(std::fabs(gap.difference) > gap.standardError)) {
                analysis.tooClose.emplace_back(analysis.holes[a].hole, analysis.holes[b].hole);
            }
        }
    }
}

} // namespace

CourseAnalysis AnalyseCourse(const ScoreSheet& sheet, const RuleSet& rules, unsigned threads) {
    return AnalyseRounds(ParsOfSheet(sheet), PoolOfSheet(sheet), rules, threads);
}

CourseAnalysis AnalyseRounds(const std::array<double, HoleCount>& pars, const RoundPool& pool,
                             const RuleSet& rules, unsigned threads) {
    CourseAnalysis analysis;
    analysis.rounds = static_cast<int>(pool.Size());
    CourseTally tally{};
    const auto figuresOfHoles = FiguresOf(pool, pars, tally, threads);
    for (int h = 1; h <= HoleCount; ++h) {
        const auto at = static_cast<std::size_t>(h - 1);
        HoleFigures& figures = analysis.holes[at];
        figures = figuresOfHoles[at];
        // A par of 0 would make the raw mean the hole's difficulty, and the hardest hole.
        if (!(pars[at] > 0)) {
            figures.withoutPar = true;
            figures.difficulty.reset();
            figures.mix = {};
            analysis.holesWithoutPar.push_back(h);
        }
        if (figures.rounds == 0) {
            analysis.holesWithoutData.push_back(h);
        } else if (!figures.difficulty && !figures.withoutPar) {
            analysis.holesNotFinite.push_back(h);
        }
    }
    CourseDifficulty difficulty = DifficultyOfTally(tally, pars);
    difficulty.fewPlayers = static_cast<int>(FewPlayers(pool));
    analysis.fewPlayers = difficulty.fewPlayers;
    const std::uint32_t players = ByPlayer(pool) ? PlayersOf(pool) : 0;
    if (players > 0) {
        analysis.errorsByPlayer = true;
        difficulty.standardError = StandardErrorsByPlayer(pool, players, threads);
        for (std::size_t h = 0; h < HoleCount; ++h) {
            HoleFigures& figures = analysis.holes[h];
            const double error = difficulty.standardError[h];
            figures.standardError =
                std::isfinite(error) ? std::optional<double>(error) : std::nullopt;
        }
    }
    // Two holes are compared on the rounds that played both, by the same units as their own
    // errors: a round's handicap and a player's form move every hole of it together.
    if (const auto covariance = CovarianceOfMeans(pool, players, threads)) {
        difficulty.covariance = covariance->ofUnits;
        difficulty.dayCovariance = covariance->ofDays;
    }
    // Each hole counted for every round: every round played every hole, and the shared
    // rounds are all the rounds, as the tally shows without another pass over the pool.
    const bool everyHoleEveryRound =
        std::all_of(analysis.holes.begin(), analysis.holes.end(),
                    [&](const HoleFigures& hole) { return hole.rounds == analysis.rounds; });
    if (!everyHoleEveryRound) {
        difficulty.shared = OnSharedRounds(pool, pars, players, threads);
        if (difficulty.shared) {
            difficulty.sharedNines = difficulty.shared->nines;
        }
    }
    RankHoles(analysis, difficulty);
    FindTooClose(analysis, difficulty);
    if (analysis.holesWithoutData.empty() && analysis.holesNotFinite.empty() &&
        analysis.holesWithoutPar.empty()) {
        analysis.suggestion = SuggestStrokeIndex(difficulty, rules);
    }
    return analysis;
}

} // namespace holecraft
