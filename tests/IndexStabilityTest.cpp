#include "analysis/IndexStability.h"
#include "analysis/CourseAnalysis.h"
#include "analysis/HandicapGroups.h"
#include "analysis/NetDoubleBogey.h"
#include "analysis/PlayerErrors.h"
#include "analysis/PoissonTally.h"
#include "analysis/ReferenceMix.h"
#include "analysis/ResampleTally.h"

#include <gtest/gtest.h>

#include <numeric>

#include <algorithm>
#include <cmath>
#include <random>

namespace holecraft {
namespace {

using Pars = std::array<double, HoleCount>;
constexpr Pars AllFours = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};

// Rounds whose hole h averages exactly means[h]: each hole's strokes are the whole number
// below its mean, one more on just enough rounds, spread over the rounds at random. Where
// `sameAs` names an earlier hole, the hole gets that hole's strokes in another order: the
// same figures exactly, from other rounds.
RoundPool PoolWithMeans(const HoleValues& means, int rounds, int twin = 0, int of = 0) {
    std::mt19937 random(7);
    std::array<std::vector<double>, HoleCount> columns;
    for (std::size_t h = 0; h < HoleCount; ++h) {
        const double base = std::floor(means[h]);
        const auto higher = static_cast<int>(std::lround((means[h] - base) * rounds));
        for (int r = 0; r < rounds; ++r) {
            columns[h].push_back(base + (r < higher ? 1 : 0));
        }
        std::shuffle(columns[h].begin(), columns[h].end(), random);
    }
    if (twin > 0) {
        columns[static_cast<std::size_t>(twin - 1)] = columns[static_cast<std::size_t>(of - 1)];
        std::shuffle(columns[static_cast<std::size_t>(twin - 1)].begin(),
                     columns[static_cast<std::size_t>(twin - 1)].end(), random);
    }
    RoundPool pool;
    for (int r = 0; r < rounds; ++r) {
        RoundStrokes strokes{};
        for (std::size_t h = 0; h < HoleCount; ++h) {
            strokes[h] = columns[h][static_cast<std::size_t>(r)];
        }
        pool.Add(strokes);
    }
    return pool;
}

// Holes whose difficulties lie 0.2 apart, hole 5 the hardest and the rest in a fixed order.
HoleValues FarApart() {
    const int order[HoleCount] = {9, 3, 13, 15, 17, 1, 11, 5, 7, 16, 4, 12, 8, 2, 14, 6, 10, 18};
    HoleValues means{};
    for (std::size_t h = 0; h < HoleCount; ++h) {
        means[h] = 3.2 + 0.2 * (HoleCount - order[h]);
    }
    return means;
}

IndexStability Resampled(const RoundPool& pool, const ResampleSettings& settings) {
    const CourseAnalysis analysis = AnalyseRounds(AllFours, pool);
    return ResampleStrokeIndex(AllFours, pool, *analysis.suggestion, settings);
}

// The resamples weigh the nines' margin against the error the suggestion takes, from the
// rounds that played both nines: where a round's form moves all its holes, the holes taken as
// independent would make that error so large that most resamples kept the odd indexes on the
// front nine the suggestion gives up.
TEST(IndexStability, TheResamplesWeighTheNinesAsTheSuggestionDoes) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0, 1);
    std::normal_distribution<double> scatter(0, 0.8);
    RoundPool pool;
    for (int r = 0; r < 300; ++r) {
        const double form = std::floor(unit(random) * 4);
        RoundStrokes strokes{};
        for (std::size_t h = 0; h < HoleCount; ++h) {
            const double back = h >= 9 ? 0.6 / 9 : 0;
            strokes[h] =
                std::max(1.0, std::floor(4 + form + back + scatter(random) + unit(random)));
        }
        pool.Add(strokes);
    }
    const CourseAnalysis analysis = AnalyseRounds(AllFours, pool);
    ASSERT_TRUE(analysis.suggestion);
    const NineChoice& nines = analysis.suggestion->nines;
    ASSERT_TRUE(nines.oddToBack) << nines.back - nines.front << " " << nines.standardError;
    double independent = 0;
    for (const double error : analysis.suggestion->difficulty.standardError) {
        independent += error * error;
    }
    ASSERT_GT(2 * std::sqrt(independent), nines.back - nines.front);
    const IndexStability stability =
        ResampleStrokeIndex(AllFours, pool, *analysis.suggestion, {.resamples = 400, .seed = 5});
    EXPECT_GT(stability.oddToBack, 0.6);
}

TEST(IndexStability, HolesFarApartHoldTheirIndexes) {
    const RoundPool pool = PoolWithMeans(FarApart(), 400);
    const IndexStability stability = Resampled(pool, {.resamples = 400, .seed = 3});
    EXPECT_EQ(stability.withSuggestion, 400);
    EXPECT_EQ(stability.oddToBack, 0);
    const CourseAnalysis analysis = AnalyseRounds(AllFours, pool);
    for (std::size_t h = 0; h < HoleCount; ++h) {
        SCOPED_TRACE(h + 1);
        EXPECT_GE(stability.holes[h].holds, 0.97);
        EXPECT_EQ(stability.holes[h].low, analysis.suggestion->index[h]);
        EXPECT_EQ(stability.holes[h].high, analysis.suggestion->index[h]);
    }
}

TEST(IndexStability, TwoHolesAlikeShareTheirIndexesAboutHalfAndHalf) {
    // Holes 1 and 2 play exactly alike; the rounds cannot tell them apart.
    // Their strokes vary (a mean of 5.1 between holes of 5.0 and 5.2), or every resample
    // would tie them the same way.
    HoleValues means = FarApart();
    means[0] = 5.1;
    means[1] = 5.1;
    const RoundPool pool = PoolWithMeans(means, 400, 2, 1);
    const CourseAnalysis analysis = AnalyseRounds(AllFours, pool);
    ASSERT_EQ(analysis.holes[0].difficulty, analysis.holes[1].difficulty);
    const IndexStability stability = Resampled(pool, {.resamples = 1000, .seed = 11});
    for (const std::size_t h : {0, 1}) {
        SCOPED_TRACE(h + 1);
        EXPECT_NEAR(stability.holes[h].holds, 0.5, 0.06);
        EXPECT_LT(stability.holes[h].low, stability.holes[h].high);
    }
    const int a = analysis.suggestion->index[0];
    const int b = analysis.suggestion->index[1];
    EXPECT_EQ(stability.holes[0].indexCounts[static_cast<std::size_t>(b - 1)] +
                  stability.holes[0].indexCounts[static_cast<std::size_t>(a - 1)],
              1000)
        << "hole 1 takes one of the two indexes in every resample";
    for (std::size_t h = 3; h < HoleCount; ++h) {
        EXPECT_GE(stability.holes[h].holds, 0.95) << "hole " << h + 1;
    }
}

TEST(IndexStability, TheSameSeedGivesTheSameFiguresOnAnyNumberOfThreads) {
    HoleValues means = FarApart();
    means[7] = means[4] - 0.02; // a close pair, so that the resamples differ
    const RoundPool pool = PoolWithMeans(means, 300);
    const auto counts = [&](std::uint64_t seed, unsigned threads) {
        const IndexStability stability =
            Resampled(pool, {.resamples = 200, .seed = seed, .threads = threads});
        std::vector<int> all;
        for (const HoleStability& hole : stability.holes) {
            all.insert(all.end(), hole.indexCounts.begin(), hole.indexCounts.end());
        }
        return all;
    };
    const auto once = counts(5, 1);
    EXPECT_EQ(counts(5, 1), once);
    EXPECT_EQ(counts(5, 3), once);
    EXPECT_EQ(counts(5, 0), once);
    EXPECT_NE(counts(6, 1), once) << "another seed, other resamples";
}

// Where the system will not start a thread (a limit on processes, as in many containers),
// the threads that did start run its share, and the figures stay those of the seed.
TEST(IndexStability, ThreadsThatCannotStartLeaveTheirShareToTheOthers) {
    HoleValues means = FarApart();
    means[7] = means[4] - 0.02;
    const RoundPool pool = PoolWithMeans(means, 300);
    const IndexStability alone = Resampled(pool, {.resamples = 100, .seed = 5, .threads = 1});
    for (const int startable : {0, 1}) {
        SCOPED_TRACE(startable);
        int started = 0;
        const ThreadStarter someOnly = [&](std::function<void()> work) {
            return started++ < startable ? StartThread(std::move(work)) : std::nullopt;
        };
        const IndexStability stability =
            Resampled(pool, {.resamples = 100, .seed = 5, .threads = 4, .startThread = someOnly});
        EXPECT_EQ(stability.threadsUsed, static_cast<unsigned>(startable) + 1);
        EXPECT_EQ(stability.withSuggestion, alone.withSuggestion);
        for (std::size_t h = 0; h < HoleCount; ++h) {
            EXPECT_EQ(stability.holes[h].indexCounts, alone.holes[h].indexCounts) << h + 1;
        }
    }
}

// A round drawn 256 times or more overflows its byte of draws; its tally must still be that
// of every draw.
TEST(IndexStability, ARoundDrawnMoreThan255TimesCountsEveryDraw) {
    RoundPool pool;
    for (int r = 0; r < 300; ++r) {
        RoundStrokes strokes{};
        strokes.fill(3 + r % 4);
        strokes[17] = r == 1 ? 4.5 : 5; // one round with a stroke kept aside
        pool.Add(strokes);
    }
    int drawn = 0;
    ResampleScratch scratch;
    // Round 0 on 260 draws, round 1 on 40: each of them passes 255 at most once.
    const CourseTally tally = TallyOfDraws(
        pool, [&drawn] { return static_cast<std::uint32_t>(drawn++ < 260 ? 0 : 1); }, scratch);
    CourseTally expected{};
    AddRound(expected, pool, 0, 260);
    AddRound(expected, pool, 1, 40);
    for (std::size_t h = 0; h < HoleCount; ++h) {
        SCOPED_TRACE(h + 1);
        EXPECT_EQ(tally[h].count, expected[h].count);
        EXPECT_EQ(tally[h].sum, expected[h].sum);
        EXPECT_EQ(tally[h].squares, expected[h].squares);
        EXPECT_DOUBLE_EQ(tally[h].asideSum, expected[h].asideSum);
    }
    EXPECT_EQ(tally[0].count, 300U);
}

TEST(IndexStability, StrokesKeptAsideResampleAsWholeOnesDo) {
    // Half a stroke more on every hole moves every difficulty alike, so each resample, drawing
    // the same rounds, gives the same indexes; but no stroke fits a byte any more.
    HoleValues means = FarApart();
    means[7] = means[4] - 0.02;
    const RoundPool whole = PoolWithMeans(means, 300);
    RoundPool halves;
    for (std::size_t r = 0; r < whole.Size(); ++r) {
        RoundStrokes strokes = whole.Strokes(r);
        for (double& v : strokes) {
            v += 0.5;
        }
        halves.Add(strokes);
    }
    ASSERT_TRUE(halves.AnyAside());
    const ResampleSettings settings{.resamples = 200, .seed = 9};
    const IndexStability a = Resampled(whole, settings);
    const IndexStability b = Resampled(halves, settings);
    for (std::size_t h = 0; h < HoleCount; ++h) {
        EXPECT_EQ(a.holes[h].indexCounts, b.holes[h].indexCounts) << "hole " << h + 1;
    }
    EXPECT_LT(a.holes[4].holds, 1) << "the close pair differs between resamples";
}

// A batch streamed through the pool at once tallies each resample as adding its rounds one
// by one does: by weights drawn beforehand (some heavier than a short sum takes) and by
// Poisson weights, with strokes kept aside and strokes too large for short squares.
TEST(IndexStability, ABatchTalliesEachResampleAsItsRoundsAddUp) {
    RoundPool pool;
    std::mt19937 random(3);
    for (std::uint32_t r = 0; r < 2500; ++r) {
        RoundStrokes strokes{};
        for (double& v : strokes) {
            v = 3 + static_cast<double>(random() % 4);
        }
        strokes[2] = r < 1000 && r % 97 == 0 ? 200 : strokes[2]; // first block only
        strokes[5] = r % 211 == 0 ? 4.5 : strokes[5];
        strokes[9] = r % 13 == 0 ? 0 : strokes[9];
        pool.Add(strokes, std::nullopt, 1 + r % 40);
    }
    ASSERT_TRUE(pool.AnyAside());
    ResampleWeights drawn;
    for (const std::uint32_t most : {3U, 12U, 300U}) {
        std::vector<std::uint32_t>& weights = drawn.drawn.emplace_back(41, 0);
        for (std::uint32_t& w : weights) {
            w = static_cast<std::uint32_t>(random() % (most + 1));
        }
    }
    ResampleWeights poisson{.keys = {ResampleKey(5, 0), ResampleKey(5, 1)}};
    for (const bool byPlayer : {true, false}) {
        const ResampleWeights& weights = byPlayer ? drawn : poisson;
        const std::vector<CourseTally> tallies = TallyResamples(pool, byPlayer, weights);
        const std::size_t resamples = byPlayer ? drawn.drawn.size() : poisson.keys.size();
        ASSERT_EQ(tallies.size(), resamples);
        for (std::size_t k = 0; k < resamples; ++k) {
            CourseTally expected{};
            for (std::size_t r = 0; r < pool.Size(); ++r) {
                const std::uint32_t w =
                    byPlayer ? drawn.drawn[k][pool.Player(r)]
                             : PoissonWeight(poisson.keys[k], static_cast<std::uint32_t>(r));
                if (w > 0) {
                    AddRound(expected, pool, r, w);
                }
            }
            for (std::size_t h = 0; h < HoleCount; ++h) {
                SCOPED_TRACE("resample " + std::to_string(k) + ", hole " + std::to_string(h + 1));
                EXPECT_EQ(tallies[k][h].count, expected[h].count);
                EXPECT_EQ(tallies[k][h].sum, expected[h].sum);
                EXPECT_EQ(tallies[k][h].squares, expected[h].squares);
                EXPECT_DOUBLE_EQ(tallies[k][h].asideSum, expected[h].asideSum);
            }
        }
    }
}

// Each unit's Poisson weight has mean and variance 1 and is 0 about e^-1 of the time; the
// weights of two resamples do not go together.
TEST(IndexStability, PoissonWeightsAreThoseOfAPoissonBootstrap) {
    constexpr std::uint32_t units = 1'000'000;
    const std::uint64_t a = ResampleKey(11, 0);
    const std::uint64_t b = ResampleKey(11, 1);
    double sum = 0, squares = 0, zeros = 0, both = 0, sumB = 0, squaresB = 0;
    for (std::uint32_t unit = 0; unit < units; ++unit) {
        const double w = PoissonWeight(a, unit);
        const double v = PoissonWeight(b, unit);
        sum += w;
        squares += w * w;
        zeros += w == 0 ? 1 : 0;
        both += w * v;
        sumB += v;
        squaresB += v * v;
    }
    const double mean = sum / units;
    const double variance = squares / units - mean * mean;
    const double meanB = sumB / units;
    const double correlation =
        (both / units - mean * meanB) / std::sqrt(variance * (squaresB / units - meanB * meanB));
    // Bounds of about five standard errors.
    EXPECT_NEAR(mean, 1, 0.005);
    EXPECT_NEAR(variance, 1, 0.01);
    EXPECT_NEAR(zeros / units, std::exp(-1.0), 0.0025);
    EXPECT_NEAR(correlation, 0, 0.005);
}

// A large pool is resampled by the Poisson bootstrap, and the seed alone still decides the
// figures, whatever the threads.
TEST(IndexStability, ALargePoolGivesTheSameFiguresOnAnyNumberOfThreads) {
    HoleValues means = FarApart();
    means[7] = means[4] - 0.01;
    const RoundPool pool = PoolWithMeans(means, 12'000);
    const IndexStability one = Resampled(pool, {.resamples = 40, .seed = 3, .threads = 1});
    const IndexStability four = Resampled(pool, {.resamples = 40, .seed = 3, .threads = 4});
    EXPECT_TRUE(one.poisson);
    EXPECT_EQ(one.withSuggestion, 40);
    for (std::size_t h = 0; h < HoleCount; ++h) {
        EXPECT_EQ(one.holes[h].indexCounts, four.holes[h].indexCounts) << h + 1;
    }
    EXPECT_LT(one.holes[4].holds, 1) << "the close pair differs between resamples";
    EXPECT_EQ(one.holes[0].holds, 1) << "holes far apart hold";
}

TEST(IndexStability, ASwitchOfTheNinesIsCounted) {
    // The back nine harder by a margin the rounds do not settle: it takes the odd indexes in
    // some resamples and not in others. The margin is the half stroke a switch needs, and
    // its standard error about 0.1, so the resamples fall either side of it.
    HoleValues means{};
    for (std::size_t h = 0; h < HoleCount; ++h) {
        means[h] = (h < 9 ? 4.3 : 4.3 + 0.5 / 9) + 0.01 * static_cast<double>(h % 9);
    }
    const IndexStability stability = Resampled(PoolWithMeans(means, 400), {.resamples = 300});
    EXPECT_GT(stability.oddToBack, 0.1);
    EXPECT_LT(stability.oddToBack, 0.9);
}

// Rounds by `players` players of `rounds` rounds each, who each play hole 1 the same way
// every time, half of them badly.
RoundPool RoundsOfPlayers(std::uint32_t players, int rounds) {
    RoundPool pool;
    for (std::uint32_t player = 1; player <= players; ++player) {
        for (int r = 0; r < rounds; ++r) {
            RoundStrokes strokes{};
            strokes.fill(r % 2 == 0 ? 4 : 5);
            strokes[0] = player % 2 == 0 ? 6 : 4;
            pool.Add(strokes, std::nullopt, player);
        }
    }
    return pool;
}

// Twenty players of four rounds each: by rounds hole 1 looks settled to a hundredth, by
// players it rests on twenty witnesses. The analysis and the resamples both take the
// players as the units.
TEST(IndexStability, RoundsOfOnePlayerCountAsOneWitness) {
    const RoundPool pool = RoundsOfPlayers(20, 4);
    ASSERT_TRUE(ByPlayer(pool));
    EXPECT_EQ(FewPlayers(pool), 0U);
    const CourseAnalysis analysis = AnalyseRounds(AllFours, pool);
    EXPECT_TRUE(analysis.errorsByPlayer);
    // Player sums 24 and 16 over 4 rounds each about a mean of 5: sqrt(20/19 x 20 x 4²) over
    // 80 rounds.
    EXPECT_DOUBLE_EQ(analysis.holes[0].standardError.value(), std::sqrt(20.0 / 19 * 20 * 16) / 80);
    EXPECT_TRUE(Resampled(pool, {.resamples = 200, .seed = 3}).byPlayer);

    // One round a player: players and rounds are the same units.
    RoundPool once;
    for (std::uint32_t player = 1; player <= 30; ++player) {
        once.Add(RoundStrokes{4, 5}, std::nullopt, player);
    }
    EXPECT_FALSE(ByPlayer(once));
    EXPECT_EQ(FewPlayers(once), 0U);
}

// Four players of twenty rounds each are too few to be the units, and one player alone has
// no spread of players at all: the rounds are the units, and no decision is settled on them.
TEST(IndexStability, RoundsOfFewPlayersSettleNoDecision) {
    for (const std::uint32_t players : {1U, 4U, 19U}) {
        SCOPED_TRACE(std::to_string(players) + " players");
        const RoundPool pool = RoundsOfPlayers(players, 80 / static_cast<int>(players) + 1);
        EXPECT_FALSE(ByPlayer(pool));
        EXPECT_EQ(FewPlayers(pool), players);
        const CourseAnalysis analysis = AnalyseRounds(AllFours, pool);
        EXPECT_FALSE(analysis.errorsByPlayer);
        EXPECT_EQ(analysis.fewPlayers, static_cast<int>(players));
        for (const HoleFigures& hole : analysis.holes) {
            EXPECT_TRUE(hole.standardError.has_value()) << "taken by rounds";
        }
        ASSERT_TRUE(analysis.suggestion);
        EXPECT_FALSE(analysis.suggestion->nines.settled);
        for (const AllocationStep& step : analysis.suggestion->steps) {
            EXPECT_EQ(step.settled, step.runnerUp == 0) << "index " << step.index;
        }
        EXPECT_FALSE(Resampled(pool, {.resamples = 50, .seed = 3}).byPlayer);
    }
}

TEST(NetDoubleBogey, GivesEachHandicapItsStrokesByTheCard) {
    const struct {
        double handicap;
        int index;
        int strokes;
    } cases[] = {
        {0, 1, 0},     {5, 5, 1},      {5, 6, 0},   {18, 18, 1},    {20, 2, 2},   {20, 3, 1},
        {7.5, 8, 1},   {-2, 17, -1},   {-2, 16, 0}, {-2.4, 17, -1}, {-20, 1, -1}, {-20, 18, -2},
        {-2.5, 16, 0}, {-2.5, 17, -1}, {2.5, 3, 1}, // a half upward: +2.5 is +2, 2.5 is 3
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrokesReceived(c.handicap, c.index), c.strokes)
            << c.handicap << " on index " << c.index;
    }
}

// A hole given up on a card with a handicap counts as par + 2 + the strokes received there;
// without a handicap it stays out, and so does a nine not played at all.
TEST(NetDoubleBogey, FillsTheHolesGivenUpOnCardsWithAHandicap) {
    RoundPool pool;
    RoundStrokes gaveUp{};
    gaveUp.fill(5);
    gaveUp[0] = 0;
    pool.Add(gaveUp, 10);
    pool.Add(gaveUp);
    RoundStrokes frontOnly{};
    for (std::size_t h = 0; h < 9; ++h) {
        frontOnly[h] = 5;
    }
    pool.Add(frontOnly, 3);
    std::array<int, HoleCount> card{};
    std::iota(card.begin(), card.end(), 1);
    card[0] = 3;
    card[2] = 1;
    const NetDoubleBogeys filled = FillNoReturns(pool, AllFours, card);
    EXPECT_EQ(filled.pool.Stroke(0, 1), 4 + 2 + 1);
    EXPECT_EQ(filled.pool.Stroke(1, 1), 0);
    EXPECT_EQ(filled.pool.Stroke(2, 10), 0);
    EXPECT_EQ(filled.filled[0], 1);
    EXPECT_EQ(std::accumulate(filled.filled.begin(), filled.filled.end(), 0), 1);
    EXPECT_EQ(filled.pool.Handicap(0), 10);
}

// Scored in the pool itself, the rounds and counts are those of the pool FillNoReturns
// makes, across parts of the pool on several cores; a pool with a stroke kept aside, or a
// hole that would take strokes that are not whole, is left to the copy.
TEST(NetDoubleBogey, ScoresTheHolesInThePoolItselfAsInACopy) {
    RoundPool pool;
    for (std::size_t r = 0; r < 140'000; ++r) { // two parts of the pool
        RoundStrokes strokes{};
        strokes.fill(static_cast<double>(3 + r % 4));
        strokes[r % HoleCount] = 0;
        const PickUps pickUp = r % 3 == 0 ? PickUps{1} << ((r + 5) % HoleCount) : 0;
        strokes[(r + 5) % HoleCount] = pickUp != 0 ? 0 : strokes[(r + 5) % HoleCount];
        pool.Add(strokes, r % 2 == 0 ? std::optional<double>(r % 40) : std::nullopt,
                 static_cast<std::uint32_t>(r % 900 + 1), std::nullopt, pickUp);
    }
    std::array<int, HoleCount> card{};
    std::iota(card.begin(), card.end(), 1);
    for (const auto& inUse : {std::optional(card), std::optional<std::array<int, HoleCount>>()}) {
        SCOPED_TRACE(inUse ? "with the card in use" : "without");
        const NetDoubleBogeys copy = FillNoReturns(pool, AllFours, inUse, std::nullopt, true, 1);
        const NoReturnPlan plan = PlanNoReturns(pool, AllFours, inUse, std::nullopt, 4);
        ASSERT_TRUE(plan.inPlace);
        EXPECT_EQ(plan.counts.filled, copy.filled);
        EXPECT_EQ(plan.counts.parPlusTwo, copy.parPlusTwo);
        EXPECT_EQ(plan.counts.pickUps, copy.pickUps);
        RoundPool scored = FillNoReturns(pool, AllFours, std::nullopt, std::nullopt, false).pool;
        EXPECT_TRUE(scored.AnyHandicap());
        // The pool as read, less its pick-ups, which the copy does not keep.
        for (std::size_t r = 0; r < pool.Size(); ++r) {
            ASSERT_EQ(scored.Strokes(r), pool.Strokes(r));
        }
        scored = pool;
        FillNoReturnsInPlace(scored, AllFours, inUse, std::nullopt, 4);
        ASSERT_EQ(scored.Size(), copy.pool.Size());
        for (std::size_t r = 0; r < scored.Size(); ++r) {
            ASSERT_EQ(scored.Strokes(r), copy.pool.Strokes(r)) << r;
            ASSERT_EQ(scored.Player(r), copy.pool.Player(r));
        }
        EXPECT_FALSE(scored.AnyPickUp());
    }
    std::array<double, HoleCount> halves = AllFours;
    halves[0] = 4.5;
    EXPECT_FALSE(PlanNoReturns(pool, halves, card, std::nullopt).inPlace)
        << "a par of a half makes a net double bogey of a half";
    pool.Add(RoundStrokes{4.5});
    EXPECT_FALSE(PlanNoReturns(pool, AllFours, card, std::nullopt).inPlace);
}

TEST(HandicapGroups, AveragesEachGroupAndRanksTheHolesByTheirDifference) {
    RoundPool pool;
    const auto card = [&](double first, double second, std::optional<double> handicap) {
        RoundStrokes strokes{};
        strokes.fill(4);
        strokes[0] = first;
        strokes[1] = second;
        pool.Add(strokes, handicap);
    };
    card(4, 3, 0);      // low
    card(4, 4, 8);      // low, at the edge
    card(6, 4, 20);     // high, at the edge
    card(5, 5, 28);     // high
    card(4, 3.5, -1.2); // a plus handicap, the lowest of all
    card(9, 9, 15);     // between the groups
    card(9, 9, 36);     // beyond them
    card(9, 9, {});     // no handicap
    const auto groups = CompareHandicapGroups(pool, LowHandicaps, HighHandicaps);
    ASSERT_TRUE(groups);
    EXPECT_EQ(groups->lowCards, 3);
    EXPECT_EQ(groups->highCards, 2);
    EXPECT_EQ(groups->cardsWithHandicap, 7);
    EXPECT_EQ(groups->betweenCards, 1);
    EXPECT_EQ(groups->beyondCards, 1);
    EXPECT_NEAR(groups->lowMeanHandicap.value(), (0 + 8 - 1.2) / 3, 1e-6); // kept as floats
    EXPECT_EQ(groups->highMeanHandicap, 24);
    EXPECT_EQ(groups->holes[0].lowMean, 4);
    EXPECT_EQ(groups->holes[0].highMean, 5.5);
    EXPECT_EQ(groups->holes[0].difference, 1.5);
    EXPECT_EQ(groups->holes[1].difference, 4.5 - 3.5);
    EXPECT_EQ(groups->holes[2].difference, 0);
    EXPECT_EQ(groups->holes[0].rank, 1);
    EXPECT_EQ(groups->holes[1].rank, 2);
    EXPECT_EQ(groups->holes[2].rank, 3) << "equal differences in the order of the holes";
    EXPECT_EQ(groups->holes[17].rank, 18);
    // The card by need: the front nine's holes 1 and 2 take 1 and 3, the back nine's first
    // hole (all equal there) takes 2.
    EXPECT_EQ(groups->holes[0].index, 1);
    EXPECT_EQ(groups->holes[1].index, 3);
    EXPECT_EQ(groups->holes[9].index, 2);
    EXPECT_EQ(groups->holes[2].index, 5);
    // Strokes 4, 4, 4 and 6, 5: the low group has no spread, the high one 0.5 a card.
    EXPECT_DOUBLE_EQ(groups->holes[0].differenceError.value(), std::sqrt(0.5 / 2));

    const auto scratchUp = CompareHandicapGroups(pool, {0, 8}, {15, 20});
    EXPECT_EQ(scratchUp->lowCards, 2) << "a range from 0 leaves the plus handicap out";
    EXPECT_EQ(scratchUp->highCards, 2);
    EXPECT_EQ(scratchUp->holes[0].highMean, 7.5);

    RoundPool withoutHandicaps;
    withoutHandicaps.Add(RoundStrokes{4});
    EXPECT_FALSE(CompareHandicapGroups(withoutHandicaps, LowHandicaps, HighHandicaps));
}

// A field of mostly low handicaps: the plain average ranks hole 1 above hole 2, which the high
// handicaps find far harder; at the reference mix, a quarter to each band, the order turns
// over. The mix is fixed: a band short of rounds leaves no figure rather than another mix.
TEST(HandicapGroups, WeightTheRoundsToAReferenceMix) {
    std::array<double, HoleCount> pars{};
    pars.fill(4);
    const auto field = [&](int lastBand) {
        RoundPool pool;
        const std::array<std::pair<double, int>, 4> bands{
            {{5.0, 70}, {12.0, 20}, {22.0, 20}, {30.0, lastBand}}};
        for (std::size_t band = 0; band < bands.size(); ++band) {
            for (int r = 0; r < bands[band].second; ++r) {
                RoundStrokes strokes{};
                strokes.fill(4);
                strokes[0] = 5;
                strokes[1] = 4.0 + static_cast<double>(band);
                strokes[2] = band == 0 ? 4.0 + r % 2 : 4.0;
                pool.Add(strokes, bands[band].first);
            }
        }
        return pool;
    };
    const RoundPool pool = field(20);
    const CourseAnalysis plain = AnalyseRounds(pars, pool);
    EXPECT_GT(plain.holes[0].difficulty.value(), plain.holes[1].difficulty.value());
    const auto mixed = DifficultyAtReferenceMix(pool, pars);
    ASSERT_TRUE(mixed);
    ASSERT_TRUE(mixed->Complete());
    EXPECT_DOUBLE_EQ(mixed->value[0], 1.0);
    EXPECT_DOUBLE_EQ(mixed->value[1], 1.5) << "(4 + 5 + 6 + 7) / 4 - 4";
    // Only the first band scatters on hole 3: a quarter of its error.
    EXPECT_NEAR(mixed->standardError[2], std::sqrt(0.25 * 70 / 69) / std::sqrt(70.0) / 4, 1e-12);
    EXPECT_EQ(mixed->standardError[1], 0);
    const auto short19 = DifficultyAtReferenceMix(field(19), pars);
    ASSERT_TRUE(short19);
    EXPECT_EQ(short19->shortBands, std::vector<int>{3}) << "a band of 19 rounds is too few";
    RoundPool withoutHandicaps;
    withoutHandicaps.Add(RoundStrokes{4});
    EXPECT_FALSE(DifficultyAtReferenceMix(withoutHandicaps, pars));
}

TEST(HandicapGroups, KnowWomenAndTheLowestQuarter) {
    for (const char* female : {"F", " female ", "Women", "LADIES", "Damen", "w"}) {
        EXPECT_TRUE(IsFemale(female)) << female;
    }
    for (const char* other : {"M", "Men", "", "d", "Mixed"}) {
        EXPECT_FALSE(IsFemale(other)) << other;
    }
    // Eight players of mean handicaps 1 to 8 (two cards each, a stroke apart); a quarter of
    // them is two, whose highest mean is 2.
    RoundPool pool;
    for (std::uint32_t player = 1; player <= 8; ++player) {
        pool.Add(RoundStrokes{4}, player - 0.5, player);
        pool.Add(RoundStrokes{4}, player + 0.5, player);
    }
    const auto quarter = LowestQuarter(pool);
    ASSERT_TRUE(quarter);
    EXPECT_TRUE(quarter->AnyPlus());
    EXPECT_EQ(quarter->high, 2);
    EXPECT_FALSE(LowestQuarter(RoundPool{}));
}

// A group's rounds by one player are not independent: with 20 players or more the standard
// error of each group's mean takes the players as the units, as the hole figures do.
TEST(HandicapGroups, TakeEachGroupsPlayersAsTheUnits) {
    // `players` low players on handicap 5, who all play hole 1 in 4, and as many high
    // players on 25, half of whom play it in 6 every time and half in 4; 4 cards each.
    const auto pool = [](std::uint32_t players) {
        RoundPool rounds;
        for (std::uint32_t p = 1; p <= 2 * players; ++p) {
            const bool high = p > players;
            for (int r = 0; r < 4; ++r) {
                RoundStrokes strokes{};
                strokes.fill(4);
                strokes[0] = high && p % 2 == 0 ? 6 : 4;
                rounds.Add(strokes, high ? 25.0 : 5.0, p);
            }
        }
        return rounds;
    };
    const auto many = CompareHandicapGroups(pool(20), LowHandicaps, HighHandicaps);
    ASSERT_TRUE(many);
    EXPECT_EQ(many->lowPlayers, 20);
    EXPECT_EQ(many->highPlayers, 20);
    EXPECT_TRUE(many->highByPlayer);
    // Player sums 24 and 16 about 4 rounds at a mean of 5: sqrt(20/19 x 20 x 4²) over 80
    // rounds, where the rounds alone would give about half of it.
    EXPECT_DOUBLE_EQ(many->holes[0].differenceError.value(), std::sqrt(20.0 / 19 * 20 * 16) / 80);
    const auto few = CompareHandicapGroups(pool(19), LowHandicaps, HighHandicaps);
    ASSERT_TRUE(few);
    EXPECT_EQ(few->highPlayers, 19);
    EXPECT_FALSE(few->highByPlayer);
    EXPECT_LT(few->holes[0].differenceError.value(), 0.12) << "by rounds";
}

TEST(HandicapGroups, AHoleOneGroupNeverScoredHasNoRank) {
    RoundPool pool;
    RoundStrokes strokes{};
    strokes.fill(4);
    pool.Add(strokes, 4);
    strokes[5] = 0;
    pool.Add(strokes, 24);
    const auto groups = CompareHandicapGroups(pool, LowHandicaps, HighHandicaps);
    EXPECT_FALSE(groups->holes[5].difference);
    EXPECT_FALSE(groups->holes[5].rank);
    EXPECT_EQ(groups->holes[17].rank, 17);
}

} // namespace
} // namespace holecraft
