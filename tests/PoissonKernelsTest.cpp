// Every kernel of resampling this machine runs gives the scalar reference's sums, on blocks
// at the edges of what each takes: strokes up to 181 and weights up to 12 in 16 bits, and
// strokes above 181 and weights above 12 in 32 and 64.
#include "analysis/PoissonKernels.h"
#include "analysis/PoissonTally.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace holecraft {
namespace {

// Compares each kernel the machine offers with the first one, the scalar, on the same random
// blocks, and then two ways to tally resamples. RandomBlock builds a block whose squares, counted
// flags and mostStrokes follow from its strokes; the scalar kernel weighs and adds that block, and
// the arrays of the others must equal its own. The second test fills a RoundPool, has
// SumsOfPlayers condense it, and runs TallyResamples over both with the same weights. The
// generators start from constant seeds, so a failure comes back on the next run.
std::unique_ptr<Block> RandomBlock(std::mt19937& random, std::size_t size, int mostStrokes) {
    auto block = std::make_unique<Block>();
    block->size = size;
    std::uniform_int_distribution<int> strokes(0, mostStrokes);
    for (std::size_t h = 0; h < HoleCount; ++h) {
        for (std::size_t i = 0; i < size; ++i) {
            const auto v = static_cast<std::uint16_t>(strokes(random));
            block->strokes[h][i] = v;
            // The product is an int cut back to 16 bits. A stroke of 255 gives 65,025, which fits;
            // 256 would give 65,536 and be stored as 0, so mostStrokes must stay at 255 or below.
            block->squares[h][i] = static_cast<std::uint16_t>(v * v);
            block->counted[h][i] = v != 0 ? 1 : 0;
            block->mostStrokes = std::max(block->mostStrokes, v);
        }
    }
    for (std::size_t i = 0; i < size; ++i) {
        block->units[i] = static_cast<std::uint32_t>(random());
    }
    return block;
}

TEST(PoissonKernels, EveryKernelGivesTheReferencesSums) {
    const std::vector<PoissonKernels> kernels = KernelsOfThisMachine();
    // With the scalar kernel alone the loops below would compare it with itself and prove nothing.
    ASSERT_GE(kernels.size(), 2U);
    ASSERT_STREQ(kernels.front().name, "scalar");
    const PoissonKernels& reference = kernels.front();
    std::mt19937 random(7);
    const struct {
        const char* what;
        std::size_t rounds;
        int mostStrokes;
        std::uint32_t mostWeight;
    } cases[] = {
        {"a full block at the 16-bit limits", BlockRounds, ShortStrokes, MostWeight},
        {"a part block", 37, ShortStrokes, MostWeight},
        {"strokes above 181", BlockRounds, 255, MostWeight},
        {"weights above 12", BlockRounds, ShortStrokes, 65'535},
        {"both", 1000, 255, 65'535},
    };
    for (const auto& c : cases) {
        const auto block = RandomBlock(random, c.rounds, c.mostStrokes);
        std::uniform_int_distribution<std::uint32_t> weight(0, c.mostWeight);
        Weights wide{};
        for (std::size_t i = 0; i < c.rounds; ++i) {
            wide[i] = weight(random);
        }
        ShortWeights poisson{};
        // The reference is first held to PoissonWeight, round by round with the same key, so that
        // the others are not measured against a wrong reference.
        reference.weigh(*block, 0x1234'5678'9ABC'DEF0ULL, poisson);
        for (std::size_t i = 0; i < c.rounds; ++i) {
            ASSERT_EQ(static_cast<std::uint32_t>(poisson[i]),
                      PoissonWeight(0x1234'5678'9ABC'DEF0ULL, block->units[i]));
        }
        HoleSums shortSums{};
        HoleSums wideSums{};
        // For a block with strokes above ShortStrokes this result goes unused: the loop below asks
        // for addShort only up to that limit, while add is compared on all the blocks.
        reference.addShort(*block, poisson, shortSums);
        reference.add(*block, wide, wideSums);
        for (const PoissonKernels& kernel : kernels) {
            SCOPED_TRACE(std::string(kernel.name) + ", " + c.what);
            ShortWeights weighed{};
            kernel.weigh(*block, 0x1234'5678'9ABC'DEF0ULL, weighed);
            // Whole arrays are compared, so in the part block of 37 rounds the places after the
            // last round must agree as well.
            EXPECT_EQ(weighed, poisson);
            if (block->mostStrokes <= ShortStrokes) {
                HoleSums sums{};
                kernel.addShort(*block, poisson, sums);
                EXPECT_EQ(sums, shortSums);
            }
            HoleSums sums{};
            kernel.add(*block, wide, sums);
            EXPECT_EQ(sums, wideSums);
        }
    }
    // A block of players, full and in part, its figures at the 32-bit limit of the products.
    for (const std::size_t size : {BlockRounds, std::size_t{300}}) {
        auto players = std::make_unique<PlayerBlock>();
        players->first = 7'001;
        players->size = size;
        // Keeps weight times figure within 32 bits: for a weight of 12 the largest figure is
        // 357,913,941, and the product 4,294,967,292 is just under the limit of 4,294,967,295.
        std::uniform_int_distribution<std::uint32_t> figure(0, UINT32_MAX / MostWeight);
        for (auto& column : players->columns) {
            for (std::size_t i = 0; i < size; ++i) {
                column[i] = figure(random);
            }
        }
        ShortWeights poisson{};
        reference.weighPlayers(*players, 99, poisson);
        // A player's weight hangs on his number, not on his place in the block: place 5 of a block
        // that begins at 7,001 is player 7,006.
        ASSERT_EQ(static_cast<std::uint32_t>(poisson[5]), PoissonWeight(99, 7'006));
        FigureSums expected{};
        reference.addPlayers(*players, poisson, expected);
        for (const PoissonKernels& kernel : kernels) {
            SCOPED_TRACE(std::string(kernel.name) + ", players " + std::to_string(size));
            ShortWeights weighed{};
            kernel.weighPlayers(*players, 99, weighed);
            EXPECT_EQ(weighed, poisson);
            FigureSums sums{};
            kernel.addPlayers(*players, poisson, sums);
            EXPECT_EQ(sums, expected);
        }
    }
}

// Drawing whole players, a resample adds up each player's sums once: the tallies must be
// those of adding up every round of the players drawn, by drawn counts and by Poisson weights.
// Players of one block and of two, where the sums are taken a block of players at a time.
TEST(PoissonTally, ThePlayersSumsGiveTheTalliesOfTheirRounds) {
    for (const std::uint32_t players : {40U, 1'100U}) {
        SCOPED_TRACE(players);
        RoundPool pool;
        std::mt19937 random(3);
        for (std::uint32_t r = 0; r < players * 30; ++r) {
            RoundStrokes strokes{};
            for (double& stroke : strokes) {
                stroke = static_cast<double>(random() % 9); // 0 is a hole without a score
            }
            // Hole 1 gets a score in every round, so no round enters the pool wholly without
            // strokes.
            strokes[0] = 3;
            pool.Add(strokes, std::nullopt, static_cast<std::uint32_t>(random() % players + 1));
        }
        const auto sums = SumsOfPlayers(pool, players);
        ASSERT_TRUE(sums);
        EXPECT_EQ(sums->blocks.size(), players / BlockRounds + 1);
        ResampleWeights drawn;
        for (int k = 0; k < 5; ++k) {
            // Players are numbered from 1, so place 0 stays unused. As many draws are made as
            // there are players, with repeats, so the counts of one resample add up to the number
            // of players.
            std::vector<std::uint32_t>& times = drawn.drawn.emplace_back(players + 1, 0);
            for (std::uint32_t i = 0; i < players; ++i) {
                ++times[random() % players + 1];
            }
        }
        ResampleWeights poisson{.keys = {ResampleKey(1, 0), ResampleKey(1, 1), ResampleKey(9, 4)}};
        for (const ResampleWeights* weights : {&drawn, &poisson}) {
            const auto byRounds = TallyResamples(pool, true, *weights);
            const auto bySums = TallyResamples(*sums, *weights);
            ASSERT_EQ(byRounds.size(), bySums.size());
            for (std::size_t k = 0; k < byRounds.size(); ++k) {
                for (std::size_t h = 0; h < HoleCount; ++h) {
                    EXPECT_EQ(bySums[k][h].count, byRounds[k][h].count) << k << ", hole " << h + 1;
                    EXPECT_EQ(bySums[k][h].sum, byRounds[k][h].sum) << k << ", hole " << h + 1;
                    EXPECT_EQ(bySums[k][h].squares, byRounds[k][h].squares)
                        << k << ", hole " << h + 1;
                }
            }
        }
        RoundPool aside = pool;
        aside.Add(RoundStrokes{4.5}, std::nullopt, 1);
        EXPECT_FALSE(SumsOfPlayers(aside, players)) << "a stroke kept aside is summed in order";
        // The pool holds 30 rounds a player; spread over 100 times the players that is 0.3 each,
        // and SumsOfPlayers gives no sums.
        EXPECT_FALSE(SumsOfPlayers(pool, 100 * players))
            << "too few rounds a player to be worth it";
    }
}

} // namespace
} // namespace holecraft
