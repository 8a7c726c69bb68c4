#include "analysis/NetDoubleBogey.h"

#include "parallel/RunParts.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace holecraft {

int StrokesReceived(double handicap, int index) {
    // To the nearest whole stroke, a half upward as the handicap rules round: +2.5 (a plus
    // handicap, below scratch, held as -2.5) is +2, not +3.
    const auto whole = static_cast<long>(std::floor(handicap + 0.5));
    if (whole >= 0) {
        return static_cast<int>(whole / HoleCount) + (index <= whole % HoleCount ? 1 : 0);
    }
    const long plus = -whole;
    return -(static_cast<int>(plus / HoleCount) + (index > HoleCount - plus % HoleCount ? 1 : 0));
}

namespace {

// The rounds from `first` to `last` of the pool with their holes given up filled, as a pool
// of their own.
NetDoubleBogeys FilledPart(const RoundPool& pool, const std::array<double, HoleCount>& pars,
                           const std::optional<std::array<int, HoleCount>>& card,
                           const std::optional<TeeRating>& tee, bool countPickUps,
                           std::size_t first, std::size_t last) {
    NetDoubleBogeys result{RoundPool(pool.MaxSize()), {}};
    double par = 0;
    for (const double hole : pars) {
        par += hole;
    }
    for (std::size_t r = first; r < last; ++r) {
        RoundStrokes strokes = pool.Strokes(r);
        const auto handicap = pool.Handicap(r);
        const PickUps pickUps = pool.PickedUp(r);
        const auto pickedUp = [pickUps](std::size_t h) { return (pickUps >> h & 1U) != 0; };
        // A nine without any score was not played (a nine-hole round), not given up.
        std::array<bool, 2> played{};
        for (std::size_t h = 0; h < HoleCount; ++h) {
            played[h / 9] = played[h / 9] || strokes[h] > 0 || pickedUp(h);
        }
        for (std::size_t h = 0; h < HoleCount; ++h) {
            result.pickUps[h] += pickedUp(h) ? 1 : 0;
        }
        if (handicap && card) {
            const double course = tee ? tee->CourseHandicap(*handicap, par) : *handicap;
            for (std::size_t h = 0; h < HoleCount; ++h) {
                if (strokes[h] == 0 && played[h / 9]) {
                    strokes[h] = pars[h] + PickUpOverPar + StrokesReceived(course, (*card)[h]);
                    ++result.filled[h];
                }
            }
        } else if (countPickUps) {
            for (std::size_t h = 0; h < HoleCount; ++h) {
                if (pickedUp(h) && pars[h] > 0) {
                    strokes[h] = pars[h] + PickUpOverPar;
                    ++result.parPlusTwo[h];
                }
            }
        }
        result.pool.Add(strokes, handicap, pool.Player(r), pool.DayOf(r));
    }
    return result;
}

} // namespace

NetDoubleBogeys FillNoReturns(const RoundPool& pool, const std::array<double, HoleCount>& pars,
                              const std::optional<std::array<int, HoleCount>>& card,
                              const std::optional<TeeRating>& tee, bool countPickUps,
                              unsigned threads) {
    // Parts of whole blocks of the pool, filled on every core and joined in order: each
    // joins the pool before it without a copy.
    constexpr std::size_t PartRounds = 8 * RoundPool::BlockRounds;
    const std::size_t count = (pool.Size() + PartRounds - 1) / PartRounds;
    std::vector<NetDoubleBogeys> parts(count);
    RunParts(count, {.threads = threads}, [&](std::size_t k, unsigned) {
        parts[k] = FilledPart(pool, pars, card, tee, countPickUps, k * PartRounds,
                              std::min(pool.Size(), (k + 1) * PartRounds));
    });
    NetDoubleBogeys result{RoundPool(pool.MaxSize()), {}};
    for (NetDoubleBogeys& part : parts) {
        result.pool.Join(std::move(part.pool));
        for (std::size_t h = 0; h < HoleCount; ++h) {
            result.filled[h] += part.filled[h];
            result.parPlusTwo[h] += part.parPlusTwo[h];
            result.pickUps[h] += part.pickUps[h];
        }
    }
    return result;
}

} // namespace holecraft
