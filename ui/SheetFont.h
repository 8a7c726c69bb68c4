#pragma once

#include <QFont>

namespace holecraft {

/// The fonts of the score sheet. The layout was drawn for a narrow dialog font of 8 points;
/// the desktop's ordinary sans-serif is wider, and "Hole 10" to "Hole 18" then run into each
/// other. So the face and size are picked when the sheet is built: the first of a condensed
/// face, a narrow one and the desktop's sans-serif at 8 points and smaller sizes in which
/// every fixed caption fits its box.
struct SheetFonts {
    QFont text;       // captions and cell texts
    QFont courseName; // the course name line, 18 point bold
};

SheetFonts ChooseSheetFonts();

/// Room a frame's title leaves on either side, so that it stays clear of the frame's edges.
inline constexpr int FrameTitleIndent = 6;

} // namespace holecraft
