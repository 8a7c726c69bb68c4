#include "analysis/PoissonKernels.h"

#include "analysis/PoissonTally.h"

#include <algorithm>
#include <cmath>

namespace holecraft {

namespace {

// A 32-bit integer hash of low bias (two rounds of multiply and shift), so that every bit of
// the unit's number and of the key reaches every bit of the result.
inline std::uint32_t Mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352DU;
    x ^= x >> 15;
    x *= 0x846CA68BU;
    x ^= x >> 16;
    return x;
}

// The Poisson(1) distribution function at 0, 1, 2, ... in units of 2^-32: a uniform number
// at or above F(k) has a weight above k.
std::array<std::uint32_t, MostWeight> PoissonSteps() {
    std::array<std::uint32_t, MostWeight> steps{};
    double cumulative = 0;
    double p = std::exp(-1.0);
    for (int k = 0; k < MostWeight; ++k) {
        cumulative += p;
        p /= k + 1;
        steps[static_cast<std::size_t>(k)] =
            static_cast<std::uint32_t>(std::min(cumulative * 4294967296.0, 4294967295.0));
    }
    return steps;
}
const std::array<std::uint32_t, MostWeight> Steps = PoissonSteps();

inline std::uint32_t Uniform(std::uint32_t keyLow, std::uint32_t keyHigh, std::uint32_t unit) {
    return Mix(Mix(unit ^ keyLow) + keyHigh);
}

inline std::uint32_t WeightOf(std::uint32_t u) {
    std::uint32_t w = 0;
    for (const std::uint32_t step : Steps) {
        w += u >= step ? 1 : 0;
    }
    return w;
}

// The loops, written once and compiled for each instruction set by the functions below,
// into which they are inlined.

[[gnu::always_inline]] inline void WeighLoop(const Block& block, std::uint64_t key,
                                             ShortWeights& weights) {
    const auto keyLow = static_cast<std::uint32_t>(key);
    const auto keyHigh = static_cast<std::uint32_t>(key >> 32);
    for (std::size_t i = 0; i < block.size; ++i) {
        weights[i] = static_cast<std::int16_t>(WeightOf(Uniform(keyLow, keyHigh, block.units[i])));
    }
}

// In 16-bit numbers: each product of a weight and an entry is added to its neighbour's in
// 32 bits, where a block's sums stay: 1024 × 12 × 181² < 2^31. With AVX2 that is sixteen
// rounds a step, with the basic set (SSE2) eight.
[[gnu::always_inline]] inline void AddShortLoop(const Block& block, const ShortWeights& weights,
                                                HoleSums& sums) {
    const std::size_t n = block.size;
    const auto* strokes = reinterpret_cast<const std::int16_t*>(block.strokes.data());
    const auto* squares = reinterpret_cast<const std::int16_t*>(block.squares.data());
    const auto* counted = reinterpret_cast<const std::int16_t*>(block.counted.data());
    for (std::size_t h = 0; h < HoleCount; ++h) {
        std::int32_t count = 0;
        std::int32_t sum = 0;
        std::int32_t square = 0;
        const std::size_t row = h * BlockRounds;
        for (std::size_t i = 0; i < n; ++i) {
            const std::int32_t w = weights[i];
            count += w * counted[row + i];
            sum += w * strokes[row + i];
            square += w * squares[row + i];
        }
        sums[h][0] += static_cast<std::uint64_t>(count);
        sums[h][1] += static_cast<std::uint64_t>(sum);
        sums[h][2] += static_cast<std::uint64_t>(square);
    }
}

// Any weights: the products fit 32 bits (a weight below 2^16 times a square below 2^16), the
// sums are kept in 64. With AVX2 that is four rounds of a hole a step, with SSE2 two.
[[gnu::always_inline]] inline void AddLoop(const Block& block, const Weights& weights,
                                           HoleSums& sums) {
    const std::size_t n = block.size;
    for (std::size_t h = 0; h < HoleCount; ++h) {
        std::uint64_t count = 0;
        std::uint64_t sum = 0;
        std::uint64_t squares = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t w = weights[i];
            // Products of 32 bits, which the vector units take four or two at a time.
            count += static_cast<std::uint32_t>(w * block.counted[h][i]);
            sum += static_cast<std::uint32_t>(w * block.strokes[h][i]);
            squares += static_cast<std::uint32_t>(w * block.squares[h][i]);
        }
        sums[h][0] += count;
        sums[h][1] += sum;
        sums[h][2] += squares;
    }
}

[[gnu::always_inline]] inline void WeighPlayersLoop(const PlayerBlock& block, std::uint64_t key,
                                                    ShortWeights& weights) {
    const auto keyLow = static_cast<std::uint32_t>(key);
    const auto keyHigh = static_cast<std::uint32_t>(key >> 32);
    for (std::size_t i = 0; i < block.size; ++i) {
        const auto player = static_cast<std::uint32_t>(block.first + i);
        weights[i] = static_cast<std::int16_t>(WeightOf(Uniform(keyLow, keyHigh, player)));
    }
}

// Each product of a weight and a figure fits 32 bits, as the block is made; they are summed
// in 64. With AVX2 that is eight players a step.
[[gnu::always_inline]] inline void AddPlayersLoop(const PlayerBlock& block,
                                                  const ShortWeights& weights, FigureSums& sums) {
    std::array<std::uint32_t, BlockRounds> w;
    for (std::size_t i = 0; i < block.size; ++i) {
        w[i] = static_cast<std::uint32_t>(weights[i]);
    }
    for (std::size_t f = 0; f < PlayerFigures; ++f) {
        const std::uint32_t* column = block.columns[f].data();
        std::uint64_t total = 0;
        for (std::size_t i = 0; i < block.size; ++i) {
            total += static_cast<std::uint32_t>(w[i] * column[i]);
        }
        sums[f] += total;
    }
}

void WeighBasic(const Block& block, std::uint64_t key, ShortWeights& weights) {
    WeighLoop(block, key, weights);
}
void AddShortBasic(const Block& block, const ShortWeights& weights, HoleSums& sums) {
    AddShortLoop(block, weights, sums);
}
void AddBasic(const Block& block, const Weights& weights, HoleSums& sums) {
    AddLoop(block, weights, sums);
}
void WeighPlayersBasic(const PlayerBlock& block, std::uint64_t key, ShortWeights& weights) {
    WeighPlayersLoop(block, key, weights);
}
void AddPlayersBasic(const PlayerBlock& block, const ShortWeights& weights, FigureSums& sums) {
    AddPlayersLoop(block, weights, sums);
}

__attribute__((target("avx2"))) void WeighAvx2(const Block& block, std::uint64_t key,
                                               ShortWeights& weights) {
    WeighLoop(block, key, weights);
}
__attribute__((target("avx2"))) void AddShortAvx2(const Block& block, const ShortWeights& weights,
                                                  HoleSums& sums) {
    AddShortLoop(block, weights, sums);
}
__attribute__((target("avx2"))) void AddAvx2(const Block& block, const Weights& weights,
                                             HoleSums& sums) {
    AddLoop(block, weights, sums);
}
__attribute__((target("avx2"))) void WeighPlayersAvx2(const PlayerBlock& block, std::uint64_t key,
                                                      ShortWeights& weights) {
    WeighPlayersLoop(block, key, weights);
}
__attribute__((target("avx2"))) void AddPlayersAvx2(const PlayerBlock& block,
                                                    const ShortWeights& weights, FigureSums& sums) {
    AddPlayersLoop(block, weights, sums);
}

// The reference: a round at a time, every sum in 64 bits, and no 16-bit arithmetic to go
// wrong; GCC is told to keep it out of vector lanes too (clang has no such attribute).
#if defined(__clang__)
#define HOLECRAFT_SCALAR
#else
#define HOLECRAFT_SCALAR __attribute__((optimize("no-tree-vectorize")))
#endif

HOLECRAFT_SCALAR void WeighScalar(const Block& block, std::uint64_t key, ShortWeights& weights) {
    for (std::size_t i = 0; i < block.size; ++i) {
        weights[i] = static_cast<std::int16_t>(PoissonWeight(key, block.units[i]));
    }
}

HOLECRAFT_SCALAR void AddScalarOf(const Block& block, std::uint64_t weight, std::size_t i,
                                  HoleSums& sums) {
    for (std::size_t h = 0; h < HoleCount; ++h) {
        sums[h][0] += weight * block.counted[h][i];
        sums[h][1] += weight * block.strokes[h][i];
        sums[h][2] += weight * block.squares[h][i];
    }
}

HOLECRAFT_SCALAR void WeighPlayersScalar(const PlayerBlock& block, std::uint64_t key,
                                         ShortWeights& weights) {
    for (std::size_t i = 0; i < block.size; ++i) {
        weights[i] = static_cast<std::int16_t>(
            PoissonWeight(key, static_cast<std::uint32_t>(block.first + i)));
    }
}

HOLECRAFT_SCALAR void AddPlayersScalar(const PlayerBlock& block, const ShortWeights& weights,
                                       FigureSums& sums) {
    for (std::size_t i = 0; i < block.size; ++i) {
        for (std::size_t f = 0; f < PlayerFigures; ++f) {
            sums[f] += static_cast<std::uint64_t>(weights[i]) * block.columns[f][i];
        }
    }
}

HOLECRAFT_SCALAR void AddShortScalar(const Block& block, const ShortWeights& weights,
                                     HoleSums& sums) {
    for (std::size_t i = 0; i < block.size; ++i) {
        AddScalarOf(block, static_cast<std::uint64_t>(weights[i]), i, sums);
    }
}

HOLECRAFT_SCALAR void AddScalar(const Block& block, const Weights& weights, HoleSums& sums) {
    for (std::size_t i = 0; i < block.size; ++i) {
        AddScalarOf(block, weights[i], i, sums);
    }
}

#undef HOLECRAFT_SCALAR

} // namespace

std::uint32_t PoissonWeight(std::uint64_t key, std::uint32_t unit) {
    return WeightOf(
        Uniform(static_cast<std::uint32_t>(key), static_cast<std::uint32_t>(key >> 32), unit));
}

std::vector<PoissonKernels> KernelsOfThisMachine() {
    std::vector<PoissonKernels> kernels = {
        {"scalar", WeighScalar, AddShortScalar, AddScalar, WeighPlayersScalar, AddPlayersScalar},
        {"basic", WeighBasic, AddShortBasic, AddBasic, WeighPlayersBasic, AddPlayersBasic},
    };
    if (__builtin_cpu_supports("avx2")) {
        kernels.push_back(
            {"avx2", WeighAvx2, AddShortAvx2, AddAvx2, WeighPlayersAvx2, AddPlayersAvx2});
    }
    return kernels;
}

const PoissonKernels& ChosenKernels() {
    static const PoissonKernels chosen = KernelsOfThisMachine().back();
    return chosen;
}

} // namespace holecraft
