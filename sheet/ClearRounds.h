#pragma once

#include "sheet/ScoreSheet.h"

namespace holecraft {

/// Index of the clear button that empties every round.
inline constexpr int ClearAllIndex = RoundCount;

/// The command of clear button `index`: 0..29 empties the 18 stroke cells of that round,
/// 30 (ALL) those of every round. Nothing else changes; other indices do nothing.
void ClearRounds(ScoreSheet& sheet, int index);

} // namespace holecraft
