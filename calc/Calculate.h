#pragma once

#include "result/Result.h"
#include "sheet/ScoreSheet.h"

namespace holecraft {

/// Why CALC stopped: the entered cell (a par or a stroke) whose value is too large to
/// compute with, because it or a sum, average or difference built from it lies outside
/// the range of a double.
struct CalcStop {
    CellRef cell;
};

/// The CALC command: par total, hole HC, round totals, hole averages, average round total,
/// par differences and the hole ranking, each step reading back the texts the steps before
/// it wrote. The sheet changes only when every step succeeds; otherwise it stays exactly
/// as it was and the entry that stopped the calculation is returned.
Result<void, CalcStop> Calculate(ScoreSheet& sheet);

} // namespace holecraft
