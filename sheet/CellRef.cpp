#include "sheet/CellRef.h"

namespace holecraft {

std::string CellDescription(CellRef cell) {
    const std::string n = std::to_string(cell.index + 1);
    switch (cell.group) {
    case Group::Par:
        return cell.index == HoleCount ? "Par total" : "Par, hole " + n;
    case Group::HC:
        return "HC, hole " + n;
    case Group::Rank:
        return "Rank, hole " + n;
    case Group::Score:
        return "Score, round " + n;
    case Group::Avg:
        return cell.index == HoleCount ? "Average round score" : "Average, hole " + n;
    case Group::Par_Diff:
        return "Par difference, hole " + n;
    case Group::CName:
        return "Course name";
    case Group::Round:
        return "Round " + n;
    default:
        return "Round " + n + ", hole " + std::to_string(HoleOf(cell.group));
    }
}

} // namespace holecraft
