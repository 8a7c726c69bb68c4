#pragma once

#include "analysis/RoundPool.h"
#include "sheet/CellRef.h"

#include <array>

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

NetDoubleBogeys FillNoReturns(const RoundPool& pool, const std::array<double, HoleCount>& pars,
                              const std::array<int, HoleCount>& card);

} // namespace holecraft
