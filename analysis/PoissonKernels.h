#pragma once

#include "rounds/RoundPool.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace holecraft {

/// The inner loops of resampling many resamples at once (PoissonTally), in the instruction
/// sets of this machine, beside a plain scalar reference that the tests hold each to.

/// Rounds of a block, a hole at a time, so that a resample's sums run over neighbouring
/// bytes: the strokes, their squares and whether there are any, of each hole.
inline constexpr std::size_t BlockRounds = 1024;
struct Block {
    std::size_t size = 0;
    std::array<std::array<std::uint16_t, BlockRounds>, HoleCount> strokes{};
    std::array<std::array<std::uint16_t, BlockRounds>, HoleCount> squares{};
    std::array<std::array<std::uint16_t, BlockRounds>, HoleCount> counted{};
    std::array<std::uint32_t, BlockRounds> units{};
    std::vector<std::size_t> aside; // rounds with strokes kept aside, added one by one
    std::uint16_t mostStrokes = 0;
};

/// Strokes up to this have squares that a signed 16-bit number holds.
inline constexpr std::uint16_t ShortStrokes = 181;
/// Poisson(1) weights are at most this: past it the chance is below 2^-32.
inline constexpr int MostWeight = 12;

/// Each hole's sums of one resample: the rounds counted, their strokes and their squares.
using HoleSums = std::array<std::array<std::uint64_t, 3>, HoleCount>;
using ShortWeights = std::array<std::int16_t, BlockRounds>;
using Weights = std::array<std::uint32_t, BlockRounds>;

/// The players' sums of a block of players, a column a figure (each hole's count, sum and
/// sum of squares), so that a resample multiplies its weights of the players into each
/// figure's neighbouring numbers, as a matrix product does. In 32 bits: only where every
/// figure times MostWeight fits them.
inline constexpr std::size_t PlayerFigures = std::size_t{3} * HoleCount;
struct PlayerBlock {
    std::uint32_t first = 0; // the number of the block's first player
    std::size_t size = 0;
    std::array<std::array<std::uint32_t, BlockRounds>, PlayerFigures> columns{};
};
using FigureSums = std::array<std::uint64_t, PlayerFigures>;

/// One instruction set's loops.
struct PoissonKernels {
    const char* name;
    /// Each round's Poisson weight in the resample of this key.
    void (*weigh)(const Block& block, std::uint64_t key, ShortWeights& weights);
    /// A resample's sums over a block where the weights are at most MostWeight and the
    /// strokes at most ShortStrokes, in 16-bit numbers.
    void (*addShort)(const Block& block, const ShortWeights& weights, HoleSums& sums);
    /// The same for any weights below 2^16 and any strokes, in 32 and 64 bits.
    void (*add)(const Block& block, const Weights& weights, HoleSums& sums);
    /// Each player's Poisson weight in the resample of this key, for a block of players.
    void (*weighPlayers)(const PlayerBlock& block, std::uint64_t key, ShortWeights& weights);
    /// A resample's sums of a block of players by their Poisson weights.
    void (*addPlayers)(const PlayerBlock& block, const ShortWeights& weights, FigureSums& sums);
};

/// The kernels this machine runs, the scalar reference first.
std::vector<PoissonKernels> KernelsOfThisMachine();

/// The fastest of them.
const PoissonKernels& ChosenKernels();

} // namespace holecraft
