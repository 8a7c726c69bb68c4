#include "analysis/NetDoubleBogey.h"

#include <cmath>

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

NetDoubleBogeys FillNoReturns(const RoundPool& pool, const std::array<double, HoleCount>& pars,
                              const std::optional<std::array<int, HoleCount>>& card,
                              const std::optional<TeeRating>& tee, bool countPickUps) {
    NetDoubleBogeys result{RoundPool(pool.MaxSize()), {}};
    double par = 0;
    for (const double hole : pars) {
        par += hole;
    }
    for (std::size_t r = 0; r < pool.Size(); ++r) {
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

} // namespace holecraft
