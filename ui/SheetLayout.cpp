/*
 * Turns a cell, heading or button index into a pixel rectangle by fixed arithmetic on twip
 * constants, and picks cell colours by group. Boxes and column headings share ColumnLeft, and
 * rounds and their captions share RoundTop, so they stay aligned when a constant changes. No
 * changing state is held, so the functions can be called in any order.
 */
#include "ui/SheetLayout.h"

namespace holecraft::SheetLayout {

namespace {

// Sizes and row tops, in twips.
constexpr int CellWidth = 495;
constexpr int CellHeight = 285;
constexpr int HeadingLeft = 120;
constexpr int HeadingWidth = 1095;
constexpr int CaptionHeight = 255;
constexpr int ColumnHeadingWidth = 615;
constexpr int HcTop = 600;
constexpr int RankTop = 960;
constexpr int ParTop = 1560;
constexpr int UpperHeadingTop = 1965;
constexpr int FirstRoundTop = 2280;
constexpr int RoundStep = 360; // also the step of the clear buttons beside the rounds
constexpr int LowerHeadingTop = 13095;
constexpr int ParDiffTop = 13440;
constexpr int AverageTop = 13800;
constexpr int ButtonLeft = 120;
// Measured from the top of the button's own frame, not of the sheet. ClearFrame begins at 2040,
// and 2040 + 240 gives FirstRoundTop, 2280; changing one of these alone puts the clear buttons out
// of line with their rounds.
constexpr int FirstButtonTop = 240;
constexpr int ButtonWidth = 855;
constexpr int AllButtonTop = 11040;

const QColor Yellow{0xFF, 0xFF, 0x00};
const QColor LightGreen{0x80, 0xFF, 0x80};
const QColor Green{0x00, 0xC0, 0x00};
const QColor Grey{0xC0, 0xC0, 0xC0};
const QColor Red{0xFF, 0x00, 0x00};
const QColor Blue{0x00, 0x00, 0xFF};

// Columns count from 1. Hole 9 starts at 6120 and hole 10 at 6840, a step of 720 instead of 600;
// the Score column follows hole 18, at 11640, by the same 720.
constexpr int ColumnLeft(int column) {
    if (column <= HoleCount && NineOf(column) == 0) {
        return 1320 + 600 * (column - 1);
    }
    if (column <= HoleCount) {
        return 6840 + 600 * (column - NineStart(column)); // a wider step between the nines
    }
    return 12360;
}

constexpr int RoundTop(int round) {
    return FirstRoundTop + RoundStep * round;
}

constexpr QRect CellAt(int column, int top) {
    return TwipRect(ColumnLeft(column), top, CellWidth, CellHeight);
}

// Per-hole rows hold hole h at index h - 1, and their 19th cell, where there is one, in the
// Score column.
constexpr QRect HoleRowCell(int index, int top) {
    return CellAt(index + 1, top);
}

constexpr QRect HeadingAt(int top) {
    return TwipRect(HeadingLeft, top, HeadingWidth, CaptionHeight);
}

constexpr QRect ButtonAt(int top) {
    return TwipRect(ButtonLeft, top, ButtonWidth, CaptionHeight);
}

} // namespace

QRect CellBox(CellRef cell) {
    // A stroke group carries the hole in the group itself and the round in the index, the reverse
    // of the per-hole rows, so it is settled before the switch.
    if (IsStrokeGroup(cell.group)) {
        return CellAt(HoleOf(cell.group), RoundTop(cell.index));
    }
    switch (cell.group) {
    case Group::Par:
        return HoleRowCell(cell.index, ParTop);
    case Group::HC:
        return HoleRowCell(cell.index, HcTop);
    case Group::Rank:
        return HoleRowCell(cell.index, RankTop);
    case Group::Score:
        return CellAt(ScoreColumn, RoundTop(cell.index));
    case Group::Avg:
        // The average round score stands in the Par Diff row, below the Score column.
        return cell.index == HoleCount ? CellAt(ScoreColumn, ParDiffTop)
                                       : HoleRowCell(cell.index, AverageTop);
    case Group::Par_Diff:
        return HoleRowCell(cell.index, ParDiffTop);
    default:
        // SheetWindow::buildCells takes this null rectangle to mean that the cell gets no text
        // box.
        return {};
    }
}

QRect RoundCaption(int round) {
    return HeadingAt(RoundTop(round));
}

const std::array<RowHeading, 6>& RowHeadings() {
    // Static, so that the returned reference outlives the call.
    static constexpr std::array<RowHeading, 6> headings{{
        {"Hole HC", HeadingAt(HcTop)},
        {"Hole Rank", HeadingAt(RankTop)},
        {"Hole Par", HeadingAt(ParTop)},
        {"Round No.", HeadingAt(UpperHeadingTop)},
        {"Par Diff", HeadingAt(ParDiffTop)},
        {"Average", HeadingAt(AverageTop)},
    }};
    return headings;
}

QRect ColumnHeading(int column, HeadingRow row) {
    const int top = row == HeadingRow::AboveRounds ? UpperHeadingTop : LowerHeadingTop;
    return TwipRect(ColumnLeft(column), top, ColumnHeadingWidth, CaptionHeight);
}

QRect CommandButton(int position) {
    return ButtonAt(FirstButtonTop + RoundStep * position);
}

QRect ClearButton(int index) {
    // Button k stands level with round k's row; ALL level with the lower headings.
    return ButtonAt(index < RoundCount ? FirstButtonTop + RoundStep * index : AllButtonTop);
}

CellColours ColoursOf(CellRef cell) {
    switch (cell.group) {
    case Group::HC:
        return {Yellow, {}};
    case Group::Rank:
        // Index 8, hole 9, is still light green; index 9, hole 10, is the first green one.
        return {NineOf(cell.index + 1) == 0 ? LightGreen : Green, {}};
    case Group::Par:
    case Group::Par_Diff:
        return {Grey, Red};
    case Group::Avg:
        return {Grey, cell.index == HoleCount ? Red : Blue};
    default:
        return {};
    }
}

} // namespace holecraft::SheetLayout
