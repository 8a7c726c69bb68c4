#include "ui/SheetWindow.h"
#include "ui/WindowWords.h"

#include "calc/Calculate.h"
#include "coursefile/CourseCommands.h"
#include "report/CalcStopWords.h"
#include "report/CourseErrorWords.h"
#include "season/SheetReport.h"
#include "sheet/ClearRounds.h"
#include "sheet/EntryChanges.h"
#include "sheet/SheetTexts.h"
#include "text/Words.h"
#include "ui/CellPalettes.h"
#include "ui/CourseNameDialog.h"
#include "ui/EntriesCommand.h"
#include "ui/EntryEditActions.h"
#include "ui/EntryKeys.h"
#include "ui/EntryValidator.h"
#include "ui/FirstStartHint.h"
#include "ui/HoleToolTip.h"
#include "ui/MemoryGuard.h"
#include "ui/PrintSheet.h"
#include "ui/SaveBytes.h"
#include "ui/ScreenFit.h"
#include "ui/SeasonWindow.h"
#include "ui/SheetCaptions.h"
#include "ui/SheetLayout.h"
#include "ui/StartUpTimes.h"
#include "ui/StrokeIndexWindow.h"
#include "ui/UserMessage.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QUndoStack>

#include "text/Worded.h"
#include <algorithm>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

namespace holecraft {

namespace {

QString ToQt(const std::string& text) {
    return QString::fromStdString(text);
}

// Whether a box in `own` looks as one in `inherited` wherever an enabled box is seen: the
// colours its own palette sets, in active and inactive windows.
bool ShowsAlike(const QPalette& own, const QPalette& inherited) {
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        for (const auto role : {QPalette::Base, QPalette::Text}) {
            if (own.brush(group, role) != inherited.brush(group, role)) {
                return false;
            }
        }
    }
    return true;
}

// The yellow row is often read as the stroke index, which it is not.
QString HcExplanation() {
    return Tr("HC is twice the par less one (1 for a par below 2); it is not the stroke index. "
              "The suggested stroke index is in the window Stroke index (Ctrl+R).");
}

// A box is too narrow for the longer computed texts (an average round score such as
// ‹ 85.66›, a par difference with 15 digits) in most sans-serif fonts, so such a text is set
// smaller until it fits, down to a size that stays readable; the tool tip always holds the
// whole text (showResultTips).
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
    box.setCursorPosition(0); // a text that still does not fit shows its start
}

// "typing in round 2, hole 3": the name of a finished edit in the history.
QString TypingStepName(CellRef cell) {
    return Tr("typing in %1").arg(ToQt(LowerFirst(CellDescription(cell))));
}

QLabel* Caption(QWidget* parent, const QString& text, const QRect& geometry,
                Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

} // namespace

SheetWindow::SheetWindow(QWidget* parent, StartUpTimes* times)
    : QFrame(parent), fonts_(ChooseSheetFonts()), cellMetrics_(fonts_.text) {
    MarkStartUp(times, "fonts chosen");
    setObjectName(QStringLiteral("Form1"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFont(fonts_.text);
    const QRect content = SheetLayout::SheetContent;
    setFixedSize(content.width() + 2 * lineWidth(), content.height() + 2 * lineWidth());

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(SheetLayout::Frame1.translated(lineWidth(), lineWidth()));
    // A click on a computed box, a caption or between the boxes takes the focus here, away
    // from every entry box: keys typed next go nowhere rather than into a box out of view.
    frame->setFocusPolicy(Qt::ClickFocus);
    frame->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(frame, &QWidget::customContextMenuRequested, this,
            [this, frame](QPoint at) { showContextMenu(nullptr, frame->mapToGlobal(at)); });
    undo_ = new QUndoStack(this);
    undo_->setUndoLimit(100);
    // An edit is finished when the focus leaves its box, wherever it goes.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        if (openEdit_ && old == cellBox(openEdit_->cell)) {
            finishTyping();
        }
    });

    MarkStartUp(times, "undo stack");
    buildHeadings(frame);
    MarkStartUp(times, "captions");
    buildCells(frame);
    MarkStartUp(times, "entry boxes");
    colourCells();
    MarkStartUp(times, "palettes");
    wireEntryBoxes();
    MarkStartUp(times, "entry checks, keys, tool tips");
    buildCommands(frame);
    MarkStartUp(times, "buttons and keys");
    setTypingOrder();
    MarkStartUp(times, "typing order");
    // Naming 650 boxes costs a noticeable part of opening the window, and only assistive
    // technology reads the names: they are given once it is active, at once if it already is.
    QAccessible::installActivationObserver(this);
    accessibilityActiveChanged(QAccessible::isActive());
    MarkStartUp(times, "accessible names");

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
    for (int slot = 0; slot < ScoreSheet::CellCount; ++slot) {
        const CellRef cell = ScoreSheet::CellAt(slot);
        const QRect geometry = SheetLayout::CellBox(cell);
        if (geometry.isNull()) {
            continue; // shown by a label
        }
        auto* box = new QLineEdit(frame);
        box->setGeometry(geometry);
        box->setAlignment(Qt::AlignCenter);
        if (const std::string& text = sheet_.Get(cell); !text.empty()) {
            box->setText(ToQt(text));
        }
        boxes_[slot] = box;
    }
}

// One palette a kind of cell, shared by all boxes of that kind. An entry box is never
// disabled, so where its kind has the desktop's own colours and the desktop draws them
// alike in inactive windows (the strokes of every round), the palette it inherits already
// shows it as its own would: it keeps that one, since setting a palette on each of 540
// boxes took a tenth of building the sheet.
void SheetWindow::colourCells() {
    const QPalette inherited = boxes_[ScoreSheet::Slot({Group::Par, 0})]->palette();
    CellPalettes palettes(palette(), false);
    for (int slot = 0; slot < ScoreSheet::CellCount; ++slot) {
        QLineEdit* box = boxes_[slot];
        if (box == nullptr) {
            continue;
        }
        const CellRef cell = ScoreSheet::CellAt(slot);
        const QPalette& own = palettes.Of(cell);
        if (!IsEnteredCell(cell) || !ShowsAlike(own, inherited)) {
            box->setPalette(own);
        }
    }
}

void SheetWindow::wireEntryBoxes() {
    entryValidator_ = new EntryValidator(this); // one for all entry boxes
    // One filter for all entry boxes, which also opens their context menus: no connection
    // a box at start-up.
    entryKeys_ =
        new EntryKeys(this, [this](QLineEdit* box, QPoint at) { showContextMenu(box, at); });
    for (int slot = 0; slot < ScoreSheet::CellCount; ++slot) {
        const CellRef cell = ScoreSheet::CellAt(slot);
        QLineEdit* box = boxes_[slot];
        if (box == nullptr) {
            continue;
        }
        if (IsEnteredCell(cell)) {
            box->setValidator(entryValidator_);
            box->installEventFilter(entryKeys_);
            connect(box, &QLineEdit::textEdited, this,
                    [this, cell](const QString& text) { typed(cell, text); });
        } else {
            box->setEnabled(false);
            box->setFocusPolicy(Qt::NoFocus);
            if (cell.group == Group::HC) {
                box->setToolTip(HcExplanation());
            }
        }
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
    courseName_->setFont(fonts_.courseName);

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

namespace {

// Enter on a focused button presses it, as a keyboard user expects.
QPushButton* Button(const char* caption, QWidget* parent, const QString& name,
                    const QRect& geometry) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setAutoDefault(true);
    return button;
}

// "F9, Ctrl+Return or Ctrl+Enter"
QString KeysText(const QList<QKeySequence>& keys) {
    QStringList texts;
    for (const QKeySequence& key : keys) {
        texts << key.toString(QKeySequence::NativeText);
    }
    const QString last = texts.takeLast();
    return texts.isEmpty() ? last : Tr("%1 or %2").arg(texts.join(QStringLiteral(", ")), last);
}

} // namespace

void SheetWindow::buildCommands(QWidget* frame) {
    auto* commands = new QGroupBox(QString::fromLatin1(SheetCaptions::CommandsTitle), frame);
    commands->setGeometry(SheetLayout::CommandsFrame);
    struct Command {
        const char* name;
        const char* tip;
        QList<QKeySequence> keys;
        void (SheetWindow::*run)();
    };
    const Command buttons[] = {
        {"cmdCalc",
         ForTranslation("Work out totals, averages and ranks; Ctrl+R shows the suggested stroke "
                        "index, and Ctrl+Shift+R the window Season, for a season of scorecard "
                        "exports"),
         {QKeySequence(Qt::Key_F9), QKeySequence(Qt::CTRL | Qt::Key_Return),
          QKeySequence(Qt::CTRL | Qt::Key_Enter)}, // Enter of the numeric keypad
         &SheetWindow::calc},
        {"cmdSave",
         ForTranslation("Save the course to a file"),
         {QKeySequence::Save},
         &SheetWindow::save},
        {"cmdLoad",
         ForTranslation("Load a course from a file"),
         {QKeySequence::Open},
         &SheetWindow::load},
        {"cmdPrint", ForTranslation("Print the sheet"), {QKeySequence::Print}, &SheetWindow::print},
    };
    for (int i = 0; i < static_cast<int>(std::size(buttons)); ++i) {
        const Command& command = buttons[i];
        QPushButton* button =
            Button(SheetCaptions::Commands[static_cast<std::size_t>(i)], commands,
                   QString::fromLatin1(command.name), SheetLayout::CommandButton(i));
        button->setToolTip(QStringLiteral("%1 (%2)").arg(Tr(command.tip), KeysText(command.keys)));
        const auto run = command.run;
        const QString caption =
            QString::fromLatin1(SheetCaptions::Commands[static_cast<std::size_t>(i)]);
        connect(button, &QPushButton::clicked, this,
                [this, run, caption] { runCommand(caption, [this, run] { (this->*run)(); }); });
        auto* shortcut = new QShortcut(this);
        shortcut->setKeys(command.keys);
        connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
    }

    auto* clear = new QGroupBox(QString::fromLatin1(SheetCaptions::ClearTitle), frame);
    clear->setGeometry(SheetLayout::ClearFrame);
    for (int index = 0; index <= ClearAllIndex; ++index) {
        const bool all = index == ClearAllIndex;
        QPushButton* button =
            Button(all ? SheetCaptions::ClearAll : SheetCaptions::Clear, clear,
                   QStringLiteral("cmdClear%1").arg(index), SheetLayout::ClearButton(index));
        button->setAccessibleDescription(all ? Tr("Clears the strokes of all rounds")
                                             : Tr("Clears the strokes of round %1").arg(index + 1));
        // Thirty buttons all read out as "CLEAR" would leave a listener to count them.
        if (!all) {
            button->setAccessibleName(Tr("CLEAR round %1").arg(index + 1));
        }
        connect(button, &QPushButton::clicked, this, [this, index, all] {
            runCommand(all ? QStringLiteral("ALL") : QStringLiteral("CLEAR"),
                       [this, index] { clearRounds(index); });
        });
    }

    // Ctrl+Z takes back the latest step of the sheet's history, typing included; the boxes
    // leave the keys to it (EntryKeys).
    const std::pair<QKeySequence::StandardKey, void (SheetWindow::*)()> steps[] = {
        {QKeySequence::Undo, &SheetWindow::undo},
        {QKeySequence::Redo, &SheetWindow::redo},
    };
    for (const auto& [key, step] : steps) {
        auto* action = new QAction(this);
        action->setShortcuts(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, step);
        addAction(action);
    }
    auto* strokeIndex = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    connect(strokeIndex, &QShortcut::activated, this,
            [this] { runCommand(Tr("Stroke index"), [this] { showStrokeIndex(); }); });
    auto* season = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R), this);
    connect(season, &QShortcut::activated, this,
            [this] { runCommand(QStringLiteral("Season"), [this] { showSeason(); }); });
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
        if (IsEnteredCell(cell) && !resultsStale_) {
            resultsStale_ = true;
            showResultTips();
            showResultsStale(true);
            if (strokeIndex_ != nullptr && calculated_) {
                strokeIndex_->setOutOfDate(true);
            }
        }
    } else if (cell.group == Group::CName) {
        showCourseLine();
    } else if (cell.group == Group::Round) {
        roundCaptions_[cell.index]->setText(text);
    }
}

// A course name with folders in it (as "Browse..." gives) shows only the file's name, and
// a name too long for the line ends in "…"; the tool tip then holds the whole name. The
// cell keeps the whole name, so the next SAVE offers it.
void SheetWindow::showCourseLine() {
    const QString line = ToQt(sheet_.Get(Group::CName, 0));
    const QString name = ToQt(CourseName(sheet_));
    const QString file = QFileInfo(name).fileName();
    const QString shown =
        file.isEmpty() || file == name ? line : ToQt(CourseLine(file.toStdString()));
    const QString fitted =
        courseName_->fontMetrics().elidedText(shown, Qt::ElideRight, courseName_->width());
    courseName_->setText(fitted);
    courseName_->setToolTip(fitted == line ? QString() : name);
}

void SheetWindow::calc() {
    finishTyping();
    try {
        calcEntries();
    } catch (const std::bad_alloc&) {
        // Results half worked out are those of no CALC.
        resultsStale_ = true;
        showResultsStale(true);
        throw;
    }
}

void SheetWindow::calcEntries() {
    if (const auto done = Calculate(sheet_); !done) {
        tellUser(ToQt(DescribeCalcStop(done.Error())));
        // Straight to the entry to mend; the frame scrolls to it.
        if (QLineEdit* box = cellBox(done.Error().cell); box != nullptr && box->isEnabled()) {
            box->setFocus(Qt::OtherFocusReason);
            box->selectAll();
        }
        return;
    }
    resultsStale_ = false;
    showAnalysis();
    showResultTips();
    showResultsStale(false);
}

// While the entries differ from those of the last CALC, the computed boxes show its results
// with their text faded towards the box's colour (StaleText), on screen and so in print; the
// colours of the boxes stay, as they are part of reading the sheet.
void SheetWindow::showResultsStale(bool stale) {
    if (stale == resultsLookStale_) {
        return;
    }
    resultsLookStale_ = stale;
    CellPalettes palettes(palette(), stale);
    for (int slot = 0; slot < ScoreSheet::CellCount; ++slot) {
        QLineEdit* box = boxes_[slot];
        if (box == nullptr || box->isEnabled()) {
            continue;
        }
        box->setPalette(palettes.Of(ScoreSheet::CellAt(slot)));
    }
}

// Each hole's average, par difference and rank tell its figures when hovered over, below
// the cell's own text; the window "Stroke index" shows the whole report, when open.
void SheetWindow::showAnalysis() {
    calculatedSheet_ = sheet_;
    analyseCalculated();
}

// The analysis of the last CALC's entries, with the card in use and the recommendations the
// window "Stroke index" gives.
void SheetWindow::analyseCalculated() {
    const ScoreSheet& sheet = *calculatedSheet_;
    const std::string course = CourseName(sheet);
    calculated_ = ReportOfSheet(
        sheet, {.source = course.empty() ? Worded("the sheet") : course,
                .rules = strokeIndex_ != nullptr ? strokeIndex_->rules() : RuleSet::Name::Guidance,
                .current = strokeIndex_ != nullptr ? strokeIndex_->cardInUse() : std::nullopt,
                .reader = ReportReader::Window,
                .threads = threads_});
    for (int hole = 1; hole <= HoleCount; ++hole) {
        holeFigures_[hole - 1] = HoleToolTip(calculated_->analysis, hole);
    }
    if (strokeIndex_ != nullptr && strokeIndex_->isVisible()) {
        showStrokeIndexReport();
    }
}

void SheetWindow::showStrokeIndexReport() {
    strokeIndex_->showCalculated(calculated_, CourseName(sheet_));
    strokeIndex_->setOutOfDate(calculated_ && resultsStale_);
}

// Beside the sheet's frame where the screen has room, else over its right side.
void SheetWindow::showStrokeIndex() {
    finishTyping();
    const bool opening = strokeIndex_ == nullptr;
    if (opening) {
        strokeIndex_ = new StrokeIndexWindow(this);
        strokeIndex_->setSeasonOpener([this] { showSeason(); });
        strokeIndex_->setChoicesChanged([this] {
            if (calculatedSheet_) {
                analyseCalculated();
            }
        });
    }
    showStrokeIndexReport();
    if (opening || !strokeIndex_->isVisible()) {
        FitOnScreen(*strokeIndex_);
        const QRect frame = window()->frameGeometry();
        const QScreen* screen = window()->screen();
        const QRect room = screen ? screen->availableGeometry() : frame;
        const int x =
            std::min(frame.right() + 1, room.right() - strokeIndex_->width() - FrameWidth);
        strokeIndex_->move(std::max(room.left(), x), std::max(room.top(), frame.top()));
    }
    strokeIndex_->show();
    strokeIndex_->raise();
    strokeIndex_->activateWindow();
}

void SheetWindow::offerSeasonHint() {
    if (auto* calc = findChild<QPushButton*>(QStringLiteral("cmdCalc"))) {
        ShowSeasonHintOnFirstStart(*calc);
    }
}

void SheetWindow::showSeason() {
    if (season_ == nullptr) {
        season_ = new SeasonWindow(this);
        season_->restoreState();
        FitOnScreen(*season_);
    }
    if (strokeIndex_ != nullptr) {
        season_->setCardInUse(strokeIndex_->cardInUse());
    }
    season_->show();
    season_->raise();
    season_->activateWindow();
}

// The tool tip of a computed box holds its whole text (a long one is set small or cut in
// the box) and, in the hole rows, the hole's figures. While the entries differ from those of
// the last CALC, the box still shows that CALC's result, and its tool tip says so first.
void SheetWindow::showResultTips() {
    const QString stale = Tr("The entries have changed since the last CALC.");
    for (int slot = 0; slot < ScoreSheet::CellCount; ++slot) {
        QLineEdit* box = boxes_[slot];
        if (box == nullptr || box->isEnabled()) {
            continue;
        }
        const CellRef cell = ScoreSheet::CellAt(slot);
        QStringList parts;
        if (const QString text = box->text().trimmed(); !text.isEmpty()) {
            parts << text;
        }
        const bool holeRow =
            cell.group == Group::Avg || cell.group == Group::Par_Diff || cell.group == Group::Rank;
        if (holeRow && cell.index < HoleCount && !holeFigures_[cell.index].isEmpty()) {
            parts << holeFigures_[cell.index];
        }
        if (cell.group == Group::HC) {
            parts << HcExplanation();
        }
        if (resultsStale_ && !parts.isEmpty()) {
            parts.prepend(stale);
        }
        box->setToolTip(parts.join(QStringLiteral("\n\n")));
    }
}

void SheetWindow::save() {
    saveCourse();
}

bool SheetWindow::saveCourse() {
    finishTyping();
    WindowCoursePrompt prompt(this, chooseFile_);
    const CourseCommandOutcome outcome = SaveCourse(sheet_, prompt);
    if (!outcome) {
        tellUser(ToQt(DescribeCourseError(outcome.Error())));
        return false;
    }
    if (outcome.Value() == CourseCommandEnd::Done) {
        stored_ = sheet_;
    }
    return outcome.Value() == CourseCommandEnd::Done;
}

bool SheetWindow::hasUnsavedChanges() const {
    return typingToFinish() || !SameEntries(stored_, sheet_);
}

bool SheetWindow::mayClose() {
    const bool closing = sheetMayClose();
    // The season's files, card and choices stay for the next start: closing the sheet would
    // otherwise take a secretary's work in the window "Season" with it, unasked.
    if (closing && season_ != nullptr) {
        season_->keepState();
    }
    return closing;
}

bool SheetWindow::sheetMayClose() {
    finishTyping();
    if (!hasUnsavedChanges()) {
        return true;
    }
    const QString course = QFileInfo(ToQt(CourseName(sheet_))).fileName();
    QMessageBox question(QMessageBox::Question, QStringLiteral("Holecraft"),
                         course.isEmpty()
                             ? Tr("Save the changes to this course before closing?")
                             : Tr("Save the changes to \"%1\" before closing?").arg(course),
                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    question.setObjectName(QStringLiteral("closeQuestion"));
    question.setInformativeText(Tr("The pars and strokes differ from those last saved or loaded."));
    question.button(QMessageBox::Discard)->setText(Tr("Don't save"));
    question.setDefaultButton(QMessageBox::Save);
    question.setEscapeButton(QMessageBox::Cancel);
    switch (question.exec()) {
    case QMessageBox::Save:
        return saveCourse();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

// Runs a command that may change many entries at once, so that Ctrl+Z can bring them back.
// The sheet itself asks nothing before such a command; the undo stack is the safety net.
void SheetWindow::withUndo(const QString& text, const std::function<void()>& command) {
    finishTyping();
    ScoreSheet before = sheet_;
    try {
        command();
    } catch (...) {
        // The entries as they were first, which needs no memory; then every box shows them.
        sheet_ = std::move(before);
        for (int slot = 0; slot < ScoreSheet::CellCount; ++slot) {
            showCell(ScoreSheet::CellAt(slot));
        }
        showCourseLine();
        throw;
    }
    std::vector<EntryChange> changes = EntryChanges(before, sheet_);
    if (!changes.empty()) {
        undo_->push(new EntriesCommand(sheet_, text, std::move(changes)));
    }
}

namespace {

// The name of the course to LOAD, given before: the file the program was started with.
class GivenCourse : public CoursePrompt {
public:
    explicit GivenCourse(std::string name) : name_(std::move(name)) {}
    std::string AskName(const NameRequest&) override { return std::exchange(name_, {}); }
    bool ConfirmReplace(const std::string&) override { return false; }

private:
    std::string name_;
};

} // namespace

void SheetWindow::openFiles(const QStringList& paths) {
    if (paths.isEmpty()) {
        return;
    }
    if (paths.size() == 1 &&
        paths.front().endsWith(QStringLiteral(".course"), Qt::CaseInsensitive)) {
        loadFile(paths.front());
        return;
    }
    showSeason();
    season_->addFiles(paths);
}

void SheetWindow::loadFile(const QString& path) {
    // A new start holds no entries to lose; a sheet that does is asked about first.
    if (hasUnsavedChanges() && !sheetMayClose()) {
        return;
    }
    withUndo(QStringLiteral("LOAD"), [this, &path] {
        GivenCourse prompt(path.toStdString());
        const CourseCommandOutcome outcome = LoadCourse(sheet_, prompt);
        if (!outcome) {
            tellUser(ToQt(DescribeCourseError(outcome.Error())));
        } else if (outcome.Value() == CourseCommandEnd::Done) {
            stored_ = sheet_;
        }
    });
}

void SheetWindow::load() {
    withUndo(QStringLiteral("LOAD"), [this] {
        WindowCoursePrompt prompt(this, chooseFile_);
        const CourseCommandOutcome outcome = LoadCourse(sheet_, prompt);
        if (!outcome) {
            tellUser(ToQt(DescribeCourseError(outcome.Error())));
        } else if (outcome.Value() == CourseCommandEnd::Done) {
            stored_ = sheet_;
        }
    });
}

void SheetWindow::clearRounds(int index) {
    withUndo(index == ClearAllIndex ? QStringLiteral("ALL") : QStringLiteral("CLEAR"),
             [this, index] { ClearRounds(sheet_, index); });
}

// The print job carries the course's name, so that it can be told apart in the queue.
void SheetWindow::print() {
    finishTyping();
    const std::string course = CourseName(sheet_);
    const QString title = course.empty() ? Tr("Holecraft score sheet")
                                         : Tr("Holecraft score sheet: %1").arg(ToQt(course));
    if (const auto problem = PrintSheet(*this, title)) {
        tellUser(*problem);
    }
}

// Typing changes the sheet at once, so that CALC and SAVE always see what is on screen; the
// history takes the box's edit as one step when it is finished.
void SheetWindow::typed(CellRef cell, const QString& text) {
    if (!openEdit_ || !(openEdit_->cell == cell)) {
        finishTyping();
        openEdit_ = OpenEdit{cell, sheet_.Get(cell)};
    }
    sheet_.Set(cell, text.toStdString());
}

bool SheetWindow::typingToFinish() const {
    return openEdit_ && sheet_.Get(openEdit_->cell) != openEdit_->before;
}

void SheetWindow::finishTyping() {
    if (!openEdit_) {
        return;
    }
    const OpenEdit edit = *openEdit_;
    openEdit_.reset();
    std::string after = sheet_.Get(edit.cell);
    if (after == edit.before) {
        return;
    }
    undo_->push(new EntriesCommand(sheet_, TypingStepName(edit.cell),
                                   {EntryChange{edit.cell, edit.before, std::move(after)}}));
}

void SheetWindow::undo() {
    finishTyping();
    undo_->undo();
}

void SheetWindow::redo() {
    finishTyping();
    undo_->redo();
}

QString SheetWindow::undoText() const {
    if (typingToFinish()) {
        return Tr("Undo %1").arg(TypingStepName(openEdit_->cell));
    }
    return undo_->canUndo() ? Tr("Undo %1").arg(undo_->undoText()) : QString();
}

QString SheetWindow::redoText() const {
    // A finished edit starts a new line of history, where there is nothing to redo.
    if (typingToFinish() || !undo_->canRedo()) {
        return {};
    }
    return Tr("Redo %1").arg(undo_->redoText());
}

void SheetWindow::showContextMenu(QLineEdit* box, QPoint at) {
    const std::unique_ptr<QMenu> menu(contextMenu(box));
    menu->exec(at);
}

QMenu* SheetWindow::contextMenu(QLineEdit* box) {
    auto* menu = new QMenu(this);
    struct Step {
        QString text;
        QString plain;
        const char* name;
        void (SheetWindow::*run)();
    };
    const Step steps[] = {
        {undoText(), Tr("Undo"), "sheetUndo", &SheetWindow::undo},
        {redoText(), Tr("Redo"), "sheetRedo", &SheetWindow::redo},
    };
    for (const Step& step : steps) {
        QAction* action = menu->addAction(step.text.isEmpty() ? step.plain : step.text);
        action->setEnabled(!step.text.isEmpty());
        action->setObjectName(QString::fromLatin1(step.name));
        connect(action, &QAction::triggered, this, step.run);
    }
    if (box != nullptr) {
        menu->addSeparator();
        AddEntryEditActions(*menu, *box);
    }
    menu->addSeparator();
    // The key is shown after a tab, not bound: the sheet's own shortcut takes it.
    const QString key = QKeySequence(Qt::CTRL | Qt::Key_R).toString(QKeySequence::NativeText);
    QAction* strokeIndex =
        menu->addAction(Tr("Stroke index") + QLatin1Char('\t') + key, this,
                        [this] { runCommand(Tr("Stroke index"), [this] { showStrokeIndex(); }); });
    strokeIndex->setObjectName(QStringLiteral("strokeIndex"));
    const QString seasonKey =
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R).toString(QKeySequence::NativeText);
    QAction* season =
        menu->addAction(Tr("Season...") + QLatin1Char('\t') + seasonKey, this,
                        [this] { runCommand(QStringLiteral("Season"), [this] { showSeason(); }); });
    season->setObjectName(QStringLiteral("season"));
    return menu;
}

// Runs a command of the sheet, telling the user where memory runs out; the sheet keeps its
// entries (withUndo puts back those a command had changed).
void SheetWindow::runCommand(const QString& name, const std::function<void()>& command) {
    RunGuarded(name, command, [this](const QString& text) { tellUser(text); });
}

void SheetWindow::tellUser(const QString& text) {
    TellUser(tellUser_, this, text);
}

} // namespace holecraft
