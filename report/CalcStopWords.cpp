#include "report/CalcStopWords.h"

namespace holecraft {

std::string CalcStopReason(const CalcStop& stop) {
    const CellRef cell = stop.cell;
    std::string entry;
    if (IsStrokeGroup(cell.group)) {
        entry = "the entry for hole " + std::to_string(HoleOf(cell.group)) + " in round " +
                std::to_string(cell.index + 1);
    } else if (cell.group == Group::Par) {
        entry = "the par of hole " + std::to_string(cell.index + 1);
    } else {
        entry = "the entry in " + CellDescription(cell);
    }
    return entry + " is too large to compute";
}

std::string CalcStopLine(const CalcStop& stop) {
    return "CALC stopped: " + CalcStopReason(stop);
}

std::string DescribeCalcStop(const CalcStop& stop) {
    return CalcStopLine(stop) + ". The sheet has not been changed.";
}

} // namespace holecraft
