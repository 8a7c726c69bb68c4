#include "analysis/PlayerErrors.h"

#include "parallel/RunParts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace holecraft {

std::uint32_t PlayersOf(const RoundPool& pool) {
    return pool.MostPlayer();
}

bool ByPlayer(const RoundPool& pool) {
    const std::uint32_t players = pool.EveryPlayer() ? PlayersOf(pool) : 0;
    return players < pool.Size() && players >= MinimumPlayers;
}

std::uint32_t FewPlayers(const RoundPool& pool) {
    const std::uint32_t players = pool.EveryPlayer() ? PlayersOf(pool) : 0;
    return players < pool.Size() && players < MinimumPlayers ? players : 0;
}

namespace {

// The spread of each player's sums of holes `first` to `last` (from 0): one pass over the
// pool for them all.
// Every round by its own player, or, given a group, the group's rounds by its numbers.
void ErrorsOfHoles(const RoundPool& pool, std::uint32_t players, std::size_t first,
                   std::size_t last, HoleValues& errors, unsigned threads,
                   const RoundsWithin* group) {
    const std::size_t holes = last - first + 1;
    // Every sum is of whole strokes, exact in doubles in any order, so a part of the rounds a
    // core adds up to the same; as many parts as cores where the players' sums of all the
    // parts take at most 32 MB, less than a million rounds take.
    const std::uint64_t partBytes = (players + 1ULL) * holes * 16;
    const auto most = static_cast<unsigned>(std::min<std::uint64_t>(
        std::max<std::uint64_t>((32ULL << 20) / partBytes, 1), ThreadsFor(threads)));
    threads = pool.AnyAside() ? 1 : most;
    const std::size_t least = 1U << 17;
    // A player's strokes and rounds on a hole side by side, and a player's holes one after
    // another, so that a round's sums lie in a few neighbouring cache lines.
    struct Sums {
        double strokes = 0;
        double rounds = 0;
    };
    struct Part {
        std::vector<Sums> sums;
        std::array<double, HoleCount> total{};
        std::array<double, HoleCount> count{};
    };
    std::vector<Part> parts(RangesOf(pool.Size(), least, threads));
    RunRanges(pool.Size(), least, {.threads = threads},
              [&](std::size_t k, std::size_t begin, std::size_t end) {
                  Part& part = parts[k];
                  part.sums.assign((players + 1) * holes, Sums{});
                  // The holes' totals on this core's own stack, not beside the other cores'.
                  std::array<double, HoleCount> total{};
                  std::array<double, HoleCount> count{};
                  for (std::size_t r = begin; r < end; ++r) {
                      std::uint32_t unit = pool.Player(r);
                      if (group != nullptr) {
                          const auto handicap = pool.Handicap(r);
                          const auto value = static_cast<float>(handicap.value_or(NAN));
                          if (!(value >= group->low && value <= group->high)) {
                              continue;
                          }
                          unit = group->localOf[unit];
                      }
                      const std::uint8_t* bytes = pool.Bytes(r);
                      Sums* sums = part.sums.data() + unit * holes - first;
                      for (std::size_t h = first; h <= last; ++h) {
                          const std::uint8_t byte = bytes[h];
                          if (byte == 0) {
                              continue;
                          }
                          const double v = byte == RoundPool::AsideByte
                                               ? pool.Stroke(r, static_cast<int>(h + 1))
                                               : static_cast<double>(byte);
                          sums[h].strokes += v;
                          sums[h].rounds += 1;
                          total[h] += v;
                          count[h] += 1;
                      }
                  }
                  part.total = total;
                  part.count = count;
              });
    std::vector<Sums>& sums = parts.front().sums;
    std::array<double, HoleCount>& total = parts.front().total;
    std::array<double, HoleCount>& count = parts.front().count;
    for (std::size_t k = 1; k < parts.size(); ++k) {
        for (std::size_t i = 0; i < sums.size(); ++i) {
            sums[i].strokes += parts[k].sums[i].strokes;
            sums[i].rounds += parts[k].sums[i].rounds;
        }
        for (std::size_t h = 0; h < HoleCount; ++h) {
            total[h] += parts[k].total[h];
            count[h] += parts[k].count[h];
        }
    }
    for (std::size_t h = first; h <= last; ++h) {
        const double mean = total[h] / count[h];
        double spread = 0;
        double witnesses = 0;
        for (std::size_t p = 0; p <= players; ++p) {
            const Sums& player = sums[p * holes + h - first];
            const double n = player.rounds;
            const double off = player.strokes - mean * n;
            spread += off * off;
            witnesses += n > 0 ? 1 : 0;
        }
        errors[h] = witnesses < 2 ? std::numeric_limits<double>::infinity()
                                  : std::sqrt(witnesses / (witnesses - 1) * spread) / count[h];
    }
}

HoleValues ErrorsOfPlayers(const RoundPool& pool, std::uint32_t players, unsigned threads,
                           const RoundsWithin* group) {
    HoleValues errors{};
    // Every hole in one pass where the sums of all players take at most 32 MB; else a hole
    // at a time, so that a million players need 16 MB and not eighteen times that.
    const bool atOnce = (players + 1ULL) * HoleCount * 2 * sizeof(double) <= 32ULL << 20;
    if (atOnce) {
        ErrorsOfHoles(pool, players, 0, HoleCount - 1, errors, threads, group);
        return errors;
    }
    for (std::size_t h = 0; h < HoleCount; ++h) {
        ErrorsOfHoles(pool, players, h, h, errors, threads, group);
    }
    return errors;
}

} // namespace

HoleValues StandardErrorsByPlayer(const RoundPool& pool, std::uint32_t players, unsigned threads) {
    return ErrorsOfPlayers(pool, players, threads, nullptr);
}

HoleValues StandardErrorsByPlayer(const RoundPool& pool, const RoundsWithin& group,
                                  unsigned threads) {
    return ErrorsOfPlayers(pool, group.players, threads, &group);
}

} // namespace holecraft
