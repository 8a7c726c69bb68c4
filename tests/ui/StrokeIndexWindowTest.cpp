// The window "Stroke index": the report of the sheet's last CALC, as holecraft-rate prints
// it, out of date as the sheet is, and printed, saved and copied.
#include "ui/StrokeIndexWindow.h"
#include "coursefile/CourseFile.h"
#include "rate/RateCommand.h"
#include "tests/support/DialogAnswer.h"
#include "tests/support/PdfPages.h"
#include "tests/support/SheetWidgets.h"
#include "tests/support/ZipParts.h"
#include "ui/PrintSheet.h"
#include "ui/SheetWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <sstream>

using namespace holecraft;
using holecraft::testing::Button;

namespace {

const QString OakValley = QStringLiteral(HOLECRAFT_TEST_DATA "/oak-valley.course");

// What holecraft-rate --report prints for the file after the sheet.
QString RateReport(const QString& file) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const std::string name = file.toStdString();
    RunRate({"--report", name}, in, out, err);
    const std::string text = out.str();
    return QString::fromStdString(text.substr(text.find("Analysis\n")));
}

// A report's words, however the lines are wrapped, with holecraft-rate's naming of its
// options taken out: the window, which offers none of them, words its report so.
QString Words(const QString& report) {
    return report.simplified().replace(
        " (--rules guidance, the default; --rules national adds the national ones).", ".");
}

// The texts of the report's workbook.
QString WorkbookText(const StrokeIndexWindow& report) {
    const auto book = report.workbook();
    if (!book) {
        return book.Error();
    }
    return QString::fromStdString(
        testing::ZipParts(book.Value().toStdString())["xl/sharedStrings.xml"]);
}

// A sheet window holding oak-valley, its course line naming the file, calculated.
void LoadOakValley(SheetWindow& window) {
    QVERIFY(LoadCourseFile(window.sheet(), OakValley.toStdString()));
    window.sheet().Set(Group::CName, 0, "Course name: " + OakValley.toStdString());
    QTest::mouseClick(Button(window, "cmdCalc"), Qt::LeftButton);
}

} // namespace

class StrokeIndexWindowTest : public QObject {
    Q_OBJECT

private slots:
    void ctrlRShowsTheReportHolecraftRatePrints();
    void theReportIsOutOfDateUntilTheNextCalc();
    void printsSavesAndCopiesTheReport();
    void theHcRowSaysWhatItIsAndWhereTheStrokeIndexIs();
    void aMissingParGivesNoSuggestionAndANote();
    void theCardInUseAndTheRecommendationsJudgeTheLastCalc();
};

void StrokeIndexWindowTest::ctrlRShowsTheReportHolecraftRatePrints() {
    SheetWindow window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
    StrokeIndexWindow* report = window.strokeIndexWindow();
    QVERIFY(report != nullptr && report->isVisible());
    QCOMPARE(report->windowTitle(), "Stroke index");
    QVERIFY(report->report().startsWith("No CALC yet"));
    QCOMPARE(WorkbookText(*report), "There is no workbook to save before the first CALC.");

    LoadOakValley(window); // CALC brings the open window up to date
    QCOMPARE(Words(report->report()), Words(RateReport(OakValley)));
    QVERIFY2(!report->report().contains("--"), qPrintable(report->report()));
    // The report wraps its lines, and where depends on the length of the course file's path.
    const QString words = report->report().simplified();
    QVERIFY(words.contains("The suggested index keeps the guidance's recommendations."));
    QVERIFY(words.contains("Suggested index, holes 1-18: "));
    QVERIFY(words.contains("Round 3, hole 7 holds \"4x\""));

    QTest::keyClick(report, Qt::Key_Escape);
    QVERIFY(!report->isVisible());
    std::unique_ptr<QMenu> menu(window.contextMenu(window.cellBox(Stroke(1, 0))));
    QAction* open = menu->findChild<QAction*>("strokeIndex");
    QVERIFY(open != nullptr);
    open->trigger();
    QVERIFY(report->isVisible());
    QVERIFY(Button(window, "cmdCalc")->toolTip().contains("Ctrl+R"));
}

void StrokeIndexWindowTest::theReportIsOutOfDateUntilTheNextCalc() {
    SheetWindow window;
    window.show();
    LoadOakValley(window);
    window.showStrokeIndex();
    StrokeIndexWindow* report = window.strokeIndexWindow();
    QVERIFY(!report->outOfDate());
    const QString before = report->report();

    QLineEdit* box = window.cellBox(Stroke(1, 0));
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "9");
    QVERIFY(report->outOfDate());
    QVERIFY(report->report().startsWith("The entries have changed since the last CALC"));
    QVERIFY(report->report().endsWith(before));
    QVERIFY(report->page().contains("<strong>The entries have changed since the last CALC"));
    QVERIFY(WorkbookText(*report).contains("The entries have changed since the last CALC"));

    QTest::mouseClick(Button(window, "cmdCalc"), Qt::LeftButton);
    QVERIFY(!report->outOfDate());
    QVERIFY(report->report() != before);
    QVERIFY(!WorkbookText(*report).contains("The entries have changed"));
}

void StrokeIndexWindowTest::printsSavesAndCopiesTheReport() {
    SheetWindow window;
    window.show();
    LoadOakValley(window);
    window.showStrokeIndex();
    StrokeIndexWindow* report = window.strokeIndexWindow();
    QStringList told;
    report->setMessageHandler([&told](const QString& text) { told << text; });

    QTest::mouseClick(report->findChild<QPushButton*>("copy"), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), report->report());

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString saved = folder.filePath("oak.txt");
    report->setSaveChooser([&saved](QWidget*, const QString&) { return saved; });
    QTest::mouseClick(report->findChild<QPushButton*>("saveAs"), Qt::LeftButton);
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), report->report());
    // The same report as a page, charts and all.
    const QString page = folder.filePath("oak.html");
    report->setSaveChooser([&page](QWidget*, const QString& start) {
        return start.endsWith(".html") ? page : QString();
    });
    QTest::mouseClick(report->findChild<QPushButton*>("saveAsPage"), Qt::LeftButton);
    QFile pageFile(page);
    QVERIFY(pageFile.open(QIODevice::ReadOnly));
    const QByteArray html = pageFile.readAll();
    QVERIFY(html.startsWith("<!DOCTYPE html>"));
    QVERIFY(html.contains("<svg"));
    QCOMPARE(html, report->page());
    // And as a workbook, its sheet named after the course, with charts.
    const QString book = folder.filePath("oak.xlsx");
    report->setSaveChooser([&book](QWidget*, const QString& start) {
        return start.endsWith(".xlsx") ? book : QString();
    });
    QTest::mouseClick(report->findChild<QPushButton*>("saveAsWorkbook"), Qt::LeftButton);
    QFile bookFile(book);
    QVERIFY(bookFile.open(QIODevice::ReadOnly));
    auto parts = testing::ZipPartsButTheTime(bookFile.readAll().toStdString());
    QVERIFY(parts["xl/workbook.xml"].find("name=\"oak-valley.course\"") != std::string::npos);
    QVERIFY(parts.count("xl/charts/chart1.xml") == 1);
    QVERIFY(parts == testing::ZipPartsButTheTime(report->workbook().Value().toStdString()));
    const QString nowhere = folder.filePath("missing/oak.txt");
    report->setSaveChooser([&nowhere](QWidget*, const QString&) { return nowhere; });
    report->saveAs();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.front().contains("there is no folder"), qPrintable(told.front()));

    // Print, Alt+P and Ctrl+P each ask where to print; Cancel prints nothing and says nothing.
    int asked = 0;
    const std::function<void()> presses[] = {
        [report] { QTest::mouseClick(report->findChild<QPushButton*>("print"), Qt::LeftButton); },
        [report] { QTest::keyClick(report, Qt::Key_P, Qt::AltModifier); },
        [report] { QTest::keyClick(report, Qt::Key_P, Qt::ControlModifier); },
    };
    for (const auto& press : presses) {
        testing::AnswerDialog("printReportDialog", [&asked](QDialog& dialog) {
            ++asked;
            dialog.reject();
        });
        report->activateWindow(); // back from the dialog before
        QVERIFY(QTest::qWaitForWindowActive(report));
        press();
        QTRY_COMPARE(asked, static_cast<int>(&press - presses) + 1);
    }
    QCOMPARE(told.size(), 1);

    // Printed to a PDF file, the report keeps its lines as they stand: none is wrapped.
    const QString pdf = folder.filePath("report.pdf");
    testing::AnswerDialog("printReportDialog", [&pdf](QDialog& dialog) {
        QPrinter* printer = static_cast<QPrintDialog&>(dialog).printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        dialog.done(QDialog::Accepted);
    });
    report->print();
    QCOMPARE(told.size(), 1);
    QVERIFY(testing::PdfPageCount(pdf) >= 2); // the whole report
    QSet<QString> printed;
    for (const QString& line : testing::PdfText(pdf).split('\n')) {
        printed.insert(line.simplified());
    }
    for (const QString& line : report->report().split('\n')) {
        QVERIFY2(line.simplified().isEmpty() || printed.contains(line.simplified()),
                 qPrintable("not printed as one line: " + line));
    }
}

void StrokeIndexWindowTest::theHcRowSaysWhatItIsAndWhereTheStrokeIndexIs() {
    SheetWindow window;
    for (const QString& tip : {window.cellBox({Group::HC, 4})->toolTip(), [&] {
                                   LoadOakValley(window);
                                   return window.cellBox({Group::HC, 4})->toolTip();
                               }()}) {
        QVERIFY2(tip.contains("twice the par less one") && tip.contains("Ctrl+R"), qPrintable(tip));
    }
}

// The sheet's CALC keeps its number rules for an empty par, but the report keeps no card on
// it: no par shown as 0, no rank, no index, and a note that names the hole, as
// holecraft-rate --report says of the same file.
void StrokeIndexWindowTest::aMissingParGivesNoSuggestionAndANote() {
    SheetWindow window;
    window.show();
    LoadOakValley(window);
    QLineEdit* par3 = window.cellBox({Group::Par, 2});
    par3->setFocus();
    par3->selectAll();
    QTest::keyClick(par3, Qt::Key_Delete);
    QTest::mouseClick(Button(window, "cmdCalc"), Qt::LeftButton);
    window.showStrokeIndex();
    const QString report = window.strokeIndexWindow()->report();
    QVERIFY2(report.contains("No stroke index is suggested: hole 3 has no par. Give every hole "
                             "its par."),
             qPrintable(report));
    QVERIFY(report.contains("Suggested index, holes 1-18: -\n"));
    const QStringList rows = report.split('\n').filter(QRegularExpression("^ *3 +- +[0-9]"));
    QCOMPARE(rows.size(), 1);
    QVERIFY2(rows[0].contains("no par"), qPrintable(rows[0]));
    QVERIFY2(!rows[0].contains(" 0 "), qPrintable(rows[0]));

    QTemporaryDir folder;
    const QString file = folder.filePath("no-par-3.course");
    QVERIFY(SaveCourseFile(window.sheet(), file.toStdString()));
    window.sheet().Set(Group::CName, 0, "Course name: " + file.toStdString());
    QTest::mouseClick(Button(window, "cmdCalc"), Qt::LeftButton);
    QCOMPARE(Words(window.strokeIndexWindow()->report()), Words(RateReport(file)));
}

// The card in use typed into the window is judged on the last CALC's rounds, as
// holecraft-rate --current judges it, and the national recommendations are taken when chosen;
// entries typed since do not count until the next CALC.
void StrokeIndexWindowTest::theCardInUseAndTheRecommendationsJudgeTheLastCalc() {
    SheetWindow window;
    window.show();
    LoadOakValley(window);
    window.showStrokeIndex();
    StrokeIndexWindow* report = window.strokeIndexWindow();
    const char* card = "7,11,15,3,1,9,17,5,13,8,16,2,12,4,10,18,14,6";
    const QStringList indexes = QString::fromLatin1(card).split(',');
    window.sheet().SetStroke(1, 0, "9"); // after the CALC
    for (int h = 0; h < HoleCount; ++h) {
        report->findChild<QSpinBox*>(QStringLiteral("cardInUse%1").arg(h + 1))
            ->setValue(indexes[h].toInt());
    }
    QVERIFY(report->report().contains("The card in use\n- "));
    QVERIFY2(!report->report().contains("--"), qPrintable(report->report()));
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    RunRate({"--report", "--current", card, OakValley.toStdString()}, in, out, err);
    const QString rated = QString::fromStdString(out.str());
    const auto section = [](const QString& text) {
        const qsizetype from = text.indexOf("The card in use\n");
        return text.mid(from, text.indexOf("\n\n", from) - from).simplified();
    };
    QCOMPARE(section(report->report()), section(rated));
    report->findChild<QComboBox*>("rules")->setCurrentIndex(1);
    QVERIFY(report->report().simplified().contains("recommendations and the national ones."));
}

QTEST_MAIN(StrokeIndexWindowTest)
#include "StrokeIndexWindowTest.moc"
