#include "rounds/RoundPool.h"
#include "analysis/HoleTally.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace holecraft {
namespace {

// A round whose strokes tell its number: whole strokes for most, one kept aside for some.
RoundStrokes RoundNumbered(std::size_t r) {
    RoundStrokes strokes{};
    strokes[0] = static_cast<double>(r % 200 + 1);
    strokes[1] = r % 3 == 0 ? 4.5 : 4;
    strokes[17] = r % 5 == 0 ? 1000.0 + static_cast<double>(r) : 0;
    return strokes;
}

TEST(RoundPool, KeepsEveryStrokeExactlyAcrossBlocksAndTruncation) {
    RoundPool pool;
    constexpr std::size_t Rounds = 40'000; // more than two blocks
    for (std::size_t r = 0; r < Rounds; ++r) {
        ASSERT_TRUE(
            pool.Add(RoundNumbered(r), r % 2 == 0 ? std::optional<double>(r % 36) : std::nullopt)
                .Added());
    }
    EXPECT_EQ(pool.Add(RoundStrokes{}, 5.0).kind, PoolAdd::Kind::NoStroke)
        << "a round without a counted stroke";
    EXPECT_EQ(pool.Add(RoundStrokes{0, -3}).kind, PoolAdd::Kind::NoStroke);
    for (const std::size_t keep :
         {Rounds, std::size_t{20'000}, std::size_t{16'384}, std::size_t{1}}) {
        SCOPED_TRACE(keep);
        pool.Truncate(keep);
        ASSERT_EQ(pool.Size(), keep);
        for (const std::size_t r : {std::size_t{0}, keep / 2, keep - 1}) {
            EXPECT_EQ(pool.Strokes(r), RoundNumbered(r));
            EXPECT_EQ(pool.Handicap(r), r % 2 == 0 ? std::optional<double>(r % 36) : std::nullopt);
        }
    }
    EXPECT_TRUE(pool.AnyHandicap());
    EXPECT_TRUE(pool.AnyAside());
    pool.Add(RoundNumbered(7));
    EXPECT_EQ(pool.Strokes(1), RoundNumbered(7)) << "nothing left over from the rounds forgotten";
    pool.Truncate(0);
    EXPECT_FALSE(pool.AnyHandicap());
    EXPECT_FALSE(pool.AnyAside());
}

// Dropping rounds moves the later ones down across blocks with their strokes kept aside,
// handicaps and players, as if the rounds dropped had never been added.
TEST(RoundPool, DropsRoundsAsIfTheyHadNeverBeenAdded) {
    constexpr std::size_t Rounds = 40'000;
    const auto handicap = [](std::size_t r) {
        return r % 2 == 0 ? std::optional<double>(r % 36) : std::nullopt;
    };
    const auto player = [](std::size_t r) {
        return r < 20'000 ? 0 : static_cast<std::uint32_t>(r % 90 + 1);
    };
    // Pick-ups from the second block on, where the first has none to be sized for.
    const auto pickUps = [](std::size_t r) {
        return r > 17'000 && r % 7 == 0 ? static_cast<PickUps>(r % 5 + 1) << 9 : PickUps{0};
    };
    const std::vector<std::size_t> dropped{3, 4, 16'383, 16'384, 20'000, 39'999};
    RoundPool pool;
    RoundPool expected;
    for (std::size_t r = 0; r < Rounds; ++r) {
        pool.Add(RoundNumbered(r), handicap(r), player(r), std::nullopt, pickUps(r));
        if (!std::binary_search(dropped.begin(), dropped.end(), r)) {
            expected.Add(RoundNumbered(r), handicap(r), player(r), std::nullopt, pickUps(r));
        }
    }
    pool.Drop(dropped);
    ASSERT_EQ(pool.Size(), expected.Size());
    for (std::size_t r = 0; r < pool.Size(); ++r) {
        ASSERT_EQ(pool.Strokes(r), expected.Strokes(r)) << r;
        ASSERT_EQ(pool.Handicap(r), expected.Handicap(r)) << r;
        ASSERT_EQ(pool.Player(r), expected.Player(r)) << r;
        ASSERT_EQ(pool.PickedUp(r), expected.PickedUp(r)) << r;
    }
    EXPECT_EQ(pool.EveryPlayer(), expected.EveryPlayer());
    EXPECT_EQ(pool.MostPlayer(), 90U);
    EXPECT_TRUE(pool.AnyPickUp());
    pool.Truncate(20'000);
    expected.Truncate(20'000);
    pool.Add(RoundNumbered(9), 3.0, 7);
    expected.Add(RoundNumbered(9), 3.0, 7);
    EXPECT_EQ(pool.Strokes(20'000), expected.Strokes(20'000));
    EXPECT_EQ(pool.Player(20'000), 7U);
    EXPECT_EQ(pool.PickedUp(20'000), 0U);
    pool.Truncate(16'990); // the first with a pick-up, 17'003, stood at 16'999
    EXPECT_FALSE(pool.AnyPickUp());
    EXPECT_EQ(pool.MostPlayer(), 0U) << "no round left names a player";
}

// Parts of a pool made apart join as if every round had been added to one pool: by moving
// whole blocks after a pool of whole blocks, round by round after any other.
TEST(RoundPool, JoinsPartsAsIfEveryRoundWereAddedToOne) {
    const auto player = [](std::size_t r) { return static_cast<std::uint32_t>(r % 4); };
    const auto day = [](std::size_t r) {
        return r % 3 == 0 ? std::optional<std::int32_t>(static_cast<std::int32_t>(r))
                          : std::nullopt;
    };
    const auto pickUps = [](std::size_t r) { return r % 11 == 0 ? PickUps{1} << 5 : PickUps{0}; };
    constexpr std::size_t Rounds = 3 * RoundPool::BlockRounds + 500;
    for (const std::size_t cut : {2 * RoundPool::BlockRounds, std::size_t{700}}) {
        SCOPED_TRACE(cut);
        RoundPool whole;
        RoundPool first;
        RoundPool later;
        for (std::size_t r = 0; r < Rounds; ++r) {
            const RoundStrokes strokes = RoundNumbered(r);
            const auto handicap = r % 2 == 0 ? std::optional<double>(r % 36) : std::nullopt;
            whole.Add(strokes, handicap, player(r), day(r), pickUps(r));
            (r < cut ? first : later).Add(strokes, handicap, player(r), day(r), pickUps(r));
        }
        ASSERT_TRUE(first.Join(later));
        EXPECT_TRUE(later.Empty());
        ASSERT_EQ(first.Size(), whole.Size());
        for (std::size_t r = 0; r < whole.Size(); ++r) {
            ASSERT_EQ(first.Strokes(r), whole.Strokes(r)) << r;
            ASSERT_EQ(first.Handicap(r), whole.Handicap(r)) << r;
            ASSERT_EQ(first.Player(r), whole.Player(r)) << r;
            ASSERT_EQ(first.DayOf(r), whole.DayOf(r)) << r;
            ASSERT_EQ(first.PickedUp(r), whole.PickedUp(r)) << r;
        }
        EXPECT_EQ(first.EveryPlayer(), whole.EveryPlayer());
        EXPECT_EQ(first.MostPlayer(), 3U);
        EXPECT_EQ(first.AnyDay(), whole.AnyDay());
        // Rounds added after the join follow on as in the pool of them all.
        first.Add(RoundNumbered(5), 1.0, 2);
        whole.Add(RoundNumbered(5), 1.0, 2);
        EXPECT_EQ(first.Strokes(Rounds), whole.Strokes(Rounds));
        first.Truncate(cut + 1);
        whole.Truncate(cut + 1);
        EXPECT_EQ(first.Strokes(cut), whole.Strokes(cut));
    }
    RoundPool small(2);
    small.Add(RoundNumbered(1));
    RoundPool two;
    two.Add(RoundNumbered(2));
    two.Add(RoundNumbered(3));
    EXPECT_FALSE(small.Join(two)) << "past the limit";
    EXPECT_EQ(small.Size(), 1U);
    EXPECT_EQ(two.Size(), 2U);
}

TEST(RoundPool, RefusesRoundsPastItsLimitAndSumsThatWouldNotBeFinite) {
    RoundPool pool(2);
    EXPECT_TRUE(pool.Add(RoundStrokes{1.7e308}).Added());
    const PoolAdd hole = pool.Add(RoundStrokes{1.7e308});
    EXPECT_EQ(hole.kind, PoolAdd::Kind::TooLarge) << "hole 1's sum would overflow";
    EXPECT_EQ(hole.hole, 1);
    const PoolAdd card = pool.Add(RoundStrokes{0, 1e308, 4, 1e308});
    EXPECT_EQ(card.kind, PoolAdd::Kind::TooLarge) << "the card's total would overflow";
    EXPECT_EQ(card.hole, 4);
    EXPECT_EQ(pool.Size(), 1U) << "nothing of a refused round is kept";
    EXPECT_TRUE(pool.Add(RoundStrokes{4}).Added());
    EXPECT_EQ(pool.Add(RoundStrokes{4}).kind, PoolAdd::Kind::Full);
    pool.Truncate(0);
    EXPECT_TRUE(pool.Add(RoundStrokes{1.7e308}).Added())
        << "a forgotten round's strokes are not summed";
}

// A federation's season holds tens of millions of rounds: n Σv² - (Σv)² then passes 64 bits
// where the strokes spread widely, and the spread must still be the exact one, rounded once.
TEST(HoleTally, KeepsTheSpreadOfTensOfMillionsOfRoundsExact) {
    struct Case {
        std::uint64_t fewer, low; // `low` rounds of `fewer` strokes
        std::uint64_t more, high; // and `high` rounds of `more`
    };
    for (const Case c : {Case{1, 50'000'000, 254, 50'000'000}, Case{4, 15'000'000, 5, 15'000'000},
                         Case{2, 900'000'000, 250, 99'999'999}, Case{4, 1, 5, 2}}) {
        HoleTally tally;
        tally.AddWhole(c.fewer, c.low);
        tally.AddWhole(c.more, c.high);
        const auto low = static_cast<double>(c.low);
        const auto high = static_cast<double>(c.high);
        const auto apart = static_cast<double>(c.more - c.fewer);
        const double n = low + high;
        // Two values: the variance is low × high × apart² / (n (n - 1)).
        const TallyFigures figures = FiguresOfTally(tally);
        ASSERT_TRUE(figures.standardDeviation);
        EXPECT_DOUBLE_EQ(*figures.standardDeviation, apart * std::sqrt(low * high / (n * (n - 1))))
            << c.low << " rounds of " << c.fewer << ", " << c.high << " of " << c.more;
        EXPECT_DOUBLE_EQ(*figures.mean, static_cast<double>(c.fewer) + apart * high / n);
    }
}

} // namespace
} // namespace holecraft
