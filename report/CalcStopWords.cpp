/*
 * Words a stopped CALC in three layers, each wrapping the one below: the reason names the entry
 * too large to compute, the line announces the stop, and the description adds that the sheet
 * stands unchanged.
 */
#include "report/CalcStopWords.h"
#include "text/Worded.h"

namespace holecraft {

std::string CalcStopReason(const CalcStop& stop) {
    const CellRef cell = stop.cell;
    std::string entry;
    if (IsStrokeGroup(cell.group)) {
        // The index counts from 0, so index 1 reads as round 2.
        entry = Worded("the entry for hole %1 in round %2",
                       {std::to_string(HoleOf(cell.group)), std::to_string(cell.index + 1)});
    } else if (cell.group == Group::Par) {
        entry = Worded("the par of hole %1", {std::to_string(cell.index + 1)});
    } else {
        entry = Worded("the entry in %1", {CellDescription(cell)});
    }
    return Worded("%1 is too large to compute", {entry});
}

std::string CalcStopLine(const CalcStop& stop) {
    return Worded("CALC stopped: %1", {CalcStopReason(stop)});
}

std::string DescribeCalcStop(const CalcStop& stop) {
    return Worded("%1. The sheet has not been changed.", {CalcStopLine(stop)});
}

} // namespace holecraft
