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

/// A pool whose holes given up count: with the card in use, a hole without a score on a card
/// that carries a handicap counts as net double bogey by that card, par + 2 + the strokes the
/// handicap receives there, as the handicap rules score a hole not finished; and a hole picked
/// up ("NR", "P", "PU", "X") where that is not known counts as par + 2, the net double bogey
/// of a scratch player: a pick-up is a poor score, not a missing one. Any other hole without a
/// score stays so, and so does every hole of a nine without a score or a pick-up: that nine
/// was not played.
struct NoReturnCounts {
    std::array<int, HoleCount> filled{};     // by net double bogey, of each hole
    std::array<int, HoleCount> parPlusTwo{}; // pick-ups counted as par + 2, of each hole
    std::array<int, HoleCount> pickUps{};    // every pick-up, however it counted
};

struct NetDoubleBogeys : NoReturnCounts {
    RoundPool pool;
};

/// A pick-up on a card without a handicap, or where the card in use is not known: par + 2.
inline constexpr int PickUpOverPar = 2;

/// A tee's slope and course rating, which make a Handicap Index the course handicap the
/// rules give strokes by: index x slope / 113 + (rating - par).
struct TeeRating {
    double slope = 113;
    double rating = 0;
    double CourseHandicap(double index, double par) const {
        return index * slope / 113 + (rating - par);
    }
};

/// `card`: the card in use, where known. `tee`, where given: the cards' handicaps are indexes,
/// to be made course handicaps first; else they are taken as the strokes received.
/// `countPickUps` false leaves the pick-ups that would count as par + 2 without a score, to
/// show what they move. Filled on up to `threads` threads (0: one a usable core).
NetDoubleBogeys FillNoReturns(const RoundPool& pool, const std::array<double, HoleCount>& pars,
                              const std::optional<std::array<int, HoleCount>>& card,
                              const std::optional<TeeRating>& tee = std::nullopt,
                              bool countPickUps = true, unsigned threads = 0);

/// What FillNoReturns counts with the pick-ups counted, and whether it can score the holes in
/// the pool itself, so that a large pool is not held twice: where every stroke of the pool
/// is whole and every hole scored takes whole strokes up to RoundPool::MaxByteStrokes.
struct NoReturnPlan {
    NoReturnCounts counts;
    bool inPlace = false;
};
NoReturnPlan PlanNoReturns(const RoundPool& pool, const std::array<double, HoleCount>& pars,
                           const std::optional<std::array<int, HoleCount>>& card,
                           const std::optional<TeeRating>& tee, unsigned threads = 0);

/// Scores the holes as FillNoReturns does, with the pick-ups counted, in the pool itself,
/// where PlanNoReturns says it can. Once scored, the pick-ups are forgotten, as in the pool
/// FillNoReturns makes.
void FillNoReturnsInPlace(RoundPool& pool, const std::array<double, HoleCount>& pars,
                          const std::optional<std::array<int, HoleCount>>& card,
                          const std::optional<TeeRating>& tee, unsigned threads = 0);

} // namespace holecraft
