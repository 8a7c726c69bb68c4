#include "coursefile/CourseFile.h"
#include "sheet/EntryChanges.h"
#include "tests/support/DialogAnswer.h"
#include "tests/support/SheetWidgets.h"
#include "ui/SheetWindow.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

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

bool SameEntries(const ScoreSheet& a, const ScoreSheet& b) {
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
    void typingInABoxKeepsTheBoxsOwnUndo();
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
void SheetUndoTest::typingInABoxKeepsTheBoxsOwnUndo() {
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

void SheetUndoTest::loadThenCtrlZBringsBackTheEntriesAndTheCourseLine() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    ScoreSheet stored;
    FillEntries(stored, "1");
    const std::string path = QDir(folder.path()).filePath("Stored").toStdString();
    QVERIFY(!SaveCourseFile(stored, path));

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
    QVERIFY(SameEntries(window.sheet(), [&] {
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

    QLineEdit* stroke = window.cellBox(Stroke(1, 1));
    stroke->setFocus();
    QTest::keyClicks(stroke, "6"); // typing
    QCOMPARE(average->text(), " 5");
    QVERIFY(average->toolTip().startsWith(note + "\n\n5\n\nHole 1"));
    QCOMPARE(score->toolTip(), note + "\n\n90");

    QTest::mouseClick(Button(window, "cmdCalc"), Qt::LeftButton);
    QVERIFY(average->toolTip().startsWith("5.5\n\nHole 1: 2 rounds counted"));
    QTest::mouseClick(Button(window, "cmdClear30"), Qt::LeftButton); // and a command
    QCOMPARE(score->text(), " 90");
    QCOMPARE(score->toolTip(), note + "\n\n90");
}

QTEST_MAIN(SheetUndoTest)
#include "SheetUndoTest.moc"
