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

std::unique_ptr<Block> RandomBlock(std::mt19937& random, std::size_t size, int mostStrokes) {
    auto block = std::make_unique<Block>();
    block->size = size;
    std::uniform_int_distribution<int> strokes(0, mostStrokes);
    for (std::size_t h = 0; h < HoleCount; ++h) {
        for (std::size_t i = 0; i < size; ++i) {
            const auto v = static_cast<std::uint16_t>(strokes(random));
            block->strokes[h][i] = v;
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
        reference.weigh(*block, 0x1234'5678'9ABC'DEF0ULL, poisson);
        for (std::size_t i = 0; i < c.rounds; ++i) {
            ASSERT_EQ(static_cast<std::uint32_t>(poisson[i]),
                      PoissonWeight(0x1234'5678'9ABC'DEF0ULL, block->units[i]));
        }
        HoleSums shortSums{};
        HoleSums wideSums{};
        reference.addShort(*block, poisson, shortSums);
        reference.add(*block, wide, wideSums);
        for (const PoissonKernels& kernel : kernels) {
            SCOPED_TRACE(std::string(kernel.name) + ", " + c.what);
            ShortWeights weighed{};
            kernel.weigh(*block, 0x1234'5678'9ABC'DEF0ULL, weighed);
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
}

} // namespace
} // namespace holecraft
