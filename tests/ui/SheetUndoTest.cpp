#include "coursefile/CourseFile.h"
#include "sheet/ClearRounds.h"
#include "sheet/EntryChanges.h"
#include "tests/support/DialogAnswer.h"
#include "tests/support/SheetWidgets.h"
#include "ui/SheetWindow.h"
#include "ui/TextContrast.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>

using namespace holecraft;
using holecraft::testing::Button;
using holecraft::testing::Focused;

namespace {

void Undo() {
    QTest::keyClick(Focused(), Qt::Key_Z, Qt::ControlModifier);
}

void Redo() {
    QTest::keyClick(Focused(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
}

bool SameEntriesAndName(const ScoreSheet& a, const ScoreSheet& b) {
    return EntryChanges(a, b).empty();
}

// Every par, every stroke and the course line filled, each cell with a text of its own.
void FillEntries(ScoreSheet& sheet, const std::string& mark) {
    for (int h = 1; h <= HoleCount; ++h) {
        sheet.Set(Group::Par, h - 1, std::to_string(3 + h % 3));
        for (int r = 0; r < RoundCount; ++r) {
            sheet.SetStroke(h, r, std::to_string((h + r) % 5 + 2) + mark);
        }
    }
    sheet.Set(Group::CName, 0, "Course name: " + mark);
}

// A window on screen and active, so that keys reach it as they reach the user's.
class ShownWindow {
public:
    ShownWindow() {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window)) {
            qFatal("the sheet did not become active");
        }
    }
    SheetWindow window;
};

} // namespace

class SheetUndoTest : public QObject {
    Q_OBJECT

private slots:
    void spaceOnAllThenCtrlZBringsEveryCellBack();
    void undoGoesBackSeveralCommandsAndRedoesThem();
    void undoTakesBackTheTypingThenTheCommandBeforeIt();
    void historyNeverLosesATextThatWasOnTheSheet();
    void aCorrectionAfterLoadIsUndoneAndRedoneByItself();
    void contextMenusOfferTheSheetsUndoByName();
    void staleResultsReadFadedOnEveryRow();
    void aClickIntoABoxSelectsItsText();
    void loadThenCtrlZBringsBackTheEntriesAndTheCourseLine();
    void resultsStayButTheirTipsSayTheEntriesChanged();
};

// The slip that wiped the sheet: Shift+Tab from the first par lands on ALL, and Space
// presses it.
void SheetUndoTest::spaceOnAllThenCtrlZBringsEveryCellBack() {
    ShownWindow shown;
    SheetWindow& window = shown.window;
    FillEntries(window.sheet(), "");
    const ScoreSheet filled = window.sheet();
    window.cellBox({Group::Par, 0})->setFocus();
    QTest::keyClick(Focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(Focused(), Button(window, "cmdClear30"));
    QTest::keyClick(Focused(), Qt::Key_Space);
    QCOMPARE(window.sheet().StrokeText(7, 12), "");

    Undo();
    QVERIFY(window.sheet() == filled);
    QCOMPARE(window.cellBox(Stroke(7, 12))->text(),
             QString::fromStdString(filled.StrokeText(7, 12)));
    Redo();
    for (int r = 0; r < RoundCount; ++r) {
        QCOMPARE(window.sheet().StrokeText(18, r), "");
    }
    Undo();
    QVERIFY(window.sheet() == filled);
}

void SheetUndoTest::undoGoesBackSeveralCommandsAndRedoesThem() {
    ShownWindow shown;
    SheetWindow& window = shown.window;
    FillEntries(window.sheet(), "");
    const ScoreSheet filled = window.sheet();
    QTest::mouseClick(Button(window, "cmdClear2"), Qt::LeftButton);
    const ScoreSheet round3Cleared = window.sheet();
    QTest::mouseClick(Button(window, "cmdClear2"), Qt::LeftButton); // changes nothing more
    QTest::mouseClick(Button(window, "cmdClear30"), Qt::LeftButton);
    const ScoreSheet allCleared = window.sheet();

    Undo();
    QVERIFY(window.sheet() == round3Cleared);
    Undo();
    QVERIFY(window.sheet() == filled);
    Undo(); // nothing left to undo
    QVERIFY(window.sheet() == filled);
    Redo();
    Redo();
    QVERIFY(window.sheet() == allCleared);
}

// Ctrl+Z first takes back what was typed in the box, then the command before it.
void SheetUndoTest::undoTakesBackTheTypingThenTheCommandBeforeIt() {
    ShownWindow shown;
    SheetWindow& window = shown.window;
    window.sheet().SetStroke(1, 0, "4");
    QTest::mouseClick(Button(window, "cmdClear0"), Qt::LeftButton);
    QLineEdit* box = window.cellBox(Stroke(1, 0));
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(Focused(), box);
    QTest::keyClicks(box, "7");
    QCOMPARE(window.sheet().StrokeText(1, 0), "7");

    Undo();
    QCOMPARE(box->text(), "");
    QCOMPARE(window.sheet().StrokeText(1, 0), "");
    Undo();
    QCOMPARE(box->text(), "4");
    QCOMPARE(window.sheet().StrokeText(1, 0), "4");
}

namespace {

// What the history should do, step by step: a list of the sheet's entries after each step,
// and the edit of the box being typed in, which becomes a step when it is finished.
class HistoryModel {
public:
    explicit HistoryModel(const ScoreSheet& start) : states_{start}, current_(start) {}

    void Type(CellRef cell, const std::string& text) {
        if (open_ != cell) {
            Finish();
            open_ = cell;
        }
        current_.Set(cell, text);
    }
    void Finish() {
        if (open_) {
            open_.reset();
            Push();
        }
    }
    void Clear(int index) {
        Finish();
        ClearRounds(current_, index);
        Push();
    }
    void Undo() {
        Finish();
        if (at_ > 0) {
            current_ = states_[--at_];
        }
    }
    void Redo() {
        Finish();
        if (at_ + 1 < states_.size()) {
            current_ = states_[++at_];
        }
    }
    const ScoreSheet& Current() const { return current_; }

private:
    void Push() {
        if (SameEntriesAndName(states_[at_], current_)) {
            return;
        }
        states_.resize(at_ + 1);
        states_.push_back(current_);
        ++at_;
    }

    std::vector<ScoreSheet> states_;
    std::size_t at_ = 0;
    ScoreSheet current_;
    std::optional<CellRef> open_;
};

// Types into a box as a user does: the focus into it, its text selected, and the keys.
void TypeInto(SheetWindow& window, CellRef cell, const std::string& text) {
    QLineEdit* box = window.cellBox(cell);
    if (Focused() != box) {
        box->setFocus(Qt::TabFocusReason);
    }
    box->selectAll();
    if (text.empty()) {
        QTest::keyClick(box, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(box, QString::fromStdString(text));
    }
}

// "t3.1=5" types 5 as hole 3's strokes of round 2, "p3=4" a par, "tab" leaves the box,
// "clear1" and "all" press CLEAR of round 2 and ALL, "undo" and "redo" press Ctrl+Z and
// Ctrl+Shift+Z.
void Play(SheetWindow& window, HistoryModel& model, const std::string& op) {
    if (op == "tab") {
        QTest::keyClick(Focused(), Qt::Key_Tab);
        model.Finish();
    } else if (op == "undo") {
        Undo();
        model.Undo();
    } else if (op == "redo") {
        Redo();
        model.Redo();
    } else if (op == "all" || op.starts_with("clear")) {
        const int index = op == "all" ? ClearAllIndex : std::stoi(op.substr(5));
        QTest::mouseClick(Button(window, QStringLiteral("cmdClear%1").arg(index)), Qt::LeftButton);
        model.Clear(index);
    } else {
        const std::size_t equals = op.find('=');
        const std::string where = op.substr(1, equals - 1);
        const std::string text = op.substr(equals + 1);
        const CellRef cell = op[0] == 'p' ? CellRef{Group::Par, std::stoi(where) - 1}
                                          : Stroke(std::stoi(where.substr(0, where.find('.'))),
                                                   std::stoi(where.substr(where.find('.') + 1)));
        TypeInto(window, cell, text);
        model.Type(cell, text);
    }
}

} // namespace

// Sequences of typing, commands, undo and redo, each checked after every key against the
// model: whatever the order, undo and redo walk one history and lose no text.
void SheetUndoTest::historyNeverLosesATextThatWasOnTheSheet() {
    const char* const sequences[] = {
        "all t1.0=9 tab t2.0=9 tab t3.0=9 tab undo redo",
        "t1.0=4 tab clear0 undo undo redo redo",
        "t1.0=4 undo redo",
        "t1.0=4 t1.0=5 tab undo redo",
        "t1.0=4 tab t1.0=5 undo undo redo",
        "t1.0=4 tab undo t2.0=7 tab redo undo undo",
        "clear1 undo t5.1=6 tab undo undo redo redo redo",
        "p1=3 tab all undo undo undo redo t1.0= tab undo redo",
        "t1.0=8 clear0 t1.0=6 undo undo undo redo redo redo",
        "undo redo t18.29=3 tab t18.29=3 tab undo",
        "all all t2.2=5 undo t2.2=6 tab undo redo redo",
    };
    for (const char* sequence : sequences) {
        ShownWindow shown;
        SheetWindow& window = shown.window;
        for (int h = 1; h <= HoleCount; ++h) {
            window.sheet().Set(Group::Par, h - 1, "4");
            for (int r = 0; r < 3; ++r) {
                window.sheet().SetStroke(h, r, std::to_string(3 + (h + r) % 3));
            }
        }
        HistoryModel model(window.sheet());
        std::istringstream ops(sequence);
        std::string done;
        for (std::string op; ops >> op;) {
            done += " " + op;
            Play(window, model, op);
            QVERIFY2(SameEntriesAndName(window.sheet(), model.Current()),
                     qPrintable(QStringLiteral("after%1").arg(QString::fromStdString(done))));
            for (int slot = 0; slot < ScoreSheet::CellCount; ++slot) {
                const CellRef cell = ScoreSheet::CellAt(slot);
                if (IsEnteredCell(cell)) {
                    QCOMPARE(window.cellBox(cell)->text(),
                             QString::fromStdString(window.sheet().Get(cell)));
                }
            }
        }
    }
}

// LOAD, correct round 2 hole 3 to 4, Tab, Ctrl+Z: the correction alone is undone, and
// Ctrl+Shift+Z brings it back over the file's entries.
void SheetUndoTest::aCorrectionAfterLoadIsUndoneAndRedoneByItself() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    ScoreSheet stored;
    FillEntries(stored, "");
    const std::string path = QDir(folder.path()).filePath("Stored").toStdString();
    QVERIFY(SaveCourseFile(stored, path));

    ShownWindow shown;
    SheetWindow& window = shown.window;
    testing::AnswerDialog("courseNameDialog", [&path](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("courseName")->setText(QString::fromStdString(path));
        dialog.accept();
    });
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    window.activateWindow();
    QTRY_VERIFY(QApplication::activeWindow() == &window);
    const ScoreSheet loaded = window.sheet();
    QCOMPARE(loaded.StrokeText(18, 29), stored.StrokeText(18, 29));

    QLineEdit* box = window.cellBox(Stroke(3, 1));
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(Focused(), "4"); // the click selected the old entry
    QTest::keyClick(Focused(), Qt::Key_Tab);
    QCOMPARE(window.sheet().StrokeText(3, 1), "4");
    Undo();
    QVERIFY(window.sheet() == loaded);
    Redo();
    QCOMPARE(window.sheet().StrokeText(3, 1), "4");
    QCOMPARE(box->text(), "4");
    QCOMPARE(window.sheet().StrokeText(18, 29), stored.StrokeText(18, 29));
}

void SheetUndoTest::contextMenusOfferTheSheetsUndoByName() {
    ShownWindow shown;
    SheetWindow& window = shown.window;
    window.sheet().SetStroke(1, 0, "4");
    QTest::mouseClick(Button(window, "cmdClear30"), Qt::LeftButton);
    std::unique_ptr<QMenu> free(window.contextMenu(nullptr));
    QCOMPARE(free->findChild<QAction*>("sheetUndo")->text(), "Undo ALL");
    QVERIFY(!free->findChild<QAction*>("sheetRedo")->isEnabled());

    QLineEdit* box = window.cellBox(Stroke(3, 1));
    TypeInto(window, Stroke(3, 1), "5");
    std::unique_ptr<QMenu> menu(window.contextMenu(box));
    QAction* undo = menu->findChild<QAction*>("sheetUndo");
    QCOMPARE(undo->text(), "Undo typing in round 2, hole 3");
    // One undo and one redo, the sheet's; the box's own would leave typing out of its history.
    QStringList steps;
    for (QAction* action : menu->actions()) {
        const QString text = action->text().remove('&');
        if (text.startsWith("Undo") || text.startsWith("Redo")) {
            steps << text;
        }
    }
    QCOMPARE(steps, (QStringList{"Undo typing in round 2, hole 3", "Redo"}));
    QVERIFY(!menu->findChild<QAction*>("boxCut")->isEnabled()); // nothing selected
    undo->trigger();
    QCOMPARE(window.sheet().StrokeText(3, 1), "");
    std::unique_ptr<QMenu> after(window.contextMenu(box));
    QCOMPARE(after->findChild<QAction*>("sheetUndo")->text(), "Undo ALL");
    QCOMPARE(after->findChild<QAction*>("sheetRedo")->text(), "Redo typing in round 2, hole 3");

    // Cut and paste from the menu change the sheet as typing does.
    TypeInto(window, Stroke(4, 1), "6");
    QLineEdit* cutFrom = window.cellBox(Stroke(4, 1));
    cutFrom->selectAll();
    std::unique_ptr<QMenu> edit(window.contextMenu(cutFrom));
    edit->findChild<QAction*>("boxCut")->trigger();
    QCOMPARE(window.sheet().StrokeText(4, 1), "");
    QCOMPARE(QGuiApplication::clipboard()->text(), "6");
    std::unique_ptr<QMenu> paste(window.contextMenu(box));
    paste->findChild<QAction*>("boxPaste")->trigger();
    QCOMPARE(window.sheet().StrokeText(3, 1), "6");
    Undo();
    QCOMPARE(window.sheet().StrokeText(3, 1), "");

    // A right click opens that menu, not the box's own.
    QString offered;
    QTimer::singleShot(0, box, [&offered] {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            if (const auto* step = popup->findChild<QAction*>("sheetUndo")) {
                offered = step->text();
            }
            popup->close();
        }
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(box, &click);
    QCOMPARE(offered, "Undo ALL");
}

// Clicking into "3" and typing 4 gives 4, not 34.
void SheetUndoTest::aClickIntoABoxSelectsItsText() {
    ShownWindow shown;
    SheetWindow& window = shown.window;
    window.sheet().SetStroke(5, 0, "3");
    QLineEdit* box = window.cellBox(Stroke(5, 0));
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(Focused(), box);
    QTest::keyClicks(box, "4");
    QCOMPARE(window.sheet().StrokeText(5, 0), "4");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, box->height() / 2));
    QTest::keyClicks(box, "1"); // a second click places the cursor
    QCOMPARE(window.sheet().StrokeText(5, 0), "14");
}

void SheetUndoTest::loadThenCtrlZBringsBackTheEntriesAndTheCourseLine() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    ScoreSheet stored;
    FillEntries(stored, "1");
    const std::string path = QDir(folder.path()).filePath("Stored").toStdString();
    QVERIFY(SaveCourseFile(stored, path));

    ShownWindow shown;
    SheetWindow& window = shown.window;
    FillEntries(window.sheet(), "2"); // typed and never saved
    const ScoreSheet unsaved = window.sheet();
    testing::AnswerDialog("courseNameDialog", [&path](QDialog& dialog) {
        auto* line = dialog.findChild<QLineEdit*>("courseName");
        QVERIFY(line != nullptr);
        line->setText(QString::fromStdString(path));
        dialog.accept();
    });
    QTest::mouseClick(Button(window, "cmdLoad"), Qt::LeftButton);
    QVERIFY(SameEntriesAndName(window.sheet(), [&] {
        ScoreSheet loaded = stored;
        loaded.Set(Group::CName, 0, "Course name: " + path);
        return loaded;
    }()));
    // The offscreen platform, unlike a window manager, does not hand the activation back
    // when a dialog closes.
    window.activateWindow();
    QTRY_COMPARE(Focused(), Button(window, "cmdLoad"));

    Undo();
    QVERIFY(window.sheet() == unsaved);
    QCOMPARE(window.cellBox(Stroke(18, 29))->text(),
             QString::fromStdString(unsaved.StrokeText(18, 29)));
}

void SheetUndoTest::resultsStayButTheirTipsSayTheEntriesChanged() {
    ShownWindow shown;
    SheetWindow& window = shown.window;
    const QString note = "The entries have changed since the last CALC.";
    for (int h = 1; h <= HoleCount; ++h) {
        window.sheet().Set(Group::Par, h - 1, "4");
        window.sheet().SetStroke(h, 0, "5");
    }
    QTest::mouseClick(Button(window, "cmdCalc"), Qt::LeftButton);
    QLineEdit* average = window.cellBox({Group::Avg, 0});
    QLineEdit* score = window.cellBox({Group::Score, 0});
    QVERIFY(average->toolTip().startsWith("5\n\nHole 1: 1 round counted"));
    QCOMPARE(score->toolTip(), "90");

    const auto textColour = [](const QLineEdit* box) {
        return box->palette().color(QPalette::Active, QPalette::Text);
    };
    const QColor fresh = textColour(average);
    const QColor background = average->palette().color(QPalette::Active, QPalette::Base);

    QLineEdit* stroke = window.cellBox(Stroke(1, 1));
    stroke->setFocus();
    QTest::keyClicks(stroke, "6"); // typing
    QCOMPARE(average->text(), " 5");
    QVERIFY(average->toolTip().startsWith(note + "\n\n5\n\nHole 1"));
    QCOMPARE(score->toolTip(), note + "\n\n90");
    // Out of date: the text fades towards the box's colour, which stays; the sheet is
    // printed as it is shown.
    QVERIFY(textColour(average) != fresh);
    QCOMPARE(average->palette().color(QPalette::Active, QPalette::Base), background);
    QVERIFY(textColour(score) != textColour(stroke));

    QTest::mouseClick(Button(window, "cmdCalc"), Qt::LeftButton);
    QVERIFY(average->toolTip().startsWith("5.5\n\nHole 1: 2 rounds counted"));
    QCOMPARE(textColour(average), fresh);
    QTest::mouseClick(Button(window, "cmdClear30"), Qt::LeftButton); // and a command
    QCOMPARE(score->text(), " 90");
    QCOMPARE(score->toolTip(), note + "\n\n90");
}

// Fresh and stale results, as drawn: the strongest contrast of any pixel inside each kind of
// computed box against the box's colour. A stale result stays legible but reads as faded on
// every row, the bright yellow and green ones included.
void SheetUndoTest::staleResultsReadFadedOnEveryRow() {
    ShownWindow shown;
    SheetWindow& window = shown.window;
    for (int h = 1; h <= HoleCount; ++h) {
        window.sheet().Set(Group::Par, h - 1, "4");
        window.sheet().SetStroke(h, 0, "5");
        window.sheet().SetStroke(h, 1, "3");
    }
    QTest::mouseClick(Button(window, "cmdCalc"), Qt::LeftButton);
    const std::pair<const char*, CellRef> rows[] = {
        {"HC (yellow)", {Group::HC, 0}},
        {"Rank, front nine (light green)", {Group::Rank, 0}},
        {"Rank, back nine (green)", {Group::Rank, 9}},
        {"par total (grey, red)", {Group::Par, HoleCount}},
        {"Score", {Group::Score, 0}},
        {"Par Diff (grey, red)", {Group::Par_Diff, 0}},
        {"Average (grey, blue)", {Group::Avg, 0}},
    };
    const auto strongest = [&window](CellRef cell) {
        QLineEdit* box = window.cellBox(cell);
        const QColor base = box->palette().color(QPalette::Active, QPalette::Base);
        const QImage image = box->grab(box->rect().adjusted(3, 3, -3, -3)).toImage();
        double most = 1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                most = std::max(most, ContrastRatio(image.pixelColor(x, y), base));
            }
        }
        return most;
    };
    std::vector<double> fresh;
    for (const auto& [name, cell] : rows) {
        fresh.push_back(strongest(cell));
    }
    window.sheet().SetStroke(1, 2, "4");
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const double stale = strongest(rows[i].second);
        qInfo("%s: fresh %.2f, stale %.2f", rows[i].first, fresh[i], stale);
        QVERIFY2(stale >= 1.3 && stale <= StaleContrast + 0.05, rows[i].first);
        QVERIFY2(fresh[i] >= 1.35 * stale, rows[i].first);
    }
}

QTEST_MAIN(SheetUndoTest)
#include "SheetUndoTest.moc"
