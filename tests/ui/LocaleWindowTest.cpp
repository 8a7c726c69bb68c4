// The window under a language that writes a decimal comma (LC_ALL=de_DE.UTF-8, which
// QApplication takes into the C library's locale): its report and page are what
// holecraft-rate writes, number for number and byte for byte.
#include "coursefile/CourseFile.h"
#include "tests/support/RunProgram.h"
#include "tests/support/SheetWidgets.h"
#include "ui/SeasonWindow.h"
#include "ui/SheetWindow.h"
#include "ui/StrokeIndexWindow.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTest>

#include <clocale>

using namespace holecraft;

namespace {

const std::string OakValley = HOLECRAFT_TEST_DATA "/oak-valley.course";

// What holecraft-rate writes for oak-valley with these options, from its analysis on.
QByteArray Rated(const std::vector<std::string>& options) {
    std::vector<std::string> args = options;
    args.push_back(OakValley);
    const testing::ProgramRun run = testing::RunProgram(HOLECRAFT_RATE, args);
    if (run.status != 0) {
        qWarning("holecraft-rate: %s", run.err.c_str());
    }
    return QByteArray::fromStdString(run.out);
}

// holecraft-rate's analysis of the course, from its heading on (before it, the sheet), as the
// window words it: the one sentence that names a command-line option, which the window
// offers none of, without the option. Word for word, its lines joined: without the option,
// the lines after it wrap elsewhere, and where depends on the length of the course's path.
QString AsTheWindowWordsIt(const QByteArray& rated, const QByteArray& from) {
    return QString::fromUtf8(rated.mid(rated.indexOf(from)))
        .simplified()
        .replace(QStringLiteral("recommendations (--rules guidance, the default; --rules "
                                "national adds the national ones)."),
                 QStringLiteral("recommendations."));
}

// The page's charts, which hold nothing but numbers and hole numbers.
QByteArray Charts(const QByteArray& page) {
    const qsizetype from = page.indexOf("<svg");
    const qsizetype to = page.lastIndexOf("</svg>");
    return from < 0 || to < 0 ? QByteArray() : page.mid(from, to - from);
}

} // namespace

class LocaleWindowTest : public QObject {
    Q_OBJECT

private slots:
    void theReportAndThePageIgnoreTheLocale();
    void aHandicapTakesEitherDecimalMark();
};

// Under a German locale "12.5" typed in a handicap box is 12,5, as "12,5" is, not 125 or 12.
void LocaleWindowTest::aHandicapTakesEitherDecimalMark() {
    SeasonWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QCheckBox*>(QStringLiteral("ownGroups"))->setChecked(true);
    auto* low = window.findChild<QDoubleSpinBox*>(QStringLiteral("lowTop"));
    QVERIFY(low != nullptr);
    QCOMPARE(low->locale().decimalPoint(), QStringLiteral(","));
    for (const char* typed : {"12.5", "12,5"}) {
        low->setFocus();
        low->selectAll();
        QTest::keyClicks(low, QString::fromLatin1(typed));
        QTest::keyClick(low, Qt::Key_Tab);
        QCOMPARE(low->value(), 12.5);
    }
}

void LocaleWindowTest::theReportAndThePageIgnoreTheLocale() {
    QVERIFY2(*std::localeconv()->decimal_point == ',',
             "not under a decimal-comma locale: is de_DE.UTF-8 installed? (scripts/test installs "
             "it)");
    SheetWindow window;
    window.show();
    QVERIFY(LoadCourseFile(window.sheet(), OakValley));
    window.sheet().Set(Group::CName, 0, "Course name: " + OakValley);
    QTest::mouseClick(testing::Button(window, "cmdCalc"), Qt::LeftButton);
    window.showStrokeIndex();
    const StrokeIndexWindow* shown = window.strokeIndexWindow();
    const QByteArray report = shown->report().toUtf8();
    const QByteArray page = shown->page();
    QVERIFY(report.contains("Suggested index, holes 1-18: "));

    QCOMPARE(QString::fromUtf8(report).simplified(),
             AsTheWindowWordsIt(Rated({"--report"}), "Analysis\n"));
    const QByteArray ratedPage = Rated({"--report", "--format", "html"});
    QVERIFY(!Charts(ratedPage).isEmpty());
    QCOMPARE(Charts(page), Charts(ratedPage));
    const QByteArray analysis = "<section class=\"analysis\">";
    QCOMPARE(QString::fromUtf8(page.mid(page.indexOf(analysis))).simplified(),
             AsTheWindowWordsIt(ratedPage, analysis));
}

QTEST_MAIN(LocaleWindowTest)
#include "LocaleWindowTest.moc"
