#include "analysis/PoissonTally.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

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
// at or above F(k) has a weight above k. Past 12 the chance is below 2^-32.
constexpr int MostWeight = 12;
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

// Rounds of a block, a hole at a time, so that a resample's sums run over neighbouring
// bytes: the strokes, their squares and whether there are any, of each hole.
constexpr std::size_t BlockRounds = 1024;
struct Block {
    std::size_t size = 0;
    std::array<std::array<std::uint16_t, BlockRounds>, HoleCount> strokes{};
    std::array<std::array<std::uint16_t, BlockRounds>, HoleCount> squares{};
    std::array<std::array<std::uint16_t, BlockRounds>, HoleCount> counted{};
    std::array<std::uint32_t, BlockRounds> units{};
    std::vector<std::size_t> aside; // rounds with strokes kept aside, added one by one
    std::uint16_t mostStrokes = 0;
};

// Strokes up to this have squares that a signed 16-bit number holds.
constexpr std::uint16_t ShortStrokes = 181;

void FillBlock(const RoundPool& pool, bool byPlayer, std::size_t first, Block& block) {
    block.size = std::min(BlockRounds, pool.Size() - first);
    block.aside.clear();
    for (std::size_t i = 0; i < block.size; ++i) {
        const std::size_t round = first + i;
        const std::uint8_t* bytes = pool.Bytes(round);
        const bool aside = pool.AnyAside() && pool.HasAside(round);
        if (aside) {
            block.aside.push_back(i);
        }
        for (std::size_t h = 0; h < HoleCount; ++h) {
            const std::uint16_t v = aside ? 0 : bytes[h];
            block.strokes[h][i] = v;
            block.squares[h][i] = static_cast<std::uint16_t>(v * v);
            block.counted[h][i] = v != 0 ? 1 : 0;
        }
        block.units[i] = byPlayer ? pool.Player(round) : static_cast<std::uint32_t>(round);
    }
    block.mostStrokes = 0;
    for (std::size_t h = 0; h < HoleCount; ++h) {
        for (std::size_t i = 0; i < block.size; ++i) {
            block.mostStrokes = std::max(block.mostStrokes, block.strokes[h][i]);
        }
    }
}

// The same in 16-bit numbers, where the weights are at most MostWeight and the strokes at
// most ShortStrokes: sixteen rounds a step, each product of a weight and an entry added to
// its neighbour's in 32 bits, where a block's sums stay: 1024 × 12 × 181² < 2^31.
__attribute__((target_clones("avx2", "default"))) void
AddShortBlock(const Block& block, const std::array<std::int16_t, BlockRounds>& weights,
              std::array<std::array<std::uint64_t, 3>, HoleCount>& sums) {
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

// One resample's sums over a block, given each round's weight. Built for the processors with
// wider vectors too, which do eight rounds of a hole in one step where the basic set does
// four. The products fit 32 bits (a weight below 2^16 times a square below 2^16); the sums
// are kept in 64.
__attribute__((target_clones("avx2", "default"))) void
AddBlock(const Block& block, const std::array<std::uint32_t, BlockRounds>& weights,
         std::array<std::array<std::uint64_t, 3>, HoleCount>& sums) {
    const std::size_t n = block.size;
    for (std::size_t h = 0; h < HoleCount; ++h) {
        std::uint64_t count = 0;
        std::uint64_t sum = 0;
        std::uint64_t squares = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t w = weights[i];
            count += w * block.counted[h][i];
            sum += w * block.strokes[h][i];
            squares += w * block.squares[h][i];
        }
        sums[h][0] += count;
        sums[h][1] += sum;
        sums[h][2] += squares;
    }
}

__attribute__((target_clones("avx2", "default"))) void
PoissonWeights(const Block& block, std::uint64_t key,
               std::array<std::int16_t, BlockRounds>& weights) {
    const auto keyLow = static_cast<std::uint32_t>(key);
    const auto keyHigh = static_cast<std::uint32_t>(key >> 32);
    for (std::size_t i = 0; i < block.size; ++i) {
        weights[i] = static_cast<std::int16_t>(WeightOf(Uniform(keyLow, keyHigh, block.units[i])));
    }
}

} // namespace

std::uint64_t ResampleKey(std::uint64_t seed, int k) {
    // splitmix64 of the seed and the resample's number.
    std::uint64_t x = seed + 0x9E3779B97F4A7C15ULL * (static_cast<std::uint64_t>(k) + 1);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

std::uint32_t PoissonWeight(std::uint64_t key, std::uint32_t unit) {
    return WeightOf(
        Uniform(static_cast<std::uint32_t>(key), static_cast<std::uint32_t>(key >> 32), unit));
}

std::vector<CourseTally> TallyResamples(const RoundPool& pool, bool byPlayer,
                                        const ResampleWeights& weights) {
    const std::size_t resamples =
        weights.drawn.empty() ? weights.keys.size() : weights.drawn.size();
    std::vector<std::array<std::array<std::uint64_t, 3>, HoleCount>> sums(resamples);
    std::vector<CourseTally> tallies(resamples);
    auto block = std::make_unique<Block>();
    std::array<std::uint32_t, BlockRounds> w{};
    std::array<std::int16_t, BlockRounds> shortWeights{};
    for (std::size_t first = 0; first < pool.Size(); first += BlockRounds) {
        FillBlock(pool, byPlayer, first, *block);
        for (std::size_t k = 0; k < resamples; ++k) {
            // Poisson weights are at most MostWeight; drawn ones are looked at.
            bool small = weights.drawn.empty();
            if (small) {
                PoissonWeights(*block, weights.keys[k], shortWeights);
            } else {
                const std::vector<std::uint32_t>& drawn = weights.drawn[k];
                std::uint32_t heaviest = 0;
                for (std::size_t i = 0; i < block->size; ++i) {
                    w[i] = drawn[block->units[i]];
                    heaviest = std::max(heaviest, w[i]);
                    shortWeights[i] = static_cast<std::int16_t>(w[i]);
                }
                small = heaviest <= MostWeight;
            }
            if (small && block->mostStrokes <= ShortStrokes) {
                AddShortBlock(*block, shortWeights, sums[k]);
            } else {
                if (weights.drawn.empty()) {
                    for (std::size_t i = 0; i < block->size; ++i) {
                        w[i] = static_cast<std::uint32_t>(shortWeights[i]);
                    }
                }
                AddBlock(*block, w, sums[k]);
            }
            for (const std::size_t i : block->aside) {
                const std::uint32_t weight =
                    weights.drawn.empty() ? static_cast<std::uint32_t>(shortWeights[i]) : w[i];
                if (weight > 0) {
                    AddRound(tallies[k], pool, first + i, weight);
                }
            }
        }
    }
    for (std::size_t k = 0; k < resamples; ++k) {
        for (std::size_t h = 0; h < HoleCount; ++h) {
            tallies[k][h].count += sums[k][h][0];
            tallies[k][h].sum += sums[k][h][1];
            tallies[k][h].squares += sums[k][h][2];
        }
    }
    return tallies;
}

} // namespace holecraft
