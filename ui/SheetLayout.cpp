#include "SheetLayout.h"

#include "Twips.h"

namespace holecraft::SheetLayout {

namespace {

constexpr int CellWidth = 495;
constexpr int CellHeight = 285;
constexpr int HcTop = 600;
constexpr int RankTop = 960;
constexpr int ParTop = 1560;
constexpr int ParDiffTop = 13440;
constexpr int AverageTop = 13800;

const QColor Yellow{0xFF, 0xFF, 0x00};
const QColor LightGreen{0x80, 0xFF, 0x80};
const QColor Green{0x00, 0xC0, 0x00};
const QColor Grey{0xC0, 0xC0, 0xC0};
const QColor Red{0xFF, 0x00, 0x00};
const QColor Blue{0x00, 0x00, 0xFF};

int ColumnLeftTwips(int column) {
    if (column <= 9) {
        return 1320 + 600 * (column - 1);
    }
    if (column <= HoleCount) {
        return 6840 + 600 * (column - 10); // a wider step between the nines
    }
    return 12360;
}

QRect CellAt(int column, int topTwips) {
    return TwipRect(ColumnLeftTwips(column), topTwips, CellWidth, CellHeight);
}

// Per-hole rows hold hole h at index h - 1, and their 19th cell, where there is one, in the
// Score column.
QRect HoleRowCell(int index, int topTwips) {
    return CellAt(index + 1, topTwips);
}

} // namespace

int ColumnLeft(int column) {
    return Px(ColumnLeftTwips(column));
}

int RoundRowTop(int round) {
    return Px(2280 + 360 * round);
}

QRect CellBox(CellRef cell) {
    if (IsStrokeGroup(cell.group)) {
        return CellAt(HoleOf(cell.group), 2280 + 360 * cell.index);
    }
    switch (cell.group) {
    case Group::Par:
        return HoleRowCell(cell.index, ParTop);
    case Group::HC:
        return HoleRowCell(cell.index, HcTop);
    case Group::Rank:
        return HoleRowCell(cell.index, RankTop);
    case Group::Score:
        return CellAt(ScoreColumn, 2280 + 360 * cell.index);
    case Group::Avg:
        // The average round score stands in the Par Diff row, below the Score column.
        return cell.index == HoleCount ? CellAt(ScoreColumn, ParDiffTop)
                                       : HoleRowCell(cell.index, AverageTop);
    case Group::Par_Diff:
        return HoleRowCell(cell.index, ParDiffTop);
    default:
        return {};
    }
}

QRect RowHeading(int topTwips) {
    return TwipRect(120, topTwips, 1095, 255);
}

QRect ColumnHeading(int column, int topTwips) {
    return TwipRect(ColumnLeftTwips(column), topTwips, 615, 255);
}

QRect CommandButton(int position) {
    return TwipRect(120, 240 + 360 * position, 855, 255);
}

QRect ClearButton(int index) {
    return TwipRect(120, index < RoundCount ? 240 + 360 * index : 11040, 855, 255);
}

CellColours ColoursOf(CellRef cell) {
    switch (cell.group) {
    case Group::HC:
        return {Yellow, {}};
    case Group::Rank:
        return {cell.index < 9 ? LightGreen : Green, {}};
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
