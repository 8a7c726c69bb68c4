#pragma once

#include "CellRef.h"
#include "Twips.h"

#include <QColor>
#include <QRect>

namespace holecraft {

/// Where the controls of the score sheet stand, in pixels from the top left of its content
/// area, and how its cells are coloured.
namespace SheetLayout {

inline constexpr QRect SheetContent = TwipRect(0, 0, 14235, 14205);
inline constexpr QRect Frame1 = TwipRect(0, 0, 14175, 14160);
inline constexpr QRect CourseName = TwipRect(120, 120, 12735, 495);
inline constexpr QRect CommandsFrame = TwipRect(12960, 120, 1095, 1695);
inline constexpr QRect ClearFrame = TwipRect(12960, 2040, 1095, 11415);

/// The text box of a cell that has one (every group but CName and Round).
QRect CellBox(CellRef cell);
/// Left of a hole's column (1 to 18); 19 stands for the Score column.
int ColumnLeft(int column);
/// Row heading with its caption centred, at the given Top in twips.
QRect RowHeading(int topTwips);
/// Column heading "Hole n" or "Score" above or below the rounds.
QRect ColumnHeading(int column, int topTwips);
/// Buttons inside their frames.
QRect CommandButton(int position); // 0 CALC, 1 SAVE, 2 LOAD, 3 PRINT
QRect ClearButton(int index);      // 0..29 CLEAR beside each round, 30 ALL

inline constexpr int ScoreColumn = HoleCount + 1;
inline constexpr int UpperHeadingTop = 1965;
inline constexpr int LowerHeadingTop = 13095;
int RoundRowTop(int round);

/// Colours of a cell; an invalid colour means the desktop's own.
struct CellColours {
    QColor base;
    QColor text;
};
CellColours ColoursOf(CellRef cell);

} // namespace SheetLayout

} // namespace holecraft
