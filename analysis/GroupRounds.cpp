/*
 * Sums the strokes of one handicap range and derives each hole's standard error, leaving the
 * rounds in the pool, which must outlive the object. Add only counts rounds and numbers players;
 * Tally finds the range's rounds by its own pass over the pool. Errors needs the tally and, where
 * players are the units, the numbers Add gave out.
 */
#include "analysis/GroupRounds.h"

#include "analysis/PlayerErrors.h"
#include "parallel/RunParts.h"

#include <limits>
#include <vector>

namespace holecraft {

GroupRounds::GroupRounds(const RoundPool& pool, HandicapRange range, unsigned threads)
    : pool_(pool), named_(pool.EveryPlayer()), localOf_(named_ ? PlayersOf(pool) + 1 : 0, 0),
      low_(static_cast<float>(range.low)), high_(static_cast<float>(range.high)),
      threads_(threads) {}

void GroupRounds::Add(std::uint32_t player) {
    ++rounds_;
    if (named_) {
        // Zero marks a player not met yet: players 7, 3, 7 become 1, 2, 1, and players_ ends at 2.
        std::uint32_t& local = localOf_[player];
        local = local != 0 ? local : ++players_;
    }
}

CourseTally GroupRounds::Tally() const {
    // With strokes set aside, the least range exceeds the pool, so the pass is not split.
    const std::size_t least = pool_.AnyAside() ? pool_.Size() + 1 : 1U << 17;
    std::vector<CourseTally> parts(RangesOf(pool_.Size(), least, threads_));
    RunRanges(pool_.Size(), least, {.threads = threads_},
              [&](std::size_t k, std::size_t first, std::size_t last) {
                  CourseTally tally{}; // on this core's own stack
                  for (std::size_t r = first; r < last; ++r) {
                      const auto handicap = pool_.Handicap(r);
                      if (handicap && Within(static_cast<float>(*handicap))) {
                          AddRound(tally, pool_, r);
                      }
                  }
                  parts[k] = tally;
              });
    CourseTally tally{};
    for (const CourseTally& part : parts) {
        AddTally(tally, part);
    }
    return tally;
}

HoleValues GroupRounds::Errors(const CourseTally& tally) const {
    if (ByPlayer()) {
        return StandardErrorsByPlayer(pool_, {low_, high_, localOf_, players_}, threads_);
    }
    HoleValues errors{};
    for (std::size_t h = 0; h < HoleCount; ++h) {
        // Infinity marks a hole without a standard error; callers test for it before combining
        // errors.
        errors[h] = FiguresOfTally(tally[h]).standardError.value_or(
            std::numeric_limits<double>::infinity());
    }
    return errors;
}

} // namespace holecraft
