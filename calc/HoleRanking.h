#pragma once

#include "ScoreSheet.h"

namespace holecraft {

/// The last steps of CALC: ranks the holes by the text of their par differences, within
/// each nine and over all 18, and writes ranks such as ‹3/5› into the Rank cells.
void RankHoles(ScoreSheet& sheet);

} // namespace holecraft
