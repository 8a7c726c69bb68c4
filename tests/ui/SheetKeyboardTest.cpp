/*
 * Drives the real frame and sheet with synthetic keys and clicks, then checks where the focus
 * lands, what the sheet holds and whether the focused widget can be seen. Each test builds its own
 * frame through OpenAt, so no state passes between them. Keys go mostly to Focused(), so a key's
 * target depends on where the one before it left the focus, and the order of the steps matters.
 */
#include "tests/support/DialogAnswer.h"
#include "tests/support/SheetWidgets.h"
#include "ui/FrameWindow.h"
#include "ui/SheetWindow.h"
#include "ui/StartUp.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace holecraft;
using holecraft::testing::Button;
using holecraft::testing::Focused;

namespace {

// Whether the widget lies wholly inside the part of the workspace on screen.
bool InView(const FrameWindow& frame, const QWidget& widget) {
    // mapTo needs the viewport to be an ancestor of the widget. A left edge scrolled to -1 is
    // enough to fail the test.
    const QWidget* view = qobject_cast<QMdiArea*>(frame.centralWidget())->viewport();
    return view->rect().contains(QRect(widget.mapTo(view, QPoint(0, 0)), widget.size()));
}

QString Where(const QWidget* widget) {
    return widget == nullptr ? QStringLiteral("nothing") : widget->objectName();
}

// The program as it starts, in a frame of the given size (an empty size: maximized on the
// test screen), with the focus in the first par.
std::unique_ptr<FrameWindow> OpenAt(const QSize& size) {
    auto frame = OpenHolecraft();
    if (!size.isEmpty()) {
        frame->showNormal();
        frame->resize(size);
    }
    // Focused() has no widget to offer until the frame is active. QVERIFY cannot be used here: it
    // returns without a value, and this function has a result.
    if (!QTest::qWaitForWindowActive(frame.get())) {
        qFatal("the frame did not become active");
    }
    frame->sheetWindow().cellBox({Group::Par, 0})->setFocus();
    return frame;
}

} // namespace

class SheetKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void focusedBoxStaysInViewWhileTabbing_data();
    void focusedBoxStaysInViewWhileTabbing();
    void clickOnAComputedBoxTakesTheFocusFromTheEntries();
    void enterMovesOnInBoxesAndPressesButtons();
    void shortcutsRunTheCommandsAndShowInTheToolTips();
    void calcStopPutsTheFocusOnTheEntryItNames();
};

// Qt Test pairs this table with its test by the _data suffix and runs the test once per row, so
// the two names must change together.
void SheetKeyboardTest::focusedBoxStaysInViewWhileTabbing_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("maximized on the test screen") << QSize();
    QTest::newRow("1366x768") << QSize(1366, 768);
    QTest::newRow("1024x768") << QSize(1024, 768);
}

// Tab runs through 558 boxes and 35 buttons and round again; Shift+Tab from the first par
// lands on ALL, at the far corner.
void SheetKeyboardTest::focusedBoxStaysInViewWhileTabbing() {
    QFETCH(QSize, size);
    const auto frame = OpenAt(size);
    QWidget* view = qobject_cast<QMdiArea*>(frame->centralWidget())->viewport();
    // If the sheet fitted, InView would hold without any scrolling and the test would prove
    // nothing.
    QVERIFY2(view->height() < frame->sheetWindow().height(), "the sheet should not fit");

    QTest::keyClick(Focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(Focused(), Button(frame->sheetWindow(), "cmdClear30"));
    QVERIFY(InView(*frame, *Focused()));

    QTest::keyClick(Focused(), Qt::Key_Tab);
    QCOMPARE(Focused(), frame->sheetWindow().cellBox({Group::Par, 0}));
    // One round is 558 + 35 = 593 stops, so 600 steps pass every stop and also check the jump from
    // the far corner back to the start.
    for (int step = 0; step < 600; ++step) {
        QTest::keyClick(Focused(), Qt::Key_Tab);
        QVERIFY2(InView(*frame, *Focused()), qPrintable(Where(Focused())));
    }
}

void SheetKeyboardTest::clickOnAComputedBoxTakesTheFocusFromTheEntries() {
    const auto frame = OpenAt(QSize(1024, 768));
    SheetWindow& window = frame->sheetWindow();
    QTest::keyClicks(Focused(), "4");
    QTest::keyClick(Focused(), Qt::Key_F9);
    // Taken after CALC, so that only the later click and keys can make a difference.
    const ScoreSheet before = window.sheet();
    QLineEdit* total = window.cellBox({Group::Par, 18});
    QCOMPARE(total->text(), " 4");

    QTest::mouseClick(total, Qt::LeftButton);
    QVERIFY(Focused() != nullptr);
    QCOMPARE(Focused()->objectName(), "Frame1");
    // Had the focus stayed in the first par, these keys would have changed the sheet.
    QTest::keyClicks(Focused(), "77");
    QVERIFY(window.sheet() == before);
    QCOMPARE(total->toolTip(), "4");
}

void SheetKeyboardTest::enterMovesOnInBoxesAndPressesButtons() {
    const auto frame = OpenAt(QSize());
    SheetWindow& window = frame->sheetWindow();
    QTest::keyClicks(Focused(), "4");
    // The keypad's Enter and the main Return are different key codes, so both are tried.
    QTest::keyClick(Focused(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(Focused(), window.cellBox({Group::Par, 1}));
    QTest::keyClicks(Focused(), "5");
    QTest::keyClick(Focused(), Qt::Key_Return);
    QCOMPARE(Focused(), window.cellBox({Group::Par, 2}));
    QTest::keyClick(Focused(), Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(Focused(), window.cellBox({Group::Par, 1}));
    QCOMPARE(window.sheet().Get(Group::Par, 1), "5");

    Button(window, "cmdCalc")->setFocus();
    QTest::keyClick(Focused(), Qt::Key_Return);
    // The total is 4 + 5, the two pars typed above.
    QCOMPARE(window.cellBox({Group::Par, 18})->text(), " 9"); // CALC ran
    QCOMPARE(Focused(), Button(window, "cmdCalc"));

    // Holes count from 1 and rounds from 0: this is hole 3 of the first round, the one cmdClear0
    // empties.
    window.sheet().SetStroke(3, 0, "6");
    Button(window, "cmdClear0")->setFocus();
    QTest::keyClick(Focused(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(window.sheet().StrokeText(3, 0), "");
}

void SheetKeyboardTest::shortcutsRunTheCommandsAndShowInTheToolTips() {
    const auto frame = OpenAt(QSize());
    SheetWindow& window = frame->sheetWindow();
    QTest::keyClicks(Focused(), "4");
    QTest::keyClick(Focused(), Qt::Key_F9);
    QCOMPARE(window.cellBox({Group::Par, 18})->text(), " 4");
    // A new par makes the total 4 + 3 = 7; if Ctrl+Return did nothing, it would still read 4.
    window.sheet().Set(Group::Par, 1, "3");
    QTest::keyClick(Focused(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(window.cellBox({Group::Par, 18})->text(), " 7");

    const std::pair<Qt::Key, QString> prompts[] = {{Qt::Key_S, "Save course data"},
                                                   {Qt::Key_O, "Open course data"}};
    for (const auto& [key, prompt] : prompts) {
        QString seen;
        // The answer must be set up before the key that opens the dialog. Rejecting it ends the
        // command without a course name.
        testing::AnswerDialog("courseNameDialog", [&seen](QDialog& dialog) {
            seen = dialog.findChild<QLabel*>()->text();
            dialog.reject();
        });
        QTest::keyClick(Focused(), key, Qt::ControlModifier);
        QCOMPARE(seen, prompt);
        // The offscreen platform, unlike a window manager, does not hand the activation
        // back when a dialog closes.
        frame->activateWindow();
        // The next pass sends its key to Focused(), so the activation has to arrive first.
        QTRY_VERIFY(Focused() != nullptr);
    }

    const std::pair<const char*, QStringList> tips[] = {
        {"cmdCalc", {"F9", "Ctrl+Return"}},
        {"cmdSave", {"Ctrl+S"}},
        {"cmdLoad", {"Ctrl+O"}},
        {"cmdPrint", {"Ctrl+P"}},
    };
    for (const auto& [button, keys] : tips) {
        for (const QString& key : keys) {
            QVERIFY2(Button(window, button)->toolTip().contains(key), button);
        }
    }
}

void SheetKeyboardTest::calcStopPutsTheFocusOnTheEntryItNames() {
    const auto frame = OpenAt(QSize(1024, 768));
    SheetWindow& window = frame->sheetWindow();
    QStringList messages;
    window.setMessageHandler([&messages](const QString& text) { messages << text; });
    // 1E400 is beyond the largest double, about 1.8E308. The last hole of the last round is far
    // from the first par, so the focus has to move and the view has to scroll.
    window.sheet().SetStroke(18, 29, "1E400");
    QTest::keyClick(Focused(), Qt::Key_F9);
    QCOMPARE(messages.size(), 1);
    QCOMPARE(Focused(), window.cellBox(Stroke(18, 29)));
    QVERIFY(InView(*frame, *Focused()));
}

QTEST_MAIN(SheetKeyboardTest)
#include "SheetKeyboardTest.moc"
