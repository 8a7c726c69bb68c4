// The sheet's widgets alone: the frame, its workspace and the sheet's frames, captions, 662
// boxes (558 to type into) and buttons at their places, in the sheet's style, with none of the
// sheet's palettes, fonts, names, tool tips, keys or history. It exits after its first paint, so
// that beside the floor and the real sheet it shows what creating and painting the widgets
// costs, and what the sheet does beyond them.
#include "bench/FirstPaint.h"
#include "sheet/ClearRounds.h"
#include "sheet/ScoreSheet.h"
#include "sheet/SheetTexts.h"
#include "ui/SheetCaptions.h"
#include "ui/SheetLayout.h"
#include "ui/SheetStyle.h"
#include "ui/StartUpTimes.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

using namespace holecraft;

// The parent owns the label and deletes it; the geometry is in the parent's coordinates, as no
// layout places anything here.
void Caption(QWidget* parent, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
}

void Captions(QWidget* frame) {
    // The length is passed along with the data, so the text need not end in a null character.
    Caption(frame,
            QString::fromUtf8(FreshCourseLine.data(), static_cast<int>(FreshCourseLine.size())),
            SheetLayout::CourseName);
    for (const SheetLayout::RowHeading& heading : SheetLayout::RowHeadings()) {
        Caption(frame, QString::fromLatin1(heading.text), heading.box);
    }
    for (int r = 0; r < RoundCount; ++r) {
        Caption(frame, QString::fromStdString(RoundCaption(r)), SheetLayout::RoundCaption(r));
    }
    // The same column headings are made twice, once for each row; columns count from 1 and
    // ScoreColumn is included.
    for (const auto row :
         {SheetLayout::HeadingRow::AboveRounds, SheetLayout::HeadingRow::BelowRounds}) {
        for (int column = 1; column <= SheetLayout::ScoreColumn; ++column) {
            Caption(frame, QString::fromStdString(ColumnHeading(column)),
                    SheetLayout::ColumnHeading(column, row));
        }
    }
}

void EntryBoxes(QWidget* frame) {
    for (int slot = 0; slot < ScoreSheet::CellCount; ++slot) {
        const QRect geometry = SheetLayout::CellBox(ScoreSheet::CellAt(slot));
        // A slot whose rectangle is null (width and height both 0) gets no box, so fewer boxes
        // than CellCount may be made.
        if (!geometry.isNull()) {
            auto* box = new QLineEdit(frame);
            box->setGeometry(geometry);
        }
    }
}

// The buttons are children of their group box, not of the frame, so their places count from the
// group box's corner.
void Buttons(QWidget* frame) {
    auto* commands = new QGroupBox(QString::fromLatin1(SheetCaptions::CommandsTitle), frame);
    commands->setGeometry(SheetLayout::CommandsFrame);
    for (int i = 0; i < static_cast<int>(SheetCaptions::Commands.size()); ++i) {
        auto* button = new QPushButton(
            QString::fromLatin1(SheetCaptions::Commands[static_cast<std::size_t>(i)]), commands);
        button->setGeometry(SheetLayout::CommandButton(i));
    }
    auto* clear = new QGroupBox(QString::fromLatin1(SheetCaptions::ClearTitle), frame);
    clear->setGeometry(SheetLayout::ClearFrame);
    // ClearAllIndex is itself the last button, hence the <=: each index below it gets the Clear
    // caption, and it alone gets ClearAll.
    for (int index = 0; index <= ClearAllIndex; ++index) {
        auto* button =
            new QPushButton(QString::fromLatin1(index == ClearAllIndex ? SheetCaptions::ClearAll
                                                                       : SheetCaptions::Clear),
                            clear);
        button->setGeometry(SheetLayout::ClearButton(index));
    }
}

} // namespace

int main(int argc, char* argv[]) {
    StartUpTimes times;
    QApplication app(argc, argv);
    times.mark("application");
    // Set before any widget exists, so that each is made in this style and none has to be
    // restyled; the application takes ownership of it.
    QApplication::setStyle(new SheetStyle);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Holecraft"));
    auto* workspace = new QMdiArea(&window);
    window.setCentralWidget(workspace);

    auto* sheet = new QFrame;
    sheet->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The box line is one pixel wide on each side, so the content grows by 2 each way, and the
    // group box below moves by (1, 1) to clear the line.
    sheet->setFixedSize(SheetLayout::SheetContent.size() + QSize(2, 2));
    auto* frame = new QGroupBox(sheet);
    frame->setGeometry(SheetLayout::Frame1.translated(1, 1));
    Captions(frame);
    times.mark("captions");
    EntryBoxes(frame);
    times.mark("entry boxes");
    Buttons(frame);
    times.mark("buttons");
    // Made without a parent, the sheet passes here to the sub-window that wraps it. Its children
    // are all in place before the window is shown, so they appear with it and need no show() of
    // their own.
    workspace->addSubWindow(sheet, Qt::FramelessWindowHint)->move(0, 0);
    times.mark("frame built");

    // Has to come before showMaximized, or the first paint could pass unseen and the program would
    // keep running.
    QuitAfterFirstPaint();
    times.markFirstPaint();
    window.showMaximized();
    times.mark("shown");
    // The first paint normally ends the process with code 0 through std::_Exit, so this does not
    // return then and the widgets above are not destroyed.
    return QApplication::exec();
}
