#pragma once

#include "rounds/RoundPool.h"
#include "sheet/CellRef.h"

#include <array>
#include <optional>

namespace holecraft {

/// The strokes a player of this handicap receives on a hole of this index: the handicap
/// taken to the nearest whole number (a half upward, so +2.5 is +2), one a hole for each 18, and
/// one more on the holes whose index is no higher than the rest. A plus handicap gives strokes
/// back, from index 18 down.
int StrokesReceived(double handicap, int index);

/// A pool whose holes without a score, on cards that carry a handicap, count as net double
/// bogey by the card in use: par + 2 + the strokes that handicap receives there, as the
/// handicap rules score a hole not finished. Without a handicap a hole stays without a score,
/// and so does every hole of a nine without any score: that nine was not played.
struct NetDoubleBogeys {
    RoundPool pool;
    std::array<int, HoleCount> filled{}; // of each hole
};

/// A tee's slope and course rating, which make a Handicap Index the course handicap the
/// rules give strokes by: index x slope / 113 + (rating - par).
struct TeeRating {
    double slope = 113;
    double rating = 0;
    double CourseHandicap(double index, double par) const {
        return index * slope / 113 + (rating - par);
    }
};

/// `tee`, where given: the cards' handicaps are indexes, to be made course handicaps first;
/// else they are taken as the strokes received.
NetDoubleBogeys FillNoReturns(const RoundPool& pool, const std::array<double, HoleCount>& pars,
                              const std::array<int, HoleCount>& card,
                              const std::optional<TeeRating>& tee = std::nullopt);

} // namespace holecraft
