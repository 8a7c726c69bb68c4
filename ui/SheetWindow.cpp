#include "SheetWindow.h"

#include "CalcStopReason.h"
#include "Calculate.h"
#include "ClearRounds.h"
#include "CourseAnalysis.h"
#include "CourseCommands.h"
#include "CourseErrorText.h"
#include "CourseNameDialog.h"
#include "EntryValidator.h"
#include "HoleToolTip.h"
#include "PrintSheet.h"
#include "SheetLayout.h"
#include "SheetTexts.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <iterator>
#include <map>

namespace holecraft {

namespace {

// The dialog font of the sheet; where the machine lacks it, fontconfig picks the desktop's
// sans-serif through the style hint.
QFont SheetFont(int pointSize, QFont::Weight weight = QFont::Normal) {
    QFont font(QStringLiteral("MS Sans Serif"), pointSize, weight);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QString ToQt(const std::string& text) {
    return QString::fromStdString(text);
}

// Disabled cells keep the colours of enabled ones in every colour group: the colours are
// part of reading the sheet.
QPalette CellPalette(const QPalette& base, CellRef cell) {
    const SheetLayout::CellColours colours = SheetLayout::ColoursOf(cell);
    QPalette palette = base;
    palette.setColor(QPalette::Base, colours.base.isValid()
                                         ? colours.base
                                         : base.color(QPalette::Active, QPalette::Base));
    palette.setColor(QPalette::Text, colours.text.isValid()
                                         ? colours.text
                                         : base.color(QPalette::Active, QPalette::Text));
    return palette;
}

// A box is too narrow for the longer computed texts (an average round score such as
// ‹ 85.66›, a par difference with 15 digits) in most sans-serif fonts, so such a text is set
// smaller until it fits, down to a size that stays readable; the tool tip always holds the
// whole text.
void FitText(QLineEdit& box, const QFontMetrics& sheetMetrics) {
    constexpr qreal Sizes[] = {7.5, 7, 6.5, 6};
    constexpr int FrameAndMargins = 8;
    const QString text = box.text();
    const int room = box.width() - FrameAndMargins;
    const QFont sheetFont = box.parentWidget()->font();
    QFont fitted = sheetFont;
    if (sheetMetrics.horizontalAdvance(text) > room) {
        for (qreal size : Sizes) {
            fitted.setPointSizeF(size);
            if (QFontMetrics(fitted).horizontalAdvance(text) <= room) {
                break;
            }
        }
    }
    if (fitted == sheetFont) {
        if (box.font().resolveMask() != 0 && box.testAttribute(Qt::WA_SetFont)) {
            box.setFont(QFont()); // back to the sheet's font
        }
    } else if (box.font() != fitted) {
        box.setFont(fitted);
    }
    box.setToolTip(text.trimmed());
    box.setCursorPosition(0); // a text that still does not fit shows its start
}

QLabel* Caption(QWidget* parent, const QString& text, const QRect& geometry,
                Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

} // namespace

SheetWindow::SheetWindow(QWidget* parent) : QFrame(parent), cellMetrics_(SheetFont(8)) {
    setObjectName(QStringLiteral("Form1"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFont(SheetFont(8));
    const QRect content = SheetLayout::SheetContent;
    setFixedSize(content.width() + 2 * lineWidth(), content.height() + 2 * lineWidth());

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(SheetLayout::Frame1.translated(lineWidth(), lineWidth()));

    buildHeadings(frame);
    buildCells(frame);
    buildCommands(frame);
    setTypingOrder();
    // Naming 650 boxes costs a noticeable part of opening the window, and only assistive
    // technology reads the names: they are given once it is active, at once if it already is.
    QAccessible::installActivationObserver(this);
    accessibilityActiveChanged(QAccessible::isActive());

    sheet_.SetObserver([this](CellRef cell) { showCell(cell); });
    NumberRounds(sheet_);
    setFocusProxy(boxes_[ScoreSheet::Slot({Group::Par, 0})]);
}

SheetWindow::~SheetWindow() {
    QAccessible::removeActivationObserver(this);
}

QLineEdit* SheetWindow::cellBox(CellRef cell) const {
    return boxes_[ScoreSheet::Slot(cell)];
}

void SheetWindow::buildCells(QWidget* frame) {
    entryValidator_ = new EntryValidator(this); // one for all entry boxes
    // One palette per kind of cell, shared by all boxes of that kind.
    std::map<std::pair<QRgb, QRgb>, QPalette> palettes;
    for (int slot = 0; slot < ScoreSheet::CellCount; ++slot) {
        const CellRef cell = ScoreSheet::CellAt(slot);
        const QRect geometry = SheetLayout::CellBox(cell);
        if (geometry.isNull()) {
            continue; // shown by a label
        }
        auto* box = new QLineEdit(frame);
        box->setGeometry(geometry);
        box->setAlignment(Qt::AlignCenter);
        const SheetLayout::CellColours colours = SheetLayout::ColoursOf(cell);
        const std::pair key{colours.base.rgba(), colours.text.rgba()};
        auto found = palettes.find(key);
        if (found == palettes.end()) {
            found = palettes.emplace(key, CellPalette(palette(), cell)).first;
        }
        box->setPalette(found->second);
        if (const std::string& text = sheet_.Get(cell); !text.empty()) {
            box->setText(ToQt(text));
        }
        if (IsEnteredCell(cell)) {
            box->setValidator(entryValidator_);
            connect(box, &QLineEdit::textEdited, this,
                    [this, cell](const QString& text) { sheet_.Set(cell, text.toStdString()); });
        } else {
            box->setEnabled(false);
            box->setFocusPolicy(Qt::NoFocus);
        }
        boxes_[slot] = box;
    }
}

void SheetWindow::nameCellsForScreenReaders() {
    for (int slot = 0; slot < ScoreSheet::CellCount; ++slot) {
        if (QLineEdit* box = boxes_[slot]) {
            box->setAccessibleName(ToQt(CellDescription(ScoreSheet::CellAt(slot))));
        }
    }
}

void SheetWindow::accessibilityActiveChanged(bool active) {
    if (active && !cellsNamed_) {
        cellsNamed_ = true;
        nameCellsForScreenReaders();
    }
}

void SheetWindow::buildHeadings(QWidget* frame) {
    courseName_ =
        Caption(frame, ToQt(sheet_.Get(Group::CName, 0)), SheetLayout::CourseName, Qt::AlignLeft);
    courseName_->setObjectName(QStringLiteral("CName"));
    courseName_->setFont(SheetFont(18, QFont::Bold));

    for (const SheetLayout::RowHeading& heading : SheetLayout::RowHeadings()) {
        Caption(frame, QString::fromLatin1(heading.text), heading.box, Qt::AlignHCenter);
    }
    for (int r = 0; r < RoundCount; ++r) {
        roundCaptions_[r] = Caption(frame, ToQt(sheet_.Get(Group::Round, r)),
                                    SheetLayout::RoundCaption(r), Qt::AlignHCenter);
        roundCaptions_[r]->setObjectName(QStringLiteral("Round%1").arg(r));
    }
    for (const auto row :
         {SheetLayout::HeadingRow::AboveRounds, SheetLayout::HeadingRow::BelowRounds}) {
        for (int column = 1; column <= SheetLayout::ScoreColumn; ++column) {
            Caption(frame, ToQt(ColumnHeading(column)), SheetLayout::ColumnHeading(column, row),
                    Qt::AlignLeft);
        }
    }
}

void SheetWindow::buildCommands(QWidget* frame) {
    auto* commands = new QGroupBox(QStringLiteral("Commands"), frame);
    commands->setGeometry(SheetLayout::CommandsFrame);
    struct Command {
        const char* name;
        const char* caption;
        void (SheetWindow::*run)();
    };
    const Command buttons[] = {
        {"cmdCalc", "CALC", &SheetWindow::calc},
        {"cmdSave", "SAVE", &SheetWindow::save},
        {"cmdLoad", "LOAD", &SheetWindow::load},
        {"cmdPrint", "PRINT", &SheetWindow::print},
    };
    for (int i = 0; i < static_cast<int>(std::size(buttons)); ++i) {
        auto* button = new QPushButton(QString::fromLatin1(buttons[i].caption), commands);
        button->setObjectName(QString::fromLatin1(buttons[i].name));
        button->setGeometry(SheetLayout::CommandButton(i));
        const auto run = buttons[i].run;
        connect(button, &QPushButton::clicked, this, [this, run] { (this->*run)(); });
    }

    auto* clear = new QGroupBox(QStringLiteral("Clear"), frame);
    clear->setGeometry(SheetLayout::ClearFrame);
    for (int index = 0; index <= ClearAllIndex; ++index) {
        const bool all = index == ClearAllIndex;
        auto* button =
            new QPushButton(all ? QStringLiteral("ALL") : QStringLiteral("CLEAR"), clear);
        button->setObjectName(QStringLiteral("cmdClear%1").arg(index));
        button->setGeometry(SheetLayout::ClearButton(index));
        button->setAccessibleDescription(
            all ? QStringLiteral("Clears the strokes of all rounds")
                : QStringLiteral("Clears the strokes of round %1").arg(index + 1));
        connect(button, &QPushButton::clicked, this, [this, index] { clearRounds(index); });
    }
}

// Tab leads across the 18 pars, then round by round across the strokes of each round.
void SheetWindow::setTypingOrder() {
    QWidget* previous = cellBox({Group::Par, 0});
    auto chain = [&previous](QWidget* next) {
        setTabOrder(previous, next);
        previous = next;
    };
    for (int h = 1; h < HoleCount; ++h) {
        chain(cellBox({Group::Par, h}));
    }
    for (int r = 0; r < RoundCount; ++r) {
        for (int h = 1; h <= HoleCount; ++h) {
            chain(cellBox(Stroke(h, r)));
        }
    }
}

void SheetWindow::showCell(CellRef cell) {
    const QString text = ToQt(sheet_.Get(cell));
    if (QLineEdit* box = boxes_[ScoreSheet::Slot(cell)]) {
        if (box->text() != text) { // typing into a box already shows its text
            box->setText(text);
            if (!box->isEnabled()) {
                FitText(*box, cellMetrics_);
            }
        }
    } else if (cell.group == Group::CName) {
        courseName_->setText(text);
    } else if (cell.group == Group::Round) {
        roundCaptions_[cell.index]->setText(text);
    }
}

void SheetWindow::calc() {
    if (const auto stop = Calculate(sheet_)) {
        tellUser(ToQt(DescribeCalcStop(*stop)));
        return;
    }
    showAnalysis();
}

// Each hole's average, par difference and rank tell its figures when hovered over, below
// the cell's own text.
void SheetWindow::showAnalysis() {
    const CourseAnalysis analysis = AnalyseCourse(sheet_);
    for (int hole = 1; hole <= HoleCount; ++hole) {
        const QString figures = HoleToolTip(analysis, hole);
        for (Group group : {Group::Avg, Group::Par_Diff, Group::Rank}) {
            QLineEdit* box = cellBox({group, hole - 1});
            const QString text = box->text().trimmed();
            box->setToolTip(text.isEmpty() ? figures : text + QStringLiteral("\n\n") + figures);
        }
    }
}

void SheetWindow::save() {
    WindowCoursePrompt prompt(this, chooseFile_);
    if (const auto error = SaveCourse(sheet_, prompt)) {
        tellUser(ToQt(DescribeCourseError(*error)));
    }
}

void SheetWindow::load() {
    WindowCoursePrompt prompt(this, chooseFile_);
    if (const auto error = LoadCourse(sheet_, prompt)) {
        tellUser(ToQt(DescribeCourseError(*error)));
    }
}

void SheetWindow::clearRounds(int index) {
    ClearRounds(sheet_, index);
}

// The print job carries the course's name, so that it can be told apart in the queue.
void SheetWindow::print() {
    const std::string course = CourseName(sheet_);
    const QString title = course.empty()
                              ? QStringLiteral("Holecraft score sheet")
                              : QStringLiteral("Holecraft score sheet: %1").arg(ToQt(course));
    if (const auto problem = PrintSheet(*this, title)) {
        tellUser(*problem);
    }
}

void SheetWindow::tellUser(const QString& text) {
    if (tellUser_) {
        tellUser_(text);
        return;
    }
    QMessageBox message(QMessageBox::Warning, QStringLiteral("Holecraft"), text, QMessageBox::Ok,
                        this);
    message.setObjectName(QStringLiteral("message"));
    message.exec();
}

} // namespace holecraft
