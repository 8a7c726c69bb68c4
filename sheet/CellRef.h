#pragma once

#include <string>

namespace holecraft {

// The cell groups of the score sheet. Each hole's strokes form a group of their own,
// indexed by round, so that a cell is always a group and an index.
enum class Group {
    Par,
    HC,
    Rank,
    Hole1,
    Hole2,
    Hole3,
    Hole4,
    Hole5,
    Hole6,
    Hole7,
    Hole8,
    Hole9,
    Hole10,
    Hole11,
    Hole12,
    Hole13,
    Hole14,
    Hole15,
    Hole16,
    Hole17,
    Hole18,
    Score,
    Avg,
    Par_Diff,
    CName,
    Round,
};

inline constexpr int HoleCount = 18;

/// The course's layout: two nines, each of three triads of three holes. Holes count from 1.
/// The nine of a hole, 0 for the front nine (holes 1 to 9) and 1 for the back.
constexpr int NineOf(int hole) {
    return hole <= 9 ? 0 : 1;
}
/// The first hole of the hole's nine: 1 or 10.
constexpr int NineStart(int hole) {
    return hole <= 9 ? 1 : 10;
}
/// The triad of a hole within its nine: 0, 1 (the middle one) or 2.
constexpr int TriadOf(int hole) {
    return ((hole - 1) % 9) / 3;
}
inline constexpr int RoundCount = 30;

/// Number of cells in a group: Par and Avg 19, HC, Rank and Par_Diff 18, each stroke
/// group, Score and Round 30, CName 1.
constexpr int GroupSize(Group group) {
    switch (group) {
    case Group::Par:
    case Group::Avg:
        return HoleCount + 1;
    case Group::HC:
    case Group::Rank:
    case Group::Par_Diff:
        return HoleCount;
    case Group::CName:
        return 1;
    default:
        return RoundCount;
    }
}

/// The stroke group of hole 1..18.
constexpr Group HoleGroup(int hole) {
    return static_cast<Group>(static_cast<int>(Group::Hole1) + hole - 1);
}

constexpr bool IsStrokeGroup(Group group) {
    return group >= Group::Hole1 && group <= Group::Hole18;
}

/// Hole number 1..18 of a stroke group.
constexpr int HoleOf(Group group) {
    return static_cast<int>(group) - static_cast<int>(Group::Hole1) + 1;
}

/// One cell of the sheet, named by its group and its index within the group.
struct CellRef {
    Group group = Group::Par;
    int index = 0;

    friend constexpr bool operator==(const CellRef&, const CellRef&) = default;
};

/// stroke(h, r): the cell of round index r (0..29) in the group of hole h (1..18).
constexpr CellRef Stroke(int hole, int round) {
    return {HoleGroup(hole), round};
}

constexpr bool IsValid(CellRef cell) {
    return cell.group >= Group::Par && cell.group <= Group::Round && cell.index >= 0 &&
           cell.index < GroupSize(cell.group);
}

/// True for the cells the user types into: the 18 pars and the 540 stroke cells.
constexpr bool IsEnteredCell(CellRef cell) {
    return (cell.group == Group::Par && cell.index < HoleCount) || IsStrokeGroup(cell.group);
}

/// The cell in plain words, numbered as the user sees it: "Par, hole 5", "Round 3, hole 12",
/// "Score, round 3", "Average, hole 7", "Average round score".
std::string CellDescription(CellRef cell);

} // namespace holecraft
