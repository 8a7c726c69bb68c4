#pragma once

#include "sheet/ScoreSheet.h"

#include <array>
#include <string>

namespace holecraft {

using HoleTexts = std::array<std::string, HoleCount>;

/// The last steps of CALC: from the texts of the 18 par differences, the texts of the 18
/// Rank cells, each hole's rank within its nine and over all 18, such as ‹3/5›. A hole's rank
/// is 1 and the number of holes with a smaller difference (compared once 50 is added), so
/// that equal holes share it. A hole without a difference (no round counts for it) has no
/// rank, and the others are ranked among themselves.
HoleTexts RankTexts(const HoleTexts& parDifferences);

/// The same, from and into the cells of a sheet.
void RankHoles(ScoreSheet& sheet);

} // namespace holecraft
