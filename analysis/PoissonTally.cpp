#include "analysis/PoissonTally.h"

#include "analysis/PoissonKernels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace holecraft {

namespace {

void FillBlock(const RoundPool& pool, bool byPlayer, std::size_t first, Block& block) {
    block.size = std::min(BlockRounds, pool.Size() - first);
    block.aside.clear();
    // The block's rounds, a row of bytes each, and which keep a stroke aside (their bytes
    // count as none here: they are added apart).
    std::array<const std::uint8_t*, BlockRounds> rows{};
    std::array<bool, BlockRounds> aside{};
    for (std::size_t i = 0; i < block.size; ++i) {
        const std::size_t round = first + i;
        rows[i] = pool.Bytes(round);
        aside[i] = pool.AnyAside() && pool.HasAside(round);
        if (aside[i]) {
            block.aside.push_back(i);
        }
        block.units[i] = byPlayer ? pool.Player(round) : static_cast<std::uint32_t>(round);
    }
    // A hole at a time, so that each of the block's rows of a hole is written in order.
    block.mostStrokes = 0;
    for (std::size_t h = 0; h < HoleCount; ++h) {
        std::uint16_t most = 0;
        for (std::size_t i = 0; i < block.size; ++i) {
            const std::uint16_t v = aside[i] ? 0 : rows[i][h];
            block.strokes[h][i] = v;
            block.squares[h][i] = static_cast<std::uint16_t>(v * v);
            block.counted[h][i] = v != 0 ? 1 : 0;
            most = std::max(most, v);
        }
        block.mostStrokes = std::max(block.mostStrokes, most);
    }
}

std::vector<CourseTally>
TalliesOf(const std::vector<std::array<std::uint64_t, PlayerSums::Figures>>& totals) {
    std::vector<CourseTally> tallies(totals.size());
    for (std::size_t k = 0; k < totals.size(); ++k) {
        for (std::size_t h = 0; h < HoleCount; ++h) {
            tallies[k][h].count = totals[k][3 * h];
            tallies[k][h].sum = totals[k][3 * h + 1];
            tallies[k][h].squares = totals[k][3 * h + 2];
        }
    }
    return tallies;
}

} // namespace

std::uint64_t ResampleKey(std::uint64_t seed, int k) {
    // splitmix64 of the seed and the resample's number.
    std::uint64_t x = seed + 0x9E3779B97F4A7C15ULL * (static_cast<std::uint64_t>(k) + 1);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

std::vector<CourseTally> TallyResamples(const RoundPool& pool, bool byPlayer,
                                        const ResampleWeights& weights, const RunControl* control) {
    const std::size_t resamples =
        weights.drawn.empty() ? weights.keys.size() : weights.drawn.size();
    std::vector<HoleSums> sums(resamples);
    std::vector<CourseTally> tallies(resamples);
    const PoissonKernels& kernels = ChosenKernels();
    auto block = std::make_unique<Block>();
    std::array<std::uint32_t, BlockRounds> w{};
    std::array<std::int16_t, BlockRounds> shortWeights{};
    for (std::size_t first = 0; first < pool.Size(); first += BlockRounds) {
        if (control != nullptr && control->Cancelled()) {
            break;
        }
        FillBlock(pool, byPlayer, first, *block);
        for (std::size_t k = 0; k < resamples; ++k) {
            // Poisson weights are at most MostWeight; drawn ones are looked at.
            bool small = weights.drawn.empty();
            if (small) {
                kernels.weigh(*block, weights.keys[k], shortWeights);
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
                kernels.addShort(*block, shortWeights, sums[k]);
            } else {
                if (weights.drawn.empty()) {
                    for (std::size_t i = 0; i < block->size; ++i) {
                        w[i] = static_cast<std::uint32_t>(shortWeights[i]);
                    }
                }
                kernels.add(*block, w, sums[k]);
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

std::optional<PlayerSums> SumsOfPlayers(const RoundPool& pool, std::uint32_t players) {
    // A player's sums take 54 numbers of 8 bytes where the rounds take 18 bytes each: worth
    // it from 24 rounds a player, on average.
    if (players == 0 || pool.AnyAside() || 24ULL * players > pool.Size()) {
        return std::nullopt;
    }
    PlayerSums sums{.players = players};
    sums.of.assign(players + 1ULL, {});
    for (std::size_t r = 0; r < pool.Size(); ++r) {
        const std::uint8_t* bytes = pool.Bytes(r);
        std::array<std::uint64_t, PlayerSums::Figures>& player = sums.of[pool.Player(r)];
        for (std::size_t h = 0; h < HoleCount; ++h) {
            const std::uint64_t v = bytes[h];
            player[3 * h] += v != 0 ? 1 : 0;
            player[3 * h + 1] += v;
            player[3 * h + 2] += v * v;
        }
    }
    const bool narrow = std::all_of(sums.of.begin(), sums.of.end(), [](const auto& player) {
        return std::all_of(player.begin(), player.end(),
                           [](std::uint64_t figure) { return figure <= UINT32_MAX / MostWeight; });
    });
    if (narrow) {
        sums.blocks.resize((players + BlockRounds - 1) / BlockRounds);
        for (std::size_t b = 0; b < sums.blocks.size(); ++b) {
            PlayerBlock& block = sums.blocks[b];
            block.first = static_cast<std::uint32_t>(1 + b * BlockRounds);
            block.size = std::min<std::size_t>(BlockRounds, players + 1 - block.first);
            for (std::size_t i = 0; i < block.size; ++i) {
                for (std::size_t f = 0; f < PlayerSums::Figures; ++f) {
                    block.columns[f][i] = static_cast<std::uint32_t>(sums.of[block.first + i][f]);
                }
            }
        }
    }
    return sums;
}

std::vector<CourseTally> TallyResamples(const PlayerSums& sums, const ResampleWeights& weights,
                                        const RunControl* control) {
    const std::size_t resamples =
        weights.drawn.empty() ? weights.keys.size() : weights.drawn.size();
    std::vector<std::array<std::uint64_t, PlayerSums::Figures>> totals(resamples);
    if (weights.drawn.empty() && !sums.blocks.empty()) {
        // A block of players at a time for the whole batch, in the vector units: each
        // resample's weights of the block, then each figure's products with them.
        const PoissonKernels& kernels = ChosenKernels();
        ShortWeights w{};
        for (const PlayerBlock& block : sums.blocks) {
            if (control != nullptr && control->Cancelled()) {
                break;
            }
            for (std::size_t k = 0; k < resamples; ++k) {
                kernels.weighPlayers(block, weights.keys[k], w);
                kernels.addPlayers(block, w, totals[k]);
            }
        }
        return TalliesOf(totals);
    }
    // A stretch of players at a time for the whole batch: the stretch's sums stay in a core's
    // own cache while every resample of the batch weighs them, where one resample after
    // another would read every player's sums from memory again. Sums of whole numbers, the
    // same in any order.
    constexpr std::uint32_t Stretch = 512;
    for (std::uint32_t from = 1; from <= sums.players; from += Stretch) {
        if (control != nullptr && control->Cancelled()) {
            break;
        }
        const std::uint32_t to = std::min(sums.players, from + Stretch - 1);
        for (std::size_t k = 0; k < resamples; ++k) {
            std::array<std::uint64_t, PlayerSums::Figures>& total = totals[k];
            for (std::uint32_t p = from; p <= to; ++p) {
                const std::uint64_t w =
                    weights.drawn.empty() ? PoissonWeight(weights.keys[k], p) : weights.drawn[k][p];
                if (w == 0) {
                    continue;
                }
                const std::array<std::uint64_t, PlayerSums::Figures>& player = sums.of[p];
                for (std::size_t i = 0; i < PlayerSums::Figures; ++i) {
                    total[i] += w * player[i];
                }
            }
        }
    }
    return TalliesOf(totals);
}

} // namespace holecraft
