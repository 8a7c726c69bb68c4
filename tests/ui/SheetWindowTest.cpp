/*
 * Drives the sheet window as a user would, typing into its boxes and clicking its buttons, and
 * checks what the boxes, tooltips, palettes and accessible names then hold. Entries typed into a
 * box reach the sheet at once, while results change when CALC is clicked, so the tests type first,
 * click next and compare last. Tests that need the frame, focus or the sheet's own style go
 * through OpenHolecraft, and the others make a bare SheetWindow. Strokes are addressed by a hole
 * counted from 1 and a round counted from 0, but the other groups use an index counted from 0.
 */
#include "ui/SheetWindow.h"
#include "tests/support/SheetWidgets.h"
#include "ui/CellPalettes.h"
#include "ui/FrameWindow.h"
#include "ui/SheetLayout.h"
#include "ui/SheetStyle.h"
#include "ui/StartUp.h"
#include "ui/StartUpTimes.h"
#include "ui/TextContrast.h"

#include <QAccessible>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <cstdio>
#include <memory>

using namespace holecraft;
using holecraft::testing::Button;

Q_DECLARE_METATYPE(CellRef)

namespace {

// Types into the real box of a cell, as the user would: click in, select all, type.
void Type(SheetWindow& window, CellRef cell, const QString& text) {
    // The keys go straight to the box, so this also works in tests that never show the window.
    // Selecting everything first makes the typed text replace the old entry instead of adding to
    // it.
    QLineEdit* box = window.cellBox(cell);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

QString Shown(const SheetWindow& window, CellRef cell) {
    // Reads the box and not the sheet behind it, so a result that was computed but not brought to
    // the screen fails the comparison.
    return window.cellBox(cell)->text();
}

// A geometry relative to Frame1, whose top left is the top left of the sheet's content.
QRect InFrame(const QWidget& widget, const QWidget& frame) {
    // The frame must be an ancestor of the widget, as mapTo requires. The widget's own geometry()
    // would not do, because it is relative to the direct parent, which may be a box inside the
    // frame.
    return QRect(widget.mapTo(&frame, QPoint(0, 0)), widget.size());
}

} // namespace

// Qt Test runs the private slots in the order declared here. No test takes over a window from
// another, but switching accessibility on in cellsAndButtonsHaveAccessibleNames lasts for the
// whole process, and that test expects it to be still off when it begins. A test placed before it
// must therefore not switch it on.
class SheetWindowTest : public QObject {
    Q_OBJECT

private slots:
    void aDarkThemeKeepsEveryBoxReadable();
    void startsAsASheetInAMaximizedFrame();
    void timesEachStepOfOpeningWhenAsked();
    void onlyTheChildWindowGoesWithoutTitleBarIcons();
    void tabLeadsAcrossParsThenRoundByRound();
    void typedEntriesGiveTheResultsOfCalc();
    void computedCellsIgnoreTyping();
    void calcLeavesUnchangedBoxesAlone();
    void calcStopsOnAnEntryTooLarge();
    void clearEmptiesOneRoundAndAllEmptiesEveryRound();
    void geometry_data();
    void geometry();
    void everyCaptionFitsItsBox();
    void disabledCellsKeepTheirColours();
    void cellsAndButtonsHaveAccessibleNames();
    void holeFiguresShowWhenHoveringAfterCalc();
};

void SheetWindowTest::startsAsASheetInAMaximizedFrame() {
    // The frame, the workspace and the sheet used below all live inside this object, so it has to
    // stay in scope until the end of the test.
    const auto opened = OpenHolecraft();
    FrameWindow& frame = *opened;
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QCOMPARE(frame.objectName(), QStringLiteral("MDIForm1"));
    QCOMPARE(frame.windowTitle(), QStringLiteral("Holecraft"));
    // Tested as a flag, since the window state can hold others, such as the active one, at the
    // same time.
    QVERIFY(frame.windowState() & Qt::WindowMaximized);
    // menuWidget() only looks, whereas QMainWindow's menuBar() would create an empty menu bar when
    // there is none.
    QVERIFY(frame.menuWidget() == nullptr);

    auto* workspace = qobject_cast<QMdiArea*>(frame.centralWidget());
    QVERIFY(workspace != nullptr);
    // Must come before constFirst(), which may not be called on an empty list.
    QCOMPARE(workspace->subWindowList().size(), 1);
    QMdiSubWindow* child = workspace->subWindowList().constFirst();
    QVERIFY(child->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(child->pos(), QPoint(0, 0));

    SheetWindow& sheet = frame.sheetWindow();
    QCOMPARE(sheet.objectName(), QStringLiteral("Form1"));
    QCOMPARE(sheet.contentsRect().size(), QSize(949, 947)); // 14235 x 14205 twips
    QCOMPARE(sheet.minimumSize(), sheet.maximumSize());     // not resizable
    // Object names count rounds from 0 and captions from 1, so Round29 reads 30.
    QCOMPARE(sheet.findChild<QLabel*>("Round0")->text(), QStringLiteral("Round  1"));
    QCOMPARE(sheet.findChild<QLabel*>("Round29")->text(), QStringLiteral("Round  30"));
    QCOMPARE(sheet.findChild<QLabel*>("CName")->text(), QStringLiteral("Course name:"));
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    // Focus arrives through the event loop after activation, so the check is repeated until it
    // holds or times out.
    QTRY_COMPARE(QApplication::focusWidget(), sheet.cellBox({Group::Par, 0}));
}

void SheetWindowTest::timesEachStepOfOpeningWhenAsked() {
    // Declared before the times and the frame so that it is closed after both are gone. The
    // deleter closes the file, and unique_ptr skips it if tmpfile failed and gave null.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> shown(std::tmpfile(), &std::fclose);
    QVERIFY(shown != nullptr);
    // Returns everything logged so far, up to 4096 bytes. C asks for a flush or a repositioning
    // between writing and reading the same stream, hence the first two calls. Reading a shorter
    // log runs to its end, which is where the next step must be written. The buffer is then cut to
    // the bytes really read.
    const auto written = [&shown] {
        std::fflush(shown.get());
        std::rewind(shown.get());
        QByteArray text(4096, '\0');
        text.truncate(static_cast<int>(std::fread(text.data(), 1, 4096, shown.get())));
        return QString::fromUtf8(text);
    };
    StartUpTimes times(shown.get());
    const auto frame = OpenHolecraft(&times);
    // Painting happens in the event loop after OpenHolecraft has returned. The wait is for the
    // last step in the list below, so the earlier ones can be checked without waiting.
    QTRY_VERIFY(written().contains(QStringLiteral("first paint")));

    const QString text = written();
    // indexOf gives -1 for a step that is missing, so starting from -1 lets the one comparison
    // catch both a missing step and one out of order. A first step found at position 0 still
    // passes, as 0 > -1.
    qsizetype previous = -1;
    for (const char* step : {"fonts chosen", "entry boxes", "palettes", "frame built", "shown",
                             "first expose", "first paint"}) {
        const qsizetype at = text.indexOf(QStringLiteral("start-up: %1 ").arg(step));
        QVERIFY2(at > previous, step); // each step once it is done, in order
        previous = at;
    }
}

// Reading the title bar icons from their images cost a part of opening the window, and the
// sheet's child window shows none.
void SheetWindowTest::onlyTheChildWindowGoesWithoutTitleBarIcons() {
    SheetStyle style;
    QMdiSubWindow child;
    QWidget other;
    // The four checks separate the two conditions: a title bar icon is empty for the MDI child or
    // when no widget is given, the same icon is there for another widget, and an icon that is not
    // for title bars is there even without a widget.
    QVERIFY(style.standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, &child).isNull());
    QVERIFY(style.standardIcon(QStyle::SP_TitleBarMenuButton).isNull());
    QVERIFY(!style.standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, &other).isNull());
    QVERIFY(!style.standardIcon(QStyle::SP_MessageBoxWarning).isNull());
}

void SheetWindowTest::tabLeadsAcrossParsThenRoundByRound() {
    const auto frame = OpenHolecraft();
    QVERIFY(QTest::qWaitForWindowActive(frame.get()));
    SheetWindow& sheet = frame->sheetWindow();
    QTRY_COMPARE(QApplication::focusWidget(), sheet.cellBox({Group::Par, 0}));

    std::vector<CellRef> order;
    // Starts at index 1 because the focus is already on the par of hole 1, checked just above.
    for (int h = 1; h < HoleCount; ++h) {
        order.push_back({Group::Par, h});
    }
    for (int r = 0; r < RoundCount; ++r) {
        for (int h = 1; h <= HoleCount; ++h) {
            order.push_back(Stroke(h, r));
        }
    }
    // 17 remaining pars and 30 rounds of 18 strokes: 17 + 540 = 557.
    QCOMPARE(order.size(), std::size_t{557});
    for (const CellRef cell : order) {
        // The key goes to whichever widget has the focus now, so each step depends on the one
        // before, and the test ends at the first wrong one.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        QVERIFY2(focused == sheet.cellBox(cell), CellDescription(cell).c_str());
    }
}

void SheetWindowTest::typedEntriesGiveTheResultsOfCalc() {
    SheetWindow window;
    window.show();
    for (int h = 0; h < HoleCount; ++h) {
        // Hole 2 is the only par 3, so the pars add up to 17 x 4 + 3 = 71.
        Type(window, {Group::Par, h}, h == 1 ? "3" : "4");
    }
    Type(window, Stroke(1, 0), "4");
    Type(window, Stroke(1, 1), "5");
    Type(window, Stroke(1, 2), "4");
    Type(window, Stroke(2, 0), "3");
    Type(window, Stroke(2, 1), "4x");
    QCOMPARE(window.sheet().StrokeText(2, 1), "4x"); // typing changes the cell at once

    QTest::mouseClick(Button(window, "cmdCalc"), Qt::LeftButton);

    // HC is twice the par less one: 7 for par 4, 5 for par 3. The scores are 4 + 3 = 7, 5 + 4 = 9,
    // where "4x" counts as 4, and 4. The totals, scores, averages and differences carry a leading
    // space, but HC and Rank do not.
    QCOMPARE(Shown(window, {Group::Par, 18}), " 71");
    QCOMPARE(Shown(window, {Group::HC, 0}), "7");
    QCOMPARE(Shown(window, {Group::HC, 1}), "5");
    QCOMPARE(Shown(window, {Group::Score, 0}), " 7");
    QCOMPARE(Shown(window, {Group::Score, 1}), " 9");
    QCOMPARE(Shown(window, {Group::Score, 2}), " 4");
    // Hole 1 averages 13 / 3 = 4.333, shown as 4.33, and hole 2 averages (3 + 4) / 2 = 3.5, as its
    // empty third round is not counted. The average round is (7 + 9 + 4) / 3 = 6.666, which shows
    // that figures are cut to two decimals and not rounded.
    QCOMPARE(Shown(window, {Group::Avg, 0}), " 4.33");
    QCOMPARE(Shown(window, {Group::Avg, 1}), " 3.5");
    QCOMPARE(Shown(window, {Group::Avg, 18}), " 6.66");
    QCOMPARE(Shown(window, {Group::Par_Diff, 0}), " .33");
    QCOMPARE(Shown(window, {Group::Par_Diff, 1}), " .5");
    // Holes 3 to 18 have no counted round: no figures, and holes 1 and 2 rank alone.
    QCOMPARE(Shown(window, {Group::Par_Diff, 2}), "");
    // Ranks count from the easiest hole: hole 1 at .33 over par comes before hole 2 at .5 over.
    QCOMPARE(Shown(window, {Group::Rank, 0}), "1/1");
    QCOMPARE(Shown(window, {Group::Rank, 1}), "2/2");
    QCOMPARE(Shown(window, {Group::Rank, 2}), "");
    QCOMPARE(Shown(window, {Group::Rank, 9}), "");
}

void SheetWindowTest::computedCellsIgnoreTyping() {
    SheetWindow window;
    window.show();
    for (const CellRef cell : {CellRef{Group::Score, 0}, CellRef{Group::HC, 3},
                               CellRef{Group::Par, 18}, CellRef{Group::Avg, 18}}) {
        QLineEdit* box = window.cellBox(cell);
        QVERIFY(!box->isEnabled());
        QCOMPARE(box->focusPolicy(), Qt::NoFocus);
        // Sent directly to the box, so the entry is refused by the box itself and not merely
        // because it cannot take the focus.
        QTest::keyClicks(box, "99");
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(!box->hasFocus());
        QCOMPARE(box->text(), QString());
        QCOMPARE(window.sheet().Get(cell), "");
    }
}

void SheetWindowTest::calcLeavesUnchangedBoxesAlone() {
    SheetWindow window;
    Type(window, {Group::Par, 0}, "4");
    Type(window, Stroke(1, 0), "5");
    QTest::mouseClick(Button(window, "cmdCalc"), Qt::LeftButton);
    // The spies are attached after the first CALC, so they count only what later ones change. A
    // second CALC on the same entries must give no signal. After the stroke changes to 6, exactly
    // one signal is allowed, which also rules out emptying a box before refilling it.
    QSignalSpy score(window.cellBox({Group::Score, 0}), &QLineEdit::textChanged);
    QSignalSpy average(window.cellBox({Group::Avg, 0}), &QLineEdit::textChanged);
    QTest::mouseClick(Button(window, "cmdCalc"), Qt::LeftButton);
    QCOMPARE(score.count(), 0);
    Type(window, Stroke(1, 0), "6");
    QTest::mouseClick(Button(window, "cmdCalc"), Qt::LeftButton);
    QCOMPARE(score.count(), 1);
    QCOMPARE(average.count(), 1);
    QCOMPARE(Shown(window, {Group::Avg, 0}), " 6");
}

void SheetWindowTest::calcStopsOnAnEntryTooLarge() {
    SheetWindow window;
    QStringList messages;
    window.setMessageHandler([&messages](const QString& text) { messages << text; });
    Type(window, Stroke(1, 1), "5");
    QTest::mouseClick(Button(window, "cmdCalc"), Qt::LeftButton);
    // Beyond the range of a double, which ends near 1.8E308.
    Type(window, Stroke(3, 1), "1E400");
    // A copy taken with the bad entry already typed and the results of the first CALC still in
    // place. Equality afterwards means that the stopped CALC wrote nothing, not even for the
    // rounds it could have computed.
    const ScoreSheet before = window.sheet();

    QTest::mouseClick(Button(window, "cmdCalc"), Qt::LeftButton);

    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.front().startsWith(
                 "CALC stopped: the entry for hole 3 in round 2 is too large to compute."),
             qPrintable(messages.front()));
    QVERIFY(window.sheet() == before);
    QCOMPARE(Shown(window, {Group::Score, 1}), " 5");
}

void SheetWindowTest::clearEmptiesOneRoundAndAllEmptiesEveryRound() {
    SheetWindow window;
    for (int r = 0; r < RoundCount; ++r) {
        for (int h = 1; h <= HoleCount; ++h) {
            // Written to the sheet and not typed. The comparisons after the first clear read the
            // boxes, so they also show that the boxes follow the sheet.
            window.sheet().SetStroke(h, r, "4");
        }
    }
    Type(window, {Group::Par, 0}, "4");
    QTest::mouseClick(Button(window, "cmdCalc"), Qt::LeftButton);

    QTest::mouseClick(Button(window, "cmdClear4"), Qt::LeftButton);
    for (int r = 0; r < RoundCount; ++r) {
        for (int h = 1; h <= HoleCount; ++h) {
            QCOMPARE(Shown(window, Stroke(h, r)), r == 4 ? "" : "4");
        }
    }

    // Index 30 is one past the last round and belongs to the ALL button. It empties strokes only:
    // the pars stay, and so do the scores of 18 x 4 = 72, even for the round cleared earlier.
    QTest::mouseClick(Button(window, "cmdClear30"), Qt::LeftButton);
    for (int r = 0; r < RoundCount; ++r) {
        for (int h = 1; h <= HoleCount; ++h) {
            QCOMPARE(Shown(window, Stroke(h, r)), QString());
        }
        QCOMPARE(Shown(window, {Group::Score, r}), " 72"); // until the next CALC
    }
    QCOMPARE(Shown(window, {Group::Par, 0}), "4");
    QCOMPARE(Button(window, "cmdClear30")->text(), "ALL");
    QCOMPARE(Button(window, "cmdClear29")->text(), "CLEAR");
}

// Qt Test pairs this with geometry() by its name and runs that test once per row. The rows cover
// both ends of each run of cells. Columns are 40 pixels apart, with 48 before hole 10 and before
// the Score column: hole 9 is at 88 + 8 x 40 = 408, hole 10 at 456, hole 18 at 776 and Score at
// 824. Rounds are 24 pixels apart, so round 30 is at 152 + 29 x 24 = 848.
void SheetWindowTest::geometry_data() {
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QRect>("expected"); // pixels: twips / 15
    // Cells are passed as "cell:" and their slot number, so that one text column can name either a
    // cell or a widget's object name.
    auto cell = [](CellRef c) { return QStringLiteral("cell:%1").arg(ScoreSheet::Slot(c)); };
    QTest::newRow("HC of hole 1") << cell({Group::HC, 0}) << QRect(88, 40, 33, 19);
    QTest::newRow("Rank of hole 9") << cell({Group::Rank, 8}) << QRect(408, 64, 33, 19);
    QTest::newRow("Par of hole 10, after the wider step")
        << cell({Group::Par, 9}) << QRect(456, 104, 33, 19);
    QTest::newRow("par total in the Score column")
        << cell({Group::Par, 18}) << QRect(824, 104, 33, 19);
    QTest::newRow("round 1, hole 1") << cell(Stroke(1, 0)) << QRect(88, 152, 33, 19);
    QTest::newRow("round 30, hole 18") << cell(Stroke(18, 29)) << QRect(776, 848, 33, 19);
    QTest::newRow("Score of round 15") << cell({Group::Score, 14}) << QRect(824, 488, 33, 19);
    QTest::newRow("Par Diff of hole 2") << cell({Group::Par_Diff, 1}) << QRect(128, 896, 33, 19);
    QTest::newRow("average round score in the Par Diff row")
        << cell({Group::Avg, 18}) << QRect(824, 896, 33, 19);
    QTest::newRow("Average of hole 18") << cell({Group::Avg, 17}) << QRect(776, 920, 33, 19);
    QTest::newRow("course name line") << "CName" << QRect(8, 8, 849, 33);
    QTest::newRow("caption of round 2") << "Round1" << QRect(8, 176, 73, 17);
    QTest::newRow("CALC") << "cmdCalc" << QRect(872, 24, 57, 17);
    QTest::newRow("PRINT") << "cmdPrint" << QRect(872, 96, 57, 17);
    QTest::newRow("CLEAR level with round 1") << "cmdClear0" << QRect(872, 152, 57, 17);
    QTest::newRow("CLEAR level with round 30") << "cmdClear29" << QRect(872, 848, 57, 17);
    QTest::newRow("ALL beside the lower headings") << "cmdClear30" << QRect(872, 872, 57, 17);
}

void SheetWindowTest::geometry() {
    QFETCH(QString, widget);
    QFETCH(QRect, expected);
    SheetWindow window;
    auto* frame = window.findChild<QGroupBox*>("Frame1");
    QCOMPARE(frame->geometry(), QRect(QPoint(1, 1), QSize(945, 944))); // inside a 1 px border
    // Undoes the encoding of geometry_data: mid(5) drops "cell:", and CellAt turns the slot number
    // back into a cell. An object name that does not exist gives null, caught below.
    QWidget* found = widget.startsWith("cell:")
                         ? window.cellBox(ScoreSheet::CellAt(widget.mid(5).toInt()))
                         : window.findChild<QWidget*>(widget);
    QVERIFY(found != nullptr);
    QCOMPARE(InFrame(*found, *frame), expected);
}

namespace {

// Where a label's text is drawn, in Frame1's coordinates.
QRect TextRect(const QLabel& label, const QWidget& frame) {
    const QFontMetrics metrics = label.fontMetrics();
    const QRect box = InFrame(label, frame);
    // Worked out from the font's metrics, with the text centred vertically. A text that is too
    // wide gives a rectangle that sticks out of the label: 41 pixels centred in a box of 33 start
    // 4 to its left, and the containment check in the caller fails.
    const int width = metrics.horizontalAdvance(label.text());
    const int left =
        label.alignment() & Qt::AlignHCenter ? box.left() + (box.width() - width) / 2 : box.left();
    return {left, box.top() + (box.height() - metrics.height()) / 2, width, metrics.height()};
}

} // namespace

// Every caption in the font the sheet chose: each label's text inside its box and clear of
// every other label's, each button's inside the button's bevel, each frame title clear of
// the frame's edges.
void SheetWindowTest::everyCaptionFitsItsBox() {
    const auto opened = OpenHolecraft(); // in the sheet's own style
    SheetWindow& window = opened->sheetWindow();
    // QFontInfo tells the font really in use, not the one asked for. A machine that lacks it fails
    // here, before the widths below are measured in some substitute.
    QCOMPARE(QFontInfo(window.font()).family(), "DejaVu Sans Condensed");
    QCOMPARE(window.font().pointSizeF(), 8.0);
    const auto* frame = window.findChild<QGroupBox*>("Frame1");

    std::vector<std::pair<QString, QRect>> texts;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        const QRect text = TextRect(*label, *frame);
        QVERIFY2(InFrame(*label, *frame).contains(text), qPrintable(label->text()));
        // Compares with the labels already seen, so every pair is checked once.
        for (const auto& [other, rect] : texts) {
            QVERIFY2(!rect.intersects(text), qPrintable(label->text() + " runs into " + other));
        }
        texts.emplace_back(label->text(), text);
    }
    // Without the count, a search that found too few labels would pass unnoticed.
    QCOMPARE(texts.size(), std::size_t{1 + 6 + 30 + 2 * 19});

    const QList<QPushButton*> buttons = window.findChildren<QPushButton*>();
    // The 31 are the clear buttons, one for each round and ALL.
    QCOMPARE(buttons.size(), 4 + 31);
    for (const QPushButton* button : buttons) {
        // Filled in by hand because the button's own initStyleOption is protected. The contents
        // rectangle asked for below is the room the style leaves inside the bevel.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QSize text = button->fontMetrics().size(Qt::TextSingleLine, button->text());
        QVERIFY2(text.width() <= room.width() && text.height() <= room.height(),
                 qPrintable(button->text()));
    }

    for (const QString& title : {QStringLiteral("Commands"), QStringLiteral("Clear")}) {
        const QGroupBox* titled = nullptr;
        for (const QGroupBox* box : window.findChildren<QGroupBox*>()) {
            if (box->title() == title) {
                titled = box;
            }
        }
        QVERIFY2(titled != nullptr, qPrintable(title));
        QStyleOptionGroupBox option; // as the frame describes itself when painted
        option.initFrom(titled);
        option.text = title;
        option.textAlignment = titled->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.lineWidth = 1;
        const QRect label = titled->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                            QStyle::SC_GroupBoxLabel, titled);
        const QRect inside = titled->rect().adjusted(2, 0, -2, 0); // clear of the frame lines
        QVERIFY2(inside.contains(label), qPrintable(title));
        // The label's rectangle could lie inside the frame just because it was cut short, so it
        // must also be wide enough for the whole title.
        QVERIFY2(titled->fontMetrics().horizontalAdvance(title) <= label.width(),
                 qPrintable(title));
    }
}

void SheetWindowTest::disabledCellsKeepTheirColours() {
    SheetWindow window;
    // An empty text colour means that only the background is checked. Rank 8 and 9 are holes 9 and
    // 10, on either side of the change of green.
    const struct {
        CellRef cell;
        QColor base;
        QColor text;
    } rows[] = {
        {{Group::HC, 0}, QColor(0xFF, 0xFF, 0x00), {}},
        {{Group::Rank, 8}, QColor(0x80, 0xFF, 0x80), {}},
        {{Group::Rank, 9}, QColor(0x00, 0xC0, 0x00), {}},
        {{Group::Par, 18}, QColor(0xC0, 0xC0, 0xC0), QColor(0xFF, 0x00, 0x00)},
        {{Group::Par_Diff, 4}, QColor(0xC0, 0xC0, 0xC0), QColor(0xFF, 0x00, 0x00)},
        {{Group::Avg, 18}, QColor(0xC0, 0xC0, 0xC0), QColor(0xFF, 0x00, 0x00)},
        {{Group::Avg, 0}, QColor(0xC0, 0xC0, 0xC0), QColor(0x00, 0x00, 0xFF)},
    };
    for (const auto& row : rows) {
        const QPalette palette = window.cellBox(row.cell)->palette();
        const std::string where = CellDescription(row.cell);
        // Computed cells are disabled, so this is the colour group they are painted with. QVERIFY2
        // is used to name the cell that fails.
        QVERIFY2(palette.color(QPalette::Disabled, QPalette::Base) == row.base, where.c_str());
        if (row.text.isValid()) {
            QVERIFY2(palette.color(QPalette::Disabled, QPalette::Text) == row.text, where.c_str());
        }
    }
    // The strokes have the desktop's own colours, in active and inactive windows alike.
    const QPalette stroke = window.cellBox(Stroke(5, 3))->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        for (const auto role : {QPalette::Base, QPalette::Text}) {
            QCOMPARE(stroke.color(group, role), window.palette().color(QPalette::Active, role));
        }
    }
    // Pars of single holes can be typed into, so for them it is the active group that counts,
    // unlike the par total above.
    const QPalette par = window.cellBox({Group::Par, 0})->palette();
    QCOMPARE(par.color(QPalette::Active, QPalette::Text), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(par.color(QPalette::Active, QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
}

// The names are given once assistive technology is active, as it is when a screen reader
// runs; the interface a screen reader queries then speaks them.
void SheetWindowTest::cellsAndButtonsHaveAccessibleNames() {
    SheetWindow window;
    QCOMPARE(window.cellBox({Group::Par, 4})->accessibleName(), QString());
    // The window already exists at this point, so the names must also reach boxes that were made
    // without them.
    QAccessible::setActive(true);
    QAccessibleInterface* par =
        QAccessible::queryAccessibleInterface(window.cellBox({Group::Par, 4}));
    QVERIFY(par != nullptr);
    QCOMPARE(par->text(QAccessible::Name), "Par, hole 5");
    QCOMPARE(par->role(), QAccessible::EditableText);
    QCOMPARE(window.cellBox({Group::Par, 4})->accessibleName(), "Par, hole 5");
    QCOMPARE(window.cellBox(Stroke(12, 2))->accessibleName(), "Round 3, hole 12");
    QCOMPARE(window.cellBox({Group::Score, 2})->accessibleName(), "Score, round 3");
    QCOMPARE(window.cellBox({Group::Avg, 6})->accessibleName(), "Average, hole 7");
    QCOMPARE(window.cellBox({Group::Avg, 18})->accessibleName(), "Average round score");
    QCOMPARE(Button(window, "cmdClear4")->text(), "CLEAR");
    // The round buttons share the caption CLEAR, so the description is what tells them apart. The
    // name's index 4 is round 5.
    QCOMPARE(Button(window, "cmdClear4")->accessibleDescription(), "Clears the strokes of round 5");
}

void SheetWindowTest::holeFiguresShowWhenHoveringAfterCalc() {
    SheetWindow window;
    QLineEdit* average = window.cellBox({Group::Avg, 6});
    QCOMPARE(average->toolTip(), QString()); // no result yet
    for (int h = 1; h <= HoleCount; ++h) {
        Type(window, {Group::Par, h - 1}, "4");
        for (int r = 0; r < 3; ++r) {
            // Hole 7 plays 4, 6, 6 and every other hole 4, 4, 4, so hole 7 alone is over par and
            // the other seventeen tie at 0.00. One of its three rounds is a par, 33%, and two are
            // double bogeys, 67%.
            Type(window, Stroke(h, r), h == 7 && r > 0 ? "6" : "4");
        }
    }
    QTest::mouseClick(Button(window, "cmdCalc"), Qt::LeftButton);

    // Strokes 4, 6, 6: mean 5.33 where the cell is cut to 5.33, spread 1.15 over n - 1,
    // standard error 1.15 / sqrt 3. Index 1 goes to the middle triad, 3 to hole 7; three
    // rounds are too few to settle it.
    const QString figures =
        "Hole 7: 3 rounds counted (few rounds)\n"
        "Mean 5.33 (exact; the Average cell is cut to two decimals), standard deviation 1.15\n"
        "Difficulty 1.33 (mean minus par), standard error 0.67\n"
        "Difficulty rank 1 of 18 (1 is the hardest; the Rank row counts from the easiest)\n"
        "Eagle or better 0%, birdie 0%, par 33%, bogey 0%, double bogey or worse 67%\n"
        "Suggested stroke index: 3";
    const QString unsettled = "\nNot settled: Index 3 went to hole 7 over hole 1 (1.33 vs 0.00, "
                              "on fewer than 20 rounds).";
    // A tooltip opens with its own cell's value, without the leading space, and a blank line. The
    // figures that follow are the same for each cell of the hole.
    QCOMPARE(average->toolTip(), "5.33\n\n" + figures + unsettled);
    // The Rank row counts from the easiest, so the hardest hole stands at the high end here while
    // its difficulty rank is 1.
    QCOMPARE(window.cellBox({Group::Rank, 6})->toolTip(), "9/18\n\n" + figures + unsettled);
    // Hole 1 took index 5 over hole 2, which played just as hard.
    const QString first = window.cellBox({Group::Par_Diff, 0})->toolTip();
    QVERIFY(first.startsWith("0\n\nHole 1: 3 rounds"));
    // Hole 1 carries two notes: the one where it lost index 3 to hole 7, and the one where it won
    // index 5.
    QVERIFY2(first.endsWith("Suggested stroke index: 5" + unsettled +
                            "\nNot settled: Index 5 went to hole 1 over "
                            "hole 2 (0.00 vs 0.00, on fewer than 20 rounds)."),
             qPrintable(first));

    Type(window, Stroke(7, 2), "4"); // brought up to date by the next CALC
    QTest::mouseClick(Button(window, "cmdCalc"), Qt::LeftButton);
    // (4 + 6 + 4) / 3 = 4.667. The mean is rounded to 4.67, where cutting it as the cell does
    // would give 4.66.
    QVERIFY(average->toolTip().contains("Mean 4.67 (exact"));

    // Two rounds of 3.996 on a par 4 play 0.004 under par: 0.00, as the report prints it.
    Type(window, Stroke(7, 0), "3.996");
    Type(window, Stroke(7, 1), "3.996");
    Type(window, Stroke(7, 2), "");
    QTest::mouseClick(Button(window, "cmdCalc"), Qt::LeftButton);
    // A small negative difference rounds to zero and must not keep its minus sign as -0.00.
    QVERIFY2(average->toolTip().contains("\nDifficulty 0.00 (mean minus par)"),
             qPrintable(average->toolTip()));
}

// Under a dark theme the boxes that keep the sheet's own background (the yellow HC row, the
// green rank rows) take a text that reads on it, at 4.5:1 at least where the theme's light
// text stood at about 1.1:1; the rows of the sheet's own text and background keep both, and
// the boxes of the theme's colours take the theme's.
void SheetWindowTest::aDarkThemeKeepsEveryBoxReadable() {
    // A palette made by hand, so the test needs neither a window nor a dark desktop. Setting a
    // role without naming a group sets it for all the groups.
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x24));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x34));
    CellPalettes palettes(dark, false);
    const auto text = [&](CellRef cell) {
        return palettes.Of(cell).color(QPalette::Active, QPalette::Text);
    };
    for (const CellRef cell :
         {CellRef{Group::HC, 0}, CellRef{Group::Rank, 0}, CellRef{Group::Rank, 12}}) {
        const double contrast =
            ContrastRatio(text(cell), palettes.Of(cell).color(QPalette::Active, QPalette::Base));
        QVERIFY2(
            contrast >= 4.5,
            qPrintable(
                QStringLiteral("group %1: %2:1").arg(static_cast<int>(cell.group)).arg(contrast)));
    }
    // These rows set both text and background themselves, so the theme must not replace their
    // text.
    for (const CellRef cell : {CellRef{Group::Par, 3}, CellRef{Group::Avg, 5}}) {
        QCOMPARE(text(cell), SheetLayout::ColoursOf(cell).text);
    }
    QCOMPARE(text(CellRef{Group::Score, 0}), dark.color(QPalette::Text));
}

// Supplies main() with a QApplication. The moc file is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(SheetWindowTest)
#include "SheetWindowTest.moc"
