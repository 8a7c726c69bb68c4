// The window "Season": a season's files and the committee's choices give the page and the
// CSV that holecraft-rate --pool writes for the same files and flags, byte for byte; a file
// that cannot be read is marked and may be left out; a long run can be cancelled.
#include "ui/SeasonWindow.h"

#include "coursefile/CourseFile.h"
#include "rate/RateCommand.h"
#include "tests/support/LargeExport.h"
#include "tests/support/PdfPages.h"
#include "tests/support/SheetWidgets.h"
#include "tests/support/ZipParts.h"
#include "ui/SheetWindow.h"
#include "ui/StrokeIndexWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

#include <sstream>

using namespace holecraft;
using holecraft::testing::Button;
using holecraft::testing::SharedMnemonics;

namespace {

const QString Season = QStringLiteral(HOLECRAFT_SOURCE_DIR "/data/sample-season-cards.csv");
const QString Meadow = QStringLiteral(HOLECRAFT_SOURCE_DIR "/tests/data/meadow-30.course");
const QString MeadowCard = QStringLiteral(HOLECRAFT_SOURCE_DIR "/tests/data/meadow-one-card.csv");

// What holecraft-rate --pool --seed 1 writes in the format for the files and flags.
QByteArray Rated(const QString& format, QStringList args, const QStringList& files) {
    args = QStringList{"--pool", "--seed", "1", "--format", format} + args + files;
    std::vector<std::string> owned;
    for (const QString& arg : args) {
        owned.push_back(arg.toStdString());
    }
    const std::vector<std::string_view> views(owned.begin(), owned.end());
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    if (RunRate(views, in, out, err) != 0) {
        qWarning("holecraft-rate refused: %s", err.str().c_str());
    }
    return QByteArray::fromStdString(out.str());
}

// holecraft-rate's words where they name its options, as the window words its own controls.
QByteArray AsTheWindowWordsIt(QByteArray bytes) {
    const std::pair<const char*, const char*> words[] = {
        {"the one --current gives", "the one typed in the boxes of the window"},
        {" (--slope and --rating) to become",
         " (the Slope and Rating of the Tee, among the choices) to become"},
        {"The slope and course rating given (--slope and --rating)",
         "The slope and course rating given"},
        {"which takes the card in use (--current,",
         "which takes the card in use (typed in the boxes,"},
        {"recommendations (--rules guidance, the default; --rules national adds the national "
         "ones).",
         "recommendations."},
        {"recommendations and the national ones (--rules national).",
         "recommendations and the national ones."},
        {": choose other ranges with --low and --high.",
         ": choose other ranges with Own handicap groups."},
        {"(--low and --high give others)", "(own handicap groups give others)"},
    };
    for (const auto& [from, to] : words) {
        bytes.replace(from, to);
    }
    return bytes;
}

// A part of a workbook without the heights of its rows. A wrapped text's row is as tall as
// its lines, and the window's words are not as long as holecraft-rate's: how many lines each
// takes depends on the length of the season's path too.
std::string WithoutRowHeights(const QByteArray& part) {
    static const QRegularExpression heights(QStringLiteral(" (ht=\"[0-9.]+\"|customHeight=\"1\")"));
    return QString::fromUtf8(part).remove(heights).toStdString();
}

// The tests' large export of that many cards, written in the folder; empty where it could not
// be written.
QString WrittenLargeExport(const QTemporaryDir& folder, const char* name, std::size_t cards) {
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QByteArray::fromStdString(holecraft::testing::LargeExport(cards))) < 0) {
        return {};
    }
    return path;
}

template <class Widget> Widget* Named(const QWidget& window, const char* name) {
    auto* widget = window.findChild<Widget*>(QString::fromLatin1(name));
    if (widget == nullptr) {
        qFatal("no widget %s", name);
    }
    return widget;
}

// Runs and waits for the result; false where it did not come within the test's time.
bool RunAndWait(SeasonWindow& window) {
    QTest::mouseClick(Button(window, "run"), Qt::LeftButton);
    return QTest::qWaitFor([&] { return !window.running(); }, 20000);
}

void TypeCard(SeasonWindow& window, const std::array<int, HoleCount>& card) {
    for (std::size_t h = 0; h < HoleCount; ++h) {
        Named<QSpinBox>(window, QStringLiteral("cardInUse%1").arg(h + 1).toLatin1())
            ->setValue(card[h]);
    }
}

QString CardText(const std::array<int, HoleCount>& card) {
    QStringList indexes;
    for (const int index : card) {
        indexes << QString::number(index);
    }
    return indexes.join(QLatin1Char(','));
}

} // namespace

class SeasonWindowTest : public QObject {
    Q_OBJECT

private slots:
    void givesWhatHolecraftRateGives_data();
    void givesWhatHolecraftRateGives();
    void twoTeesAndAStrokeIndexRow();
    void aWomensGroupStartsFromTheWomensRanges();
    void aRefusedFileIsMarkedAndMayBeLeftOut();
    void aCardThatGivesAnIndexTwiceIsRefused();
    void groupsThatOverlapAreRefused();
    void cancelStopsALongRunAndKeepsTheLastResult();
    void printsOnA4AndSavesWhatHolecraftRateWrites();
    void printsWhatThePageShowsOnTheFewestPages();
    void opensFromTheSheetAndTheStrokeIndexAndClosesOnEscape();
    void remembersTheFolderAndTakesDroppedFiles();
    void eachAltKeyLeadsToOneControl();
    void oneBarAndFileLinesThatReadWell();
    void saysWhichCardIsJudgedAndOffersTheFilesOwn();
    void wordsItsOwnControlsNotTheOptionsOfHolecraftRate();
    void announcesItselfAndItsControlsToScreenReaders();
    void keepsTheSeasonWhenTheSheetCloses();
    void theSheetAndTheStrokeIndexNameTheWindow();
    void opensTheFilesItIsStartedWith();
    void everyWindowFitsTheScreen();
};

void SeasonWindowTest::givesWhatHolecraftRateGives_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("flags");
    const std::array<int, HoleCount> inUse{7, 11, 15, 3,  1, 9,  17, 5,  13,
                                           8, 16, 2,  12, 4, 10, 18, 14, 6};
    QTest::newRow("a season") << QStringList{Season} << QStringList{};
    QTest::newRow("the card in use, the national recommendations")
        << QStringList{Season} << QStringList{"--current", CardText(inUse), "--rules", "national"};
    QTest::newRow("a month of it")
        << QStringList{Season} << QStringList{"--from", "2026-06-01", "--to", "2026-06-30"};
    QTest::newRow("own handicap groups")
        << QStringList{Season} << QStringList{"--low", "10", "--high", "18-30"};
    QTest::newRow("the lowest quarter") << QStringList{Season} << QStringList{"--low", "quarter"};
    QTest::newRow("the tee's slope and rating")
        << QStringList{Season}
        << QStringList{"--current", CardText(inUse), "--slope", "150", "--rating", "75.5"};
    QTest::newRow("a slope and rating without the card in use")
        << QStringList{Season} << QStringList{"--slope", "131", "--rating", "70.1"};
    QTest::newRow("a course file and an export")
        << QStringList{Meadow, MeadowCard} << QStringList{};
}

// The choices are made in the window's controls, the flags only tell the test which.
void SeasonWindowTest::givesWhatHolecraftRateGives() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, flags);
    SeasonWindow window;
    window.addFiles(files);
    for (qsizetype k = 0; k + 1 < flags.size(); k += 2) {
        const QString& flag = flags[k];
        const QString& value = flags[k + 1];
        if (flag == "--current") {
            std::array<int, HoleCount> card{};
            const QStringList indexes = value.split(QLatin1Char(','));
            for (std::size_t h = 0; h < HoleCount; ++h) {
                card[h] = indexes[static_cast<qsizetype>(h)].toInt();
            }
            TypeCard(window, card);
        } else if (flag == "--rules") {
            Named<QComboBox>(window, "rules")->setCurrentIndex(1);
        } else if (flag == "--from" || flag == "--to") {
            const char* name = flag == "--from" ? "from" : "to";
            Named<QCheckBox>(window, flag == "--from" ? "fromGiven" : "toGiven")->setChecked(true);
            Named<QDateEdit>(window, name)->setDate(QDate::fromString(value, Qt::ISODate));
        } else if (flag == "--low" && value == "quarter") {
            Named<QCheckBox>(window, "lowestQuarter")->setChecked(true);
        } else if (flag == "--low") {
            Named<QCheckBox>(window, "ownGroups")->setChecked(true);
            Named<QDoubleSpinBox>(window, "lowTop")->setValue(value.toDouble());
        } else if (flag == "--slope" || flag == "--rating") {
            Named<QCheckBox>(window, "teeRating")->setChecked(true);
            Named<QDoubleSpinBox>(window, flag == "--slope" ? "slope" : "rating")
                ->setValue(value.toDouble());
        } else if (flag == "--high") {
            const QStringList range = value.split(QLatin1Char('-'));
            Named<QDoubleSpinBox>(window, "highFrom")->setValue(range[0].toDouble());
            Named<QDoubleSpinBox>(window, "highTo")->setValue(range[1].toDouble());
        }
    }
    if (flags.contains("--high") && !flags.contains("--low")) {
        QFAIL("own groups are set together in the window");
    }
    QVERIFY(RunAndWait(window));
    QVERIFY2(window.hasResult(), qPrintable(Named<QLabel>(window, "status")->text()));
    QCOMPARE(window.page(), AsTheWindowWordsIt(Rated("html", flags, files)));
    QCOMPARE(window.csv(false), AsTheWindowWordsIt(Rated("csv", flags, files)));
    QCOMPARE(window.csv(true), Rated("tidy", flags, files));
    // The page is shown with its charts drawn, the verdict on the card in use among it.
    const QString shown = Named<QTextBrowser>(window, "result")->toPlainText();
    QVERIFY(shown.contains("Decisions the rounds cannot settle"));
    const QVariant chart = Named<QTextBrowser>(window, "result")
                               ->document()
                               ->resource(QTextDocument::ImageResource, QUrl("chart-1.png"));
    QVERIFY(!chart.value<QImage>().isNull());
    QCOMPARE(shown.contains("Change to the suggested card"), flags.contains("--current"));
    // The verdict stands first, above the page.
    QCOMPARE(Named<QLabel>(window, "status")->text().contains("Change to the suggested card"),
             flags.contains("--current"));
}

// The sample season with a column of that name, every third card holding `third` and the
// others `other`, and a Stroke Index row giving the card in use.
QString WithColumn(const QTemporaryDir& folder, const QByteArray& column, const QByteArray& third,
                   const QByteArray& other) {
    QFile season(Season);
    if (!season.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QList<QByteArray> lines = season.readAll().split('\n');
    QByteArray bytes;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        if (lines[k].isEmpty()) {
            continue;
        }
        const qsizetype date = lines[k].indexOf(',');
        const QByteArray value = k == 0 ? column : k == 1 ? "" : k % 3 == 0 ? third : other;
        bytes += lines[k].left(date + 1) + value + "," + lines[k].mid(date + 1) + "\n";
        if (k == 1) {
            bytes += ",Stroke Index,,,7,11,15,3,1,9,17,5,13,8,16,2,12,4,10,18,14,6,\n";
        }
    }
    const QString path = folder.filePath(QString::fromLatin1(column) + ".csv");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
        return {};
    }
    return path;
}

// Each tee is analysed apart, and then one is chosen from what the run found; the Stroke Index
// row fills the boxes of the card in use.
void SeasonWindowTest::twoTeesAndAStrokeIndexRow() {
    QTemporaryDir folder;
    const QString tees = WithColumn(folder, "Tee", "Red", "Yellow");
    QVERIFY(!tees.isEmpty());
    SeasonWindow window;
    window.addFiles({tees});
    QVERIFY(RunAndWait(window));
    QVERIFY2(window.hasResult(), qPrintable(Named<QLabel>(window, "status")->text()));
    QCOMPARE(window.page(), AsTheWindowWordsIt(Rated("html", {}, {tees})));
    QCOMPARE(Named<QSpinBox>(window, "cardInUse1")->value(), 7);
    QCOMPARE(Named<QSpinBox>(window, "cardInUse18")->value(), 6);
    const QString status = Named<QLabel>(window, "status")->text();
    QVERIFY2(status.contains("Red") && status.contains("Change to the suggested card"),
             qPrintable(status));
    auto* group = Named<QComboBox>(window, "group");
    QCOMPARE(group->count(), 3);
    QCOMPARE(Named<QDoubleSpinBox>(window, "lowTop")->value(), 8.0); // no gender: the men's
    group->setCurrentIndex(group->findText("Red", Qt::MatchContains));
    QVERIFY(group->currentIndex() > 0);
    QVERIFY(RunAndWait(window));
    const QStringList flags{"--tee", "Red", "--current",
                            "7,11,15,3,1,9,17,5,13,8,16,2,12,4,10,18,14,6"};
    QCOMPARE(window.page(), AsTheWindowWordsIt(Rated("html", flags, {tees})));
    QCOMPARE(window.csv(true), Rated("tidy", flags, {tees}));
}

// Cards of a female gender start the own handicap groups from the women's ranges.
void SeasonWindowTest::aWomensGroupStartsFromTheWomensRanges() {
    QTemporaryDir folder;
    const QString genders = WithColumn(folder, "Gender", "F", "M");
    SeasonWindow window;
    window.addFiles({genders});
    QVERIFY(RunAndWait(window));
    auto* group = Named<QComboBox>(window, "group");
    group->setCurrentIndex(group->findText("F", Qt::MatchContains));
    QCOMPARE(Named<QDoubleSpinBox>(window, "lowTop")->value(), 14.0);
    QCOMPARE(Named<QDoubleSpinBox>(window, "highFrom")->value(), 26.0);
    QCOMPARE(Named<QDoubleSpinBox>(window, "highTo")->value(), 40.0);
    group->setCurrentIndex(group->findText("M", Qt::MatchContains));
    QCOMPARE(Named<QDoubleSpinBox>(window, "lowTop")->value(), 8.0);
}

void SeasonWindowTest::aRefusedFileIsMarkedAndMayBeLeftOut() {
    QTemporaryDir folder;
    const QString bad = folder.filePath("notes.csv");
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Name,Remarks\nA,nothing here\n");
    file.close();
    SeasonWindow window;
    window.addFiles({Season, bad, Season}); // the second Season is listed once
    auto* files = Named<QListWidget>(window, "files");
    QCOMPARE(files->count(), 2);
    QVERIFY(RunAndWait(window));
    QVERIFY(!window.hasResult());
    QVERIFY(files->item(1)->text().startsWith("notes.csv: refused: "));
    QVERIFY(files->item(1)->text().contains("neither a course file"));
    QVERIFY(Named<QLabel>(window, "status")->text().contains("1 of the 2 files"));
    files->item(1)->setCheckState(Qt::Unchecked);
    QVERIFY(RunAndWait(window));
    QVERIFY(window.hasResult());
    QCOMPARE(window.page(), AsTheWindowWordsIt(Rated("html", {}, {Season})));
    QCOMPARE(files->item(0)->text(),
             "sample-season-cards.csv: 600 rounds (2026-04-04 to 2026-10-16, 90 players), 0 given "
             "twice, 0 without a score, 0 rows passed over");
}

void SeasonWindowTest::aCardThatGivesAnIndexTwiceIsRefused() {
    SeasonWindow window;
    QString told;
    window.setMessageHandler([&](const QString& text) { told = text; });
    window.addFiles({Season});
    std::array<int, HoleCount> card{};
    for (std::size_t h = 0; h < HoleCount; ++h) {
        card[h] = static_cast<int>(h) + 1;
    }
    card[17] = 1;
    TypeCard(window, card);
    QTest::mouseClick(Button(window, "run"), Qt::LeftButton);
    QVERIFY(!window.running());
    QCOMPARE(told, "Index 1 stands on two holes of the card in use: give each of 1 to 18 once, or "
                   "leave every box empty.");
    card[17] = 0;
    TypeCard(window, card);
    QTest::mouseClick(Button(window, "run"), Qt::LeftButton);
    QVERIFY(told.startsWith("The card in use has 17 of its 18 indexes"));
}

// A card in both handicap groups would count for both, so such groups are not run.
void SeasonWindowTest::groupsThatOverlapAreRefused() {
    SeasonWindow window;
    QString told;
    window.setMessageHandler([&](const QString& text) { told = text; });
    window.addFiles({Season});
    Named<QCheckBox>(window, "ownGroups")->setChecked(true);
    Named<QDoubleSpinBox>(window, "lowTop")->setValue(30);
    Named<QDoubleSpinBox>(window, "highFrom")->setValue(20);
    Named<QDoubleSpinBox>(window, "highTo")->setValue(28);
    QTest::mouseClick(Button(window, "run"), Qt::LeftButton);
    QVERIFY(!window.running());
    QCOMPARE(told, "The groups overlap: a card of a handicap from 20 to 28 would count in both. "
                   "Let the low group end below 20.");
    told.clear();
    Named<QDoubleSpinBox>(window, "lowTop")->setValue(19.5);
    QVERIFY(RunAndWait(window));
    QCOMPARE(told, QString());
    QVERIFY(window.hasResult());
}

// A run of 400,000 cards read in parts stops on Cancel, and the result of the run before
// stays. The run is held after its first part until it is cancelled, so that it is still
// going when Cancel comes, however fast the machine; how soon it stops is timed in
// bench/season_window_bench.
void SeasonWindowTest::cancelStopsALongRunAndKeepsTheLastResult() {
    QTemporaryDir folder;
    const QString large = WrittenLargeExport(folder, "large.csv", 400'000);
    QVERIFY(!large.isEmpty());
    SeasonWindow window;
    window.addFiles({Season});
    QVERIFY(RunAndWait(window));
    const QByteArray before = window.page();
    window.addFiles({large});
    struct HeldRuns {
        HeldRuns() { qputenv("HOLECRAFT_HOLD_SEASON_RUNS", "1"); }
        ~HeldRuns() { qunsetenv("HOLECRAFT_HOLD_SEASON_RUNS"); }
    } held;
    QTest::mouseClick(Button(window, "run"), Qt::LeftButton);
    QVERIFY(window.running());
    QVERIFY(!Button(window, "removeFiles")->isEnabled()); // the run knows its files by place
    const auto* status = Named<QLabel>(window, "status");
    QTRY_VERIFY_WITH_TIMEOUT(status->text().startsWith("Reading file"), 10000);
    QTest::mouseClick(Button(window, "cancel"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window.running(), 10000);
    QCOMPARE(status->text(), "Cancelled: the last result stays.");
    QCOMPARE(window.page(), before);
    QVERIFY(Button(window, "run")->isEnabled());

    // Escape during a run cancels it and leaves the window open; without a result before,
    // the status says there is none.
    SeasonWindow fresh;
    fresh.addFiles({large});
    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    QTest::mouseClick(Button(fresh, "run"), Qt::LeftButton);
    QVERIFY(fresh.running());
    QTest::keyClick(&fresh, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!fresh.running(), 10000);
    QVERIFY(fresh.isVisible());
    QCOMPARE(Named<QLabel>(fresh, "status")->text(),
             "Cancelled: there is no result yet; Run starts again.");
    QTest::keyClick(&fresh, Qt::Key_Escape);
    QVERIFY(!fresh.isVisible());
}

void SeasonWindowTest::printsOnA4AndSavesWhatHolecraftRateWrites() {
    SeasonWindow window;
    window.addFiles({Season});
    QVERIFY(RunAndWait(window));
    QTemporaryDir folder;
    // On the paper the dialog chose, which starts as the language's: A4 in Germany, Letter in
    // the US.
    const struct {
        QLocale language;
        const char* paper;
    } papers[] = {
        {QLocale(QLocale::German, QLocale::Germany),
         "Page size: +595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"},
        {QLocale(QLocale::English, QLocale::UnitedStates),
         "Page size: +612 x 792 pts \\(letter\\)"},
    };
    for (const auto& [language, paper] : papers) {
        const QString pdf = folder.filePath(language.name() + ".pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(PaperOf(language));
        window.printOn(printer);
        QProcess info;
        info.start("pdfinfo", {pdf});
        QVERIFY(info.waitForFinished(10000));
        const QString told = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(told.contains(QRegularExpression(QString::fromLatin1(paper))), qPrintable(told));
        QVERIFY(holecraft::testing::PdfText(pdf).contains("Decisions the rounds cannot settle"));
    }

    QString asked;
    window.setSaveChooser([&](QWidget*, const QString& start) {
        asked = start;
        return folder.filePath("season.csv");
    });
    Named<QCheckBox>(window, "decimalComma")->setChecked(true);
    QTest::mouseClick(Button(window, "saveAsCsv"), Qt::LeftButton);
    QVERIFY(asked.endsWith("season.csv"));
    QFile saved(folder.filePath("season.csv"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), AsTheWindowWordsIt(Rated("csv", {"--decimal-comma"}, {Season})));
    // The workbook too, as holecraft-rate writes it but for the time it was written.
    window.setSaveChooser([&](QWidget*, const QString& start) {
        asked = start;
        return folder.filePath("season.xlsx");
    });
    QTest::mouseClick(Button(window, "saveAsWorkbook"), Qt::LeftButton);
    QVERIFY(asked.endsWith("season.xlsx"));
    QFile book(folder.filePath("season.xlsx"));
    QVERIFY(book.open(QIODevice::ReadOnly));
    auto parts = holecraft::testing::ZipPartsButTheTime(book.readAll().toStdString());
    QVERIFY(parts.count("xl/charts/chart2.xml") == 1);
    auto expected =
        holecraft::testing::ZipPartsButTheTime(Rated("xlsx", {}, {Season}).toStdString());
    for (auto& [name, part] : expected) {
        part = WithoutRowHeights(AsTheWindowWordsIt(QByteArray::fromStdString(part)));
    }
    for (auto& [name, part] : parts) {
        part = WithoutRowHeights(QByteArray::fromStdString(part));
    }
    for (const auto& [name, part] : expected) {
        QVERIFY2(parts.count(name) == 1 && parts.at(name) == part, name.c_str());
    }
    QCOMPARE(parts.size(), expected.size());
}

const QRegularExpression& Spaces() {
    static const QRegularExpression spaces("\\s+");
    return spaces;
}

// The words of a page of the report as a reader sees them, the charts' labels among them.
QSet<QString> WordsOfPage(QString page) {
    static const QRegularExpression style("<style>.*</style>",
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression span("</?span[^>]*>");
    static const QRegularExpression tag("<[^>]*>");
    page.remove(style).remove(span).replace(tag, " ");
    page.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&#39;", "'");
    page.replace("&amp;", "&");
    const QStringList words = page.split(Spaces(), Qt::SkipEmptyParts);
    return {words.begin(), words.end()};
}

// Printed, the page is laid out as wide as its charts and tables need and scaled to the paper,
// as a browser prints it: on as few pages as the browser needs for the sample season (two of
// A4), every hole in every chart, no word broken across lines, the verdict on the first page.
void SeasonWindowTest::printsWhatThePageShowsOnTheFewestPages() {
    SeasonWindow window;
    window.addFiles({Season});
    TypeCard(window, {7, 11, 15, 3, 1, 9, 17, 5, 13, 8, 16, 2, 12, 4, 10, 18, 14, 6});
    QVERIFY(RunAndWait(window));
    QTemporaryDir folder;
    const QString pdf = folder.filePath("season.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    window.printOn(printer);

    const int pages = holecraft::testing::PdfPageCount(pdf);
    QVERIFY2(pages >= 1 && pages <= 2, qPrintable(QString::number(pages)));
    QVERIFY(holecraft::testing::PdfText(pdf, 1).contains("Change to the suggested card"));
    // The charts are printed as text and lines: the axis of each names all 18 holes.
    const QString printed =
        holecraft::testing::PdfText(pdf).normalized(QString::NormalizationForm_KC);
    static const QRegularExpression axis(
        "^ *1 +2 +3 +4 +5 +6 +7 +8 +9 +10 +11 +12 +13 +14 +15 +16 +17 +18 *$",
        QRegularExpression::MultilineOption);
    QCOMPARE(printed.count(axis), 3);
    const QSet<QString> words = WordsOfPage(QString::fromUtf8(window.page()));
    QStringList broken;
    // A line may end after a hyphen or a slash, as in "sample-season-" and "cards.csv", or
    // "/data/" and "sample-season-cards.csv".
    QString word;
    for (const QString& part : printed.split(Spaces(), Qt::SkipEmptyParts)) {
        word += part;
        if ((word.endsWith('-') || word.endsWith('/')) && !words.contains(word)) {
            continue;
        }
        if (!words.contains(word)) {
            broken << word;
        }
        word.clear();
    }
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(' ')));
}

void SeasonWindowTest::opensFromTheSheetAndTheStrokeIndexAndClosesOnEscape() {
    SheetWindow sheet;
    sheet.show();
    sheet.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&sheet));
    QTest::keyClick(&sheet, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(sheet.seasonWindow() != nullptr);
    QVERIFY(sheet.seasonWindow()->isVisible());
    QTest::keyClick(sheet.seasonWindow(), Qt::Key_Escape);
    QVERIFY(!sheet.seasonWindow()->isVisible());
    // The card in use typed for the sheet's course fills the season's empty boxes.
    sheet.showStrokeIndex();
    for (int h = 1; h <= HoleCount; ++h) {
        Named<QSpinBox>(*sheet.strokeIndexWindow(), QStringLiteral("cardInUse%1").arg(h).toLatin1())
            ->setValue(h);
    }
    QTest::mouseClick(Button(*sheet.strokeIndexWindow(), "roundsFromFiles"), Qt::LeftButton);
    QVERIFY(sheet.seasonWindow()->isVisible());
    QCOMPARE(Named<QSpinBox>(*sheet.seasonWindow(), "cardInUse18")->value(), 18);
    // Every control of the window has a name a screen reader says.
    for (QWidget* widget : sheet.seasonWindow()->findChildren<QWidget*>()) {
        // The toolkit's own parts of a control (a spin box's line) are named by the control.
        const bool ownPart = widget->objectName().startsWith("qt_");
        if (widget->focusPolicy() != Qt::NoFocus && !widget->objectName().isEmpty() && !ownPart &&
            qobject_cast<QAbstractButton*>(widget) == nullptr) {
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
        }
    }
}

// The file dialog opens where files were added last, in a window opened after; files dropped
// on the window are added as the dialog adds them.
void SeasonWindowTest::remembersTheFolderAndTakesDroppedFiles() {
    {
        SeasonWindow first;
        first.addFiles({Meadow});
    }
    SeasonWindow window;
    QString folder;
    window.setOpenChooser([&](QWidget*, const QString& start) {
        folder = start;
        return QStringList{MeadowCard};
    });
    QTest::mouseClick(Button(window, "addFiles"), Qt::LeftButton);
    QCOMPARE(folder, QFileInfo(Meadow).absolutePath());
    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile(Season)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    auto* files = Named<QListWidget>(window, "files");
    QCOMPARE(files->count(), 2);
    QCOMPARE(files->item(1)->data(Qt::UserRole).toString(), QFileInfo(Season).absoluteFilePath());
    files->item(0)->setSelected(true);
    QTest::mouseClick(Button(window, "removeFiles"), Qt::LeftButton);
    QCOMPARE(files->count(), 1);
}

// A second press of an Alt key shared by two controls only moves the focus between them:
// each window gives each key to one.
void SeasonWindowTest::eachAltKeyLeadsToOneControl() {
    SeasonWindow season;
    QCOMPARE(SharedMnemonics(season), QStringList());
    StrokeIndexWindow report;
    QCOMPARE(SharedMnemonics(report), QStringList());
    SheetWindow sheet;
    QCOMPARE(SharedMnemonics(sheet), QStringList());
}

// The progress bar goes once from 0 to 100 over the whole run, never back at a new stage; a
// file's line writes its counts with thousands apart, loses its middle where it is too long,
// and the tool tip holds it whole.
void SeasonWindowTest::oneBarAndFileLinesThatReadWell() {
    QTemporaryDir folder;
    const QString large =
        WrittenLargeExport(folder, "a-rather-long-name-of-the-club-export-of-2026.csv", 150'000);
    QVERIFY(!large.isEmpty());
    SeasonWindow window;
    window.addFiles({Season, large});
    const auto* bar = Named<QProgressBar>(window, "progress");
    QList<int> values;
    QTimer sampler;
    connect(&sampler, &QTimer::timeout, this, [&] { values << bar->value(); });
    sampler.start(1);
    QVERIFY(RunAndWait(window));
    sampler.stop();
    values << bar->value();
    QVERIFY(values.size() > 2);
    for (qsizetype k = 1; k < values.size(); ++k) {
        QVERIFY2(values[k] >= values[k - 1],
                 qPrintable(QStringLiteral("%1 after %2").arg(values[k]).arg(values[k - 1])));
    }
    QCOMPARE(values.last(), 100);
    const auto* files = Named<QListWidget>(window, "files");
    QCOMPARE(files->textElideMode(), Qt::ElideMiddle);
    const QListWidgetItem* item = files->item(1);
    QVERIFY2(item->text().contains("150,000 rounds"), qPrintable(item->text()));
    QVERIFY(item->toolTip().startsWith(QFileInfo(large).absoluteFilePath() + "\n150,000 rounds"));
}

// A card typed in the boxes wins over an export's Stroke Index row, but not unseen: the window
// says which card is judged and where it comes from, and offers the file's card.
void SeasonWindowTest::saysWhichCardIsJudgedAndOffersTheFilesOwn() {
    QTemporaryDir folder;
    const QString tees = WithColumn(folder, "Tee", "Red", "Yellow");
    SeasonWindow window;
    window.addFiles({tees});
    const auto* from = Named<QLabel>(window, "cardInUseFrom");
    QVERIFY(from->text().startsWith("No card is judged"));
    const std::array<int, HoleCount> typed{11, 7,  15, 3,  1, 9,  17, 5,  13,
                                           8,  16, 2,  12, 4, 10, 18, 14, 6};
    TypeCard(window, typed);
    QCOMPARE(from->text(), "The card judged is the one in the boxes.");
    QVERIFY(RunAndWait(window));
    QCOMPARE(window.page(),
             AsTheWindowWordsIt(Rated("html", {"--current", CardText(typed)}, {tees})));
    const QString name = QFileInfo(tees).fileName();
    QCOMPARE(from->text(), "The card in the boxes is the one judged, not the Stroke Index row on "
                           "line 3 of " +
                               name +
                               ", which gives another: 7 11 15 3 1 9 17 5 13 8 16 2 12 4 "
                               "10 18 14 6.");
    auto* take = Button(window, "takeFileCard");
    QVERIFY(!take->isHidden());
    QTest::mouseClick(take, Qt::LeftButton);
    QCOMPARE(Named<QSpinBox>(window, "cardInUse1")->value(), 7);
    QVERIFY(take->isHidden());
    QCOMPARE(from->text(), "The card judged is the Stroke Index row on line 3 of " + name +
                               ", as the boxes show it.");
}

// The window has none of holecraft-rate's options: its text, page, CSV and workbook name its
// own controls, and no "--" stands in them.
void SeasonWindowTest::wordsItsOwnControlsNotTheOptionsOfHolecraftRate() {
    SeasonWindow window;
    window.addFiles({Season});
    TypeCard(window, {7, 11, 15, 3, 1, 9, 17, 5, 13, 8, 16, 2, 12, 4, 10, 18, 14, 6});
    QVERIFY(RunAndWait(window));
    const QString status = Named<QLabel>(window, "status")->text();
    QVERIFY2(!status.contains("--"), qPrintable(status));
    const QByteArray page = window.page();
    QVERIFY(page.contains("The card in use is the one typed in the boxes of the window."));
    QVERIFY(page.contains("choose other ranges with Own handicap groups."));
    for (const QByteArray& text : {page, window.csv(false)}) {
        const qsizetype at = text.indexOf("--");
        QVERIFY2(at < 0, text.mid(std::max<qsizetype>(at - 60, 0), 120).constData());
    }
    QTemporaryDir folder;
    window.setSaveChooser([&](QWidget*, const QString&) { return folder.filePath("s.xlsx"); });
    QTest::mouseClick(Button(window, "saveAsWorkbook"), Qt::LeftButton);
    QFile book(folder.filePath("s.xlsx"));
    QVERIFY(book.open(QIODevice::ReadOnly));
    for (const auto& [name, part] : holecraft::testing::ZipParts(book.readAll().toStdString())) {
        const std::size_t at = part.find("--");
        const std::string around =
            at == std::string::npos ? std::string() : part.substr(at > 60 ? at - 60 : 0, 120);
        QVERIFY2(at == std::string::npos, (name + ": " + around).c_str());
    }
}

// A screen reader hears the windows as windows, each control by a name of its own (not a
// combo box by its value, nor a date by its tick box's name), the report view named, the
// round buttons by their rounds, and the decimal commas beside the saves they change.
void SeasonWindowTest::announcesItselfAndItsControlsToScreenReaders() {
    const auto name = [](QObject* object) {
        return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
    };
    SeasonWindow season;
    season.show();
    QVERIFY(QTest::qWaitForWindowExposed(&season));
    QCOMPARE(QAccessible::queryAccessibleInterface(&season)->role(), QAccessible::Window);
    // On Linux Qt names a combo box by its value, as the bridge expects, and a reader takes
    // its name from the label it is labelled by.
    const auto labelledBy = [](QObject* object) {
        QStringList labels;
        for (const auto& [other, relation] :
             QAccessible::queryAccessibleInterface(object)->relations(QAccessible::Label)) {
            labels << other->text(QAccessible::Name);
        }
        return labels;
    };
    QVERIFY(labelledBy(Named<QComboBox>(season, "group")).contains("Cards of:"));
    QVERIFY(labelledBy(Named<QComboBox>(season, "rules")).contains("Recommendations:"));
    QCOMPARE(name(Named<QCheckBox>(season, "fromGiven")), "From");
    QCOMPARE(name(Named<QDateEdit>(season, "from")), "First day of the season");
    QCOMPARE(name(Named<QDateEdit>(season, "to")), "Last day of the season");
    QCOMPARE(Button(season, "saveAsTable")->nextInFocusChain(),
             Named<QCheckBox>(season, "decimalComma"));
    StrokeIndexWindow report;
    report.show();
    QVERIFY(QTest::qWaitForWindowExposed(&report));
    QCOMPARE(QAccessible::queryAccessibleInterface(&report)->role(), QAccessible::Window);
    QCOMPARE(name(report.findChild<QWidget*>("report")), "The report");
    SheetWindow sheet;
    QPushButton* clear = Button(sheet, "cmdClear6");
    QCOMPARE(clear->text(), "CLEAR");
    QCOMPARE(name(clear), "CLEAR round 7");
}

// Closing the sheet keeps the Season window's files (ticked or not), card and choices for the
// next start, rather than losing them unasked; the next start shows them, ready to run.
void SeasonWindowTest::keepsTheSeasonWhenTheSheetCloses() {
    QSettings().remove("season/state");
    const std::array<int, HoleCount> inUse{7, 11, 15, 3,  1, 9,  17, 5,  13,
                                           8, 16, 2,  12, 4, 10, 18, 14, 6};
    {
        SheetWindow sheet;
        sheet.showSeason();
        SeasonWindow& season = *sheet.seasonWindow();
        season.addFiles({Season, Meadow});
        Named<QListWidget>(season, "files")->item(1)->setCheckState(Qt::Unchecked);
        TypeCard(season, inUse);
        Named<QComboBox>(season, "rules")->setCurrentIndex(1);
        Named<QCheckBox>(season, "fromGiven")->setChecked(true);
        Named<QDateEdit>(season, "from")->setDate(QDate(2026, 5, 1));
        Named<QCheckBox>(season, "teeRating")->setChecked(true);
        Named<QDoubleSpinBox>(season, "slope")->setValue(131);
        QVERIFY(sheet.mayClose());
    }
    SheetWindow sheet;
    sheet.showSeason();
    SeasonWindow& season = *sheet.seasonWindow();
    const auto* files = Named<QListWidget>(season, "files");
    QCOMPARE(files->count(), 2);
    QCOMPARE(files->item(0)->checkState(), Qt::Checked);
    QCOMPARE(files->item(1)->checkState(), Qt::Unchecked);
    QCOMPARE(Named<QSpinBox>(season, "cardInUse2")->value(), 11);
    QCOMPARE(Named<QComboBox>(season, "rules")->currentIndex(), 1);
    QVERIFY(Named<QCheckBox>(season, "fromGiven")->isChecked());
    QCOMPARE(Named<QDateEdit>(season, "from")->date(), QDate(2026, 5, 1));
    QVERIFY(Named<QDoubleSpinBox>(season, "slope")->isEnabled());
    QCOMPARE(Named<QDoubleSpinBox>(season, "slope")->value(), 131.0);
    QVERIFY(RunAndWait(season));
    QCOMPARE(season.page(),
             AsTheWindowWordsIt(Rated("html",
                                      {"--current", CardText(inUse), "--rules", "national",
                                       "--from", "2026-05-01", "--slope", "131", "--rating", "72"},
                                      {Season})));
    QSettings().remove("season/state");
}

// The window is found without the context menu: CALC's tool tip and the Stroke index window's
// heading name it and its key, and the key opens it.
void SeasonWindowTest::theSheetAndTheStrokeIndexNameTheWindow() {
    SheetWindow sheet;
    QVERIFY(Button(sheet, "cmdCalc")->toolTip().contains("Ctrl+Shift+R the window Season"));
    sheet.showStrokeIndex();
    const auto* heading = sheet.strokeIndexWindow()->findChild<QLabel*>("heading");
    QVERIFY(heading != nullptr && heading->isVisibleTo(sheet.strokeIndexWindow()));
    QVERIFY(heading->text().contains("Ctrl+Shift+R) opens the window Season"));
    // The first start only gives a hint by CALC, once the sheet has the focus.
    QSettings().remove("hints/seasonShown");
    sheet.show();
    sheet.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&sheet));
    sheet.offerSeasonHint();
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY(QToolTip::text().contains("Ctrl+Shift+R opens the window Season"));
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    sheet.offerSeasonHint();
    QTest::qWait(50);
    QVERIFY(!QToolTip::isVisible());
}

// The files the program is started with, as the desktop entry gives them: a course file is
// LOADed; exports, with course files among them or not, open in the window "Season".
void SeasonWindowTest::opensTheFilesItIsStartedWith() {
    SheetWindow course;
    course.openFiles({Meadow});
    ScoreSheet loaded;
    QVERIFY(LoadCourseFile(loaded, Meadow.toStdString()));
    QCOMPARE(course.cellBox({Group::Par, 0})->text(),
             QString::fromStdString(loaded.Get(Group::Par, 0)));
    QCOMPARE(course.cellBox({Group::Par, 17})->text(),
             QString::fromStdString(loaded.Get(Group::Par, 17)));
    QVERIFY(course.seasonWindow() == nullptr);
    SheetWindow season;
    season.openFiles({Season, Meadow});
    QVERIFY(season.seasonWindow() != nullptr && season.seasonWindow()->isVisible());
    QCOMPARE(Named<QListWidget>(*season.seasonWindow(), "files")->count(), 2);
    QCOMPARE(season.cellBox({Group::Par, 0})->text(), QString());
}

// On a screen smaller than a window asks for (here the test screen, 800 by 800, against the
// Season window's 1322 by 766), the window fits the screen's free area and scrolls, so that a
// button at its far corner is reached by scrolling rather than lost beyond the screen.
void SeasonWindowTest::everyWindowFitsTheScreen() {
    SheetWindow sheet;
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    sheet.showStrokeIndex();
    sheet.showSeason();
    for (QWidget* window :
         std::initializer_list<QWidget*>{sheet.strokeIndexWindow(), sheet.seasonWindow()}) {
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QRect room = window->screen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        QVERIFY2(room.contains(frame), qPrintable(QStringLiteral("%1: %2x%3 at %4,%5 in %6x%7")
                                                      .arg(window->objectName())
                                                      .arg(frame.width())
                                                      .arg(frame.height())
                                                      .arg(frame.x())
                                                      .arg(frame.y())
                                                      .arg(room.width())
                                                      .arg(room.height())));
        auto* scroll = window->findChild<QScrollArea*>("scrolledContent");
        QVERIFY(scroll != nullptr);
        QPushButton* close = Button(*window, "close");
        scroll->ensureWidgetVisible(close);
        const QRect shown(close->mapTo(scroll->viewport(), QPoint(0, 0)), close->size());
        QVERIFY(scroll->viewport()->rect().contains(shown));
    }
}

QTEST_MAIN(SeasonWindowTest)
#include "SeasonWindowTest.moc"
