/*
 * Chooses the sheet's fonts by measuring rather than by name. The fixed captions are first
 * gathered, each with the room its box leaves; the candidate fonts are then tried in order, and
 * the first in which no caption overflows becomes the text font. The course name's font is derived
 * from that choice, so both share a face. Measuring needs Qt's font system, so the QGuiApplication
 * must exist before the choice is made.
 */
#include "ui/SheetFont.h"

#include "sheet/SheetTexts.h"
#include "ui/SheetCaptions.h"
#include "ui/SheetLayout.h"

#include <QFontMetrics>
#include <QString>

#include <algorithm>
#include <iterator>
#include <vector>

namespace holecraft {

namespace {

struct CaptionRoom {
    QString text;
    QSize room;
};

// A push button's bevel and margins take this much of its width.
constexpr int ButtonMargins = 8;

std::vector<CaptionRoom> FixedCaptions() {
    std::vector<CaptionRoom> captions;
    for (const SheetLayout::RowHeading& heading : SheetLayout::RowHeadings()) {
        captions.push_back({QString::fromLatin1(heading.text), heading.box.size()});
    }
    for (int r = 0; r < RoundCount; ++r) {
        captions.push_back(
            {QString::fromStdString(RoundCaption(r)), SheetLayout::RoundCaption(r).size()});
    }
    // A heading box reaches one pixel into the next column's, so the room is the step.
    using SheetLayout::HeadingRow;
    for (int column = 1; column <= SheetLayout::ScoreColumn; ++column) {
        QSize room = SheetLayout::ColumnHeading(column, HeadingRow::AboveRounds).size();
        if (column < SheetLayout::ScoreColumn) {
            const int step =
                SheetLayout::ColumnHeading(column + 1, HeadingRow::AboveRounds).left() -
                SheetLayout::ColumnHeading(column, HeadingRow::AboveRounds).left();
            // The last column has no right neighbour and keeps its full box. For the others, a box
            // 31 wide whose neighbour starts 30 further right counts as 30.
            room.setWidth(std::min(room.width(), step));
        }
        captions.push_back({QString::fromStdString(ColumnHeading(column)), room});
    }
    // Button 0's size stands for every button, the two clear ones included; a 60 by 20 button
    // leaves 52 by 18.
    const QSize button = SheetLayout::CommandButton(0).size() - QSize(ButtonMargins, 2);
    for (const char* caption : SheetCaptions::Commands) {
        captions.push_back({QString::fromLatin1(caption), button});
    }
    captions.push_back({QString::fromLatin1(SheetCaptions::Clear), button});
    captions.push_back({QString::fromLatin1(SheetCaptions::ClearAll), button});
    const auto title = [](const char* text, const QRect& frame) {
        return CaptionRoom{QString::fromLatin1(text),
                           QSize(frame.width() - 2 * FrameTitleIndent, frame.height())};
    };
    captions.push_back(title(SheetCaptions::CommandsTitle, SheetLayout::CommandsFrame));
    captions.push_back(title(SheetCaptions::ClearTitle, SheetLayout::ClearFrame));
    return captions;
}

bool FitsEveryCaption(const QFont& font, const std::vector<CaptionRoom>& captions) {
    const QFontMetrics metrics(font);
    for (const CaptionRoom& caption : captions) {
        // An exact fit passes. The height is the font's, the same for every caption, so the lowest
        // box decides it.
        if (metrics.horizontalAdvance(caption.text) > caption.room.width() ||
            metrics.height() > caption.room.height()) {
            return false;
        }
    }
    return true;
}

QFont Face(const char* family, qreal pointSize) {
    QFont font(QString::fromLatin1(family));
    font.setStyleHint(QFont::SansSerif); // fontconfig's sans-serif where the face is missing
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace

SheetFonts ChooseSheetFonts() {
    // Order is preference, and the smallest must stay last, because the fallback below takes the
    // last entry.
    const QFont candidates[] = {
        Face("DejaVu Sans Condensed", 8),
        Face("Liberation Sans Narrow", 8),
        Face("Sans Serif", 8),
        Face("Sans Serif", 7.5),
        Face("Sans Serif", 7),
        Face("Sans Serif", 6.5),
    };
    const std::vector<CaptionRoom> captions = FixedCaptions();
    QFont chosen = candidates[std::size(candidates) - 1]; // the smallest, when none fits
    for (const QFont& font : candidates) {
        if (FitsEveryCaption(font, captions)) {
            chosen = font;
            break;
        }
    }
    // A copy, so the larger size and bold weight leave the text font as measured; the course name
    // itself is not among the captions checked.
    QFont courseName = chosen;
    courseName.setPointSize(18);
    courseName.setWeight(QFont::Bold);
    return {chosen, courseName};
}

} // namespace holecraft
