#pragma once

#include "analysis/HandicapGroups.h"
#include "analysis/HoleTally.h"
#include "analysis/PlayerErrors.h"
#include "analysis/StrokeIndex.h"
#include "rounds/RoundPool.h"

#include <cstdint>
#include <vector>

namespace holecraft {

/// The rounds of one range of handicaps, with its players numbered afresh from 1, where every
/// round of the pool names its player: the standard errors by player need the group's own.
/// The rounds stay in the pool: a pass over it on every core takes those in the range.
class GroupRounds {
public:
    /// Its passes over the pool run on up to `threads` threads (0: one a usable core).
    GroupRounds(const RoundPool& pool, HandicapRange range, unsigned threads = 0);

    /// Takes a round of the range, of this player (from 1; 0 where the pool names none);
    /// every one is added before Tally and Errors.
    void Add(std::uint32_t player);

    CourseTally Tally() const;
    int Players() const { return static_cast<int>(players_); }
    int Rounds() const { return static_cast<int>(rounds_); }
    bool ByPlayer() const { return named_ && players_ < rounds_ && players_ >= MinimumPlayers; }

    /// Each hole's standard error of the mean, by player where the range has enough of them.
    HoleValues Errors(const CourseTally& tally) const;

    /// Whether a handicap lies in the range, as the pool keeps it.
    bool Within(float handicap) const { return handicap >= low_ && handicap <= high_; }

private:
    const RoundPool& pool_;
    bool named_;
    std::vector<std::uint32_t> localOf_;
    float low_;
    float high_;
    std::uint32_t players_ = 0;
    std::size_t rounds_ = 0;
    unsigned threads_;
};

} // namespace holecraft
