#pragma once

#include "sheet/CellRef.h"
#include "ui/Twips.h"

#include <QColor>
#include <QRect>

#include <array>

namespace holecraft {

/// Where the controls of the score sheet stand, in pixels from the top left of its content
/// area, and how its cells are coloured. Every position of the sheet is kept here.
namespace SheetLayout {

inline constexpr QRect SheetContent = TwipRect(0, 0, 14235, 14205);
inline constexpr QRect Frame1 = TwipRect(0, 0, 14175, 14160);
inline constexpr QRect CourseName = TwipRect(120, 120, 12735, 495);
inline constexpr QRect CommandsFrame = TwipRect(12960, 120, 1095, 1695);
inline constexpr QRect ClearFrame = TwipRect(12960, 2040, 1095, 11415);

/// Column 19 stands for the Score column, to the right of hole 18.
inline constexpr int ScoreColumn = HoleCount + 1;

/// The text box of a cell that has one (every group but CName and Round).
QRect CellBox(CellRef cell);

/// The caption of round index 0..29, at the left of its row.
QRect RoundCaption(int round);

/// A fixed row heading, its caption centred.
struct RowHeading {
    const char* text;
    QRect box;
};
/// "Hole HC", "Hole Rank", "Hole Par", "Round No.", "Par Diff" and "Average".
const std::array<RowHeading, 6>& RowHeadings();

/// The two rows of column headings, above and below the rounds.
enum class HeadingRow { AboveRounds, BelowRounds };
/// The heading "Hole n" of a hole's column (1 to 18), or "Score" of the Score column.
QRect ColumnHeading(int column, HeadingRow row);

/// Buttons inside their frames.
QRect CommandButton(int position); // 0 CALC, 1 SAVE, 2 LOAD, 3 PRINT
QRect ClearButton(int index);      // 0..29 CLEAR beside each round, 30 ALL

/// Colours of a cell; an invalid colour means the desktop's own.
struct CellColours {
    QColor base;
    QColor text;
};
CellColours ColoursOf(CellRef cell);

} // namespace SheetLayout

} // namespace holecraft
