#pragma once

#include "analysis/StrokeIndex.h"
#include "rounds/RoundPool.h"

#include <array>
#include <cstdint>
#include <memory>

namespace holecraft {

/// The holes set against each other on the rounds that played both: where some rounds played
/// only a nine or part of the course, two holes' own means come from different rounds, and
/// their difference is then as much a difference of who played them as of the holes.
struct SharedRounds {
    /// [a][b]: the difficulty of hole a + 1 less that of hole b + 1, on the rounds that played
    /// both; its standard error, by the units of the holes' own errors (players or rounds),
    /// infinite where fewer than two units played both; and how many rounds played both.
    HoleMatrix difference{};
    HoleMatrix standardError{};
    std::array<std::array<int, HoleCount>, HoleCount> rounds{};
    /// The nines on the rounds that played all 18 holes: each nine's difficulty over those
    /// rounds, the error of the back's less the front's, and how many rounds.
    NinesOnShared nines{};
};

/// The holes on the rounds they share; nothing where every round played every hole, as there
/// the shared rounds are all the rounds and each hole's own figures say the same (the
/// analysis asks only where its tally shows a hole some round did not play).
/// `players`: the rounds' players are the units, numbered up to it; 0 for the rounds. Summed
/// on up to `threads` threads (0: one a usable core), with the same figures on any number.
std::shared_ptr<const SharedRounds> OnSharedRounds(const RoundPool& pool,
                                                   const std::array<double, HoleCount>& pars,
                                                   std::uint32_t players, unsigned threads = 0);

/// The nines of a resample of rounds, some of which did not play every hole: its own nines'
/// difficulties moved by as much as the rounds that played all 18 move the whole pool's, so
/// that the resamples vary about the pool's own choice of the nines, with the pool's error.
NinesOnShared ResampledNines(const CourseDifficulty& whole, const HoleValues& resampled);

} // namespace holecraft
