#pragma once

#include "sheet/ScoreSheet.h"

#include <string>
#include <vector>

namespace holecraft {

/// The sheet laid out as the window shows it: a heading row, then HC, Rank, Par, one row per
/// round that has any entry, Average and Par Diff; each row a label, 18 holes and the Score
/// column.
std::vector<std::vector<std::string>> SheetRows(const ScoreSheet& sheet);

} // namespace holecraft
