/*
 * Words a cell for the user: its group chooses the phrase, and its index plus one gives the
 * number, where the phrase has one.
 */
#include "sheet/CellRef.h"
#include "text/Worded.h"

namespace holecraft {

std::string CellDescription(CellRef cell) {
    const std::string n = std::to_string(cell.index + 1);
    switch (cell.group) {
    case Group::Par:
        // Index 18 comes after the last hole's par and is the total.
        return cell.index == HoleCount ? Worded("Par total") : Worded("Par, hole %1", {n});
    case Group::HC:
        return Worded("HC, hole %1", {n});
    case Group::Rank:
        return Worded("Rank, hole %1", {n});
    case Group::Score:
        return Worded("Score, round %1", {n});
    case Group::Avg:
        return cell.index == HoleCount ? Worded("Average round score")
                                       : Worded("Average, hole %1", {n});
    case Group::Par_Diff:
        return Worded("Par difference, hole %1", {n});
    case Group::CName:
        return Worded("Course name");
    case Group::Round:
        return Worded("Round %1", {n});
    default:
        // Of the declared groups only the stroke groups get here: Hole12 at index 2 gives round 3,
        // hole 12.
        return Worded("Round %1, hole %2", {n, std::to_string(HoleOf(cell.group))});
    }
}

} // namespace holecraft
