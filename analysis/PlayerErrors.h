#pragma once

#include "analysis/StrokeIndex.h"
#include "rounds/RoundPool.h"

#include <cstdint>
#include <vector>

namespace holecraft {

/// The number of players of a pool whose every round names one: the highest number given.
std::uint32_t PlayersOf(const RoundPool& pool);

/// Players as the units need this many of them: the spread of the players' sums is known
/// to no better than the spread of so few, and with one player there is none at all.
inline constexpr std::uint32_t MinimumPlayers = 20;

/// Whether the players, not the rounds, are the units: every round names its player, some
/// player has more than one round, and there are MinimumPlayers. With one round each the two
/// are the same.
bool ByPlayer(const RoundPool& pool);

/// Where every round names its player and some have more than one, but there are fewer than
/// MinimumPlayers: how many. The rounds are then the units, though they are not independent.
std::uint32_t FewPlayers(const RoundPool& pool);

/// The standard error of each hole's mean with the players, not the rounds, as the units:
/// one player's rounds are not independent of each other, and a regular who plays a hole
/// badly every week would otherwise count as many independent witnesses. Each player's
/// strokes and rounds on the hole are summed, and the spread of those sums about the mean
/// gives the error (the ratio estimator's, with P / (P - 1) for P players). Infinite where
/// fewer than two players have a counted stroke on the hole.
HoleValues StandardErrorsByPlayer(const RoundPool& pool, std::uint32_t players,
                                  unsigned threads = 0);

/// The rounds of a pool whose handicap lies from `low` to `high`, as a handicap group takes
/// them, with the group's own numbers of their players (by the pool's numbers, from 1).
struct RoundsWithin {
    float low;
    float high;
    const std::vector<std::uint32_t>& localOf;
    std::uint32_t players; // the group's
};

/// The same for the rounds of a group, without a copy of them.
HoleValues StandardErrorsByPlayer(const RoundPool& pool, const RoundsWithin& group,
                                  unsigned threads = 0);

} // namespace holecraft
