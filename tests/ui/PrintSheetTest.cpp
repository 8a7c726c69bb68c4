/*
 * Prints a shown sheet window into a PDF and checks the result as pixels, then checks what the
 * Print button says when no printer can be had. The PDF goes through poppler's tools: its pages
 * are counted, the first is turned into an image, and the bounds of its ink are measured against
 * the window's own size. Those bounds then serve to map a window position onto the page.
 */
#include "ui/PrintSheet.h"
#include "tests/support/PdfPages.h"
#include "ui/SheetWindow.h"

#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace holecraft;

namespace {

// The first page of a PDF rendered by poppler's pdftoppm.
QImage FirstPage(const QString& pdf, const QString& folder) {
    QProcess render;
    // With -singlefile pdftoppm adds no page number, so the image is named exactly page.png. At 72
    // dots per inch one pixel is one PDF point.
    render.start("pdftoppm", {"-png", "-r", "72", "-f", "1", "-singlefile", pdf, folder + "/page"});
    if (!render.waitForFinished(30000) || render.exitCode() != 0) {
        return {};
    }
    return QImage(folder + "/page.png");
}

// Smallest rectangle around every pixel darker than near-white; the margin below 255 passes over
// faint smoothing. A blank page gives a null rectangle.
QRect InkBounds(const QImage& page) {
    QRect bounds;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (page.pixelColor(x, y).lightness() < 250) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

bool IsYellow(QColor c) {
    return c.red() > 200 && c.green() > 200 && c.blue() < 80;
}

} // namespace

class PrintSheetTest : public QObject {
    Q_OBJECT

private slots:
    void printsOnePageWithTheSheetScaledAndCentred();
    void saysSoWhenThereIsNoDefaultPrinter();
};

void PrintSheetTest::printsOnePageWithTheSheetScaledAndCentred() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    SheetWindow window;
    window.show();
    window.sheet().Set(Group::Par, 0, "4");
    window.calc();

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("sheet.pdf"));
    QCOMPARE(PrintSheetOn(printer, window), std::nullopt);

    QCOMPARE(testing::PdfPageCount(folder.filePath("sheet.pdf")), 1);
    const QImage page = FirstPage(folder.filePath("sheet.pdf"), folder.path());
    QVERIFY(!page.isNull());
    const QRect ink = InkBounds(page);
    QVERIFY(ink.width() > page.width() * 3 / 4); // fills the printable width
    const double sheetAspect = double(window.width()) / window.height();
    // Equal proportions show that width and height were scaled by the same factor.
    QVERIFY(qAbs(double(ink.width()) / ink.height() - sheetAspect) < 0.03);
    QVERIFY(qAbs(ink.center().x() - page.width() / 2) <= 3);
    QVERIFY(qAbs(ink.center().y() - page.height() / 2) <= 3);

    // The yellow HC row stands where the sheet has it.
    const QRect hc = window.cellBox({Group::HC, 0})->geometry().translated(1, 1);
    // Page pixels per window pixel, taking the ink to span the window's whole width: ink 450 wide
    // from a window 900 wide gives 0.5.
    const double scale = double(ink.width()) / window.width();
    const QPoint inside(ink.left() + int((hc.left() + 5) * scale), // beside the text
                        ink.top() + int(hc.center().y() * scale));
    QVERIFY2(IsYellow(page.pixelColor(inside)), qPrintable(page.pixelColor(inside).name()));
    // Six window pixels above the row's top edge, so a row printed too high or too tall fails
    // here.
    const QPoint above(inside.x(), ink.top() + int((hc.top() - 6) * scale));
    QVERIFY(!IsYellow(page.pixelColor(above)));
}

// The test runs against a print server that does not exist, so there is no default printer.
void PrintSheetTest::saysSoWhenThereIsNoDefaultPrinter() {
    SheetWindow window;
    window.show();
    window.sheet().Set(Group::Par, 0, "4");
    // A copy, compared at the end to show that the failed print left the sheet unchanged.
    const ScoreSheet before = window.sheet();
    QStringList messages;
    window.setMessageHandler([&messages](const QString& text) { messages << text; });

    QTest::mouseClick(window.findChild<QPushButton*>("cmdPrint"), Qt::LeftButton);

    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.front().contains("no default printer"), qPrintable(messages.front()));
    QVERIFY(window.sheet() == before);
}

QTEST_MAIN(PrintSheetTest)
#include "PrintSheetTest.moc"
