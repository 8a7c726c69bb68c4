// CALC in the window: from the click to the repainted sheet, on a full sheet and in the
// usual cycle of typing a stroke and calculating again.
#include "bench/SampleCourse.h"
#include "ui/SheetStyle.h"
#include "ui/SheetWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

using namespace holecraft;

namespace {

// Counts the paints of every cell box, to see that only changed boxes are repainted.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// Clicks CALC and handles events until the repaint it caused is on the screen.
void ClickCalc(QPushButton& calc) {
    QTest::mouseClick(&calc, Qt::LeftButton);
    QCoreApplication::processEvents();
}

} // namespace

class CalcClickBench : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setStyle(new SheetStyle); } // as the program does
    void init();
    void calcOnAFullSheet();
    void typeAStrokeAndCalcAgain();
    void onlyChangedBoxesRepaint();

private:
    std::unique_ptr<SheetWindow> window_;
    QPushButton* calc_ = nullptr;
};

void CalcClickBench::init() {
    window_ = std::make_unique<SheetWindow>();
    window_->sheet() = SampleCourse(RoundCount);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    calc_ = window_->findChild<QPushButton*>("cmdCalc");
    QCoreApplication::processEvents();
}

// Each run finds every computed cell changed: the par of hole 1 and every stroke of round 1
// alternate between two values, which moves the totals, averages, differences and ranks.
void CalcClickBench::calcOnAFullSheet() {
    ClickCalc(*calc_);
    int run = 0;
    QBENCHMARK {
        ScoreSheet& sheet = window_->sheet();
        const bool odd = (++run % 2) != 0;
        sheet.Set(Group::Par, 0, odd ? "5" : "4");
        for (int h = 1; h <= HoleCount; ++h) {
            sheet.SetStroke(h, 0, odd ? "9" : "4");
        }
        ClickCalc(*calc_);
    }
}

void CalcClickBench::typeAStrokeAndCalcAgain() {
    ClickCalc(*calc_);
    QLineEdit* box = window_->cellBox(Stroke(7, 12));
    int run = 0;
    QBENCHMARK {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, (++run % 2) != 0 ? Qt::Key_6 : Qt::Key_4);
        ClickCalc(*calc_);
    }
}

void CalcClickBench::onlyChangedBoxesRepaint() {
    ClickCalc(*calc_);
    PaintCounter counter;
    for (QLineEdit* box : window_->findChildren<QLineEdit*>()) {
        box->installEventFilter(&counter);
    }
    window_->sheet().SetStroke(7, 12, "9"); // changes 1 entered and a few computed boxes
    QCoreApplication::processEvents();
    counter.paints = 0;
    ClickCalc(*calc_);
    // The computed boxes, which lose their out-of-date look, and no entry box: far fewer
    // than the sheet's 650 boxes.
    const QList<QLineEdit*> boxes = window_->findChildren<QLineEdit*>();
    const auto computed = std::count_if(boxes.cbegin(), boxes.cend(),
                                        [](const QLineEdit* box) { return !box->isEnabled(); });
    QVERIFY2(counter.paints > 0 && counter.paints <= computed,
             qPrintable(QString::number(counter.paints)));
    counter.paints = 0;
    ClickCalc(*calc_); // nothing changes now
    QCOMPARE(counter.paints, 0);
}

QTEST_MAIN(CalcClickBench)
#include "CalcClickBench.moc"
