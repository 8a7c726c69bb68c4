// The figures and judgements of the report, worded the same wherever they are shown.
#include "report/ReportText.h"
#include "report/AnalysisReport.h"
#include "report/BasisWords.h"
#include "report/CourseOutput.h"
#include "report/HtmlPage.h"
#include "report/PoolReport.h"
#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <sstream>

namespace holecraft {
namespace {

TEST(ReportText, FiguresReadTrueWhateverTheirSize) {
    const struct {
        std::optional<double> value;
        const char* text;
    } cases[] = {
        {-0.004, "0.00"}, // the difficulty of two rounds of 3.996 on a par 4
        {0.004, "0.00"},
        {-0.006, "-0.01"},
        {4.125, "4.12"},
        {123456.789, "123456.79"},
        {3e100, "3e+100"}, // not a hundred digits, all but the first made up
        {-2.5e15, "-2.5e+15"},
        {std::numeric_limits<double>::infinity(), "-"},
        {std::numeric_limits<double>::quiet_NaN(), "-"},
        {std::nullopt, "-"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(report::TwoDecimals(c.value), c.text) << c.value.value_or(0);
    }
    EXPECT_EQ(report::CsvNumber(std::optional(std::numeric_limits<double>::infinity())), "");
}

// A hole is said to hold too rarely exactly when the share the table shows is below 60%.
TEST(ReportText, TheNoteOnAnUnsettledIndexAgreesWithTheTable) {
    CourseReport report;
    report.analysis.suggestion = StrokeIndexSuggestion{};
    report.analysis.suggestion->index.fill(1);
    IndexStability stability;
    stability.settings.resamples = 1000;
    stability.withSuggestion = 1000;
    for (HoleStability& hole : stability.holes) {
        hole.holds = 1;
        hole.low = hole.high = 1;
    }
    for (const auto& [holds, shown, flagged] :
         {std::tuple{0.596, "60%", false}, {0.5949, "59%", true}, {0.605, "60%", false}}) {
        SCOPED_TRACE(holds);
        stability.holes[5].holds = holds;
        report.stability = stability;
        EXPECT_EQ(report::HoldsText(report, 6), shown);
        bool named = false;
        for (const std::string& note : report::PoolNotes(report)) {
            named = named || note.starts_with("Hole 6 gets index 1 in only " + std::string(shown));
        }
        EXPECT_EQ(named, flagged);
    }
}

// holecraft-rate names the options that change what it says; the window, which has none of
// them, words the same findings without them.
TEST(ReportText, TheWindowsReportNamesNoCommandLineOption) {
    std::array<double, HoleCount> pars{};
    pars.fill(4);
    RoundPool pool;
    for (int r = 0; r < 12; ++r) {
        RoundStrokes strokes{};
        for (std::size_t h = 0; h < HoleCount; ++h) {
            strokes[h] = static_cast<double>(3 + (h * 7 + static_cast<std::size_t>(r)) % 4);
        }
        pool.Add(strokes);
    }
    CourseReport report{.sources = {}, .analysis = AnalyseRounds(pars, pool)};
    ASSERT_TRUE(report.analysis.suggestion.has_value());
    CurrentCard current{};
    for (std::size_t h = 0; h < HoleCount; ++h) {
        current[h] = static_cast<int>(HoleCount - h); // unlike the suggestion
    }
    report.current = current;
    report.groups = GroupComparison{.low = LowHandicaps,
                                    .high = HighHandicaps,
                                    .lowCards = 300,
                                    .highCards = 300,
                                    .lowMeanHandicap = 2,
                                    .highMeanHandicap = 30};
    const auto written = [&report](ReportReader reader) {
        report.reader = reader;
        std::ostringstream out;
        WriteAnalysis(out, report);
        return out.str();
    };
    const std::string rate = written(ReportReader::CommandLine);
    for (const char* option : {"--rules", "--low"}) {
        EXPECT_NE(rate.find(option), std::string::npos) << option;
    }
    const std::string window = written(ReportReader::Window);
    EXPECT_EQ(window.find("--"), std::string::npos) << window;
    EXPECT_NE(window.find("The suggested index keeps the guidance's recommendations."),
              std::string::npos);
    EXPECT_NE(window.find("- The rounds are too few to judge the card: holes 1, 2,"),
              std::string::npos);
}

// Every format writes the same bytes in a language that writes a decimal comma as in the C
// locale: the window runs in the user's locale, and a comma in a chart's coordinates
// ("720,0") leaves the page's charts empty.
TEST(ReportText, EveryFormatIgnoresTheProcessLocale) {
    std::array<double, HoleCount> pars{};
    pars.fill(4);
    pars[2] = 3.5; // a par the sheet may hold, written as "3.5"
    RoundPool pool;
    for (int r = 0; r < 40; ++r) {
        RoundStrokes strokes{};
        for (std::size_t h = 0; h < HoleCount; ++h) {
            strokes[h] = static_cast<double>(3 + (h * 7 + static_cast<std::size_t>(r)) % 5);
        }
        pool.Add(strokes, r % 2 == 0 ? -1.5 + r / 10.0 : 18.5 + r / 4.0);
    }
    CourseReport report{.sources = {}, .analysis = AnalyseRounds(pars, pool)};
    ASSERT_TRUE(report.analysis.suggestion.has_value());
    report.stability = ResampleStrokeIndex(pars, pool, *report.analysis.suggestion,
                                           {.resamples = 50, .seed = 3, .threads = 1});
    report.groups = CompareHandicapGroups(pool, {-2.5, 8.5}, {20.5, 28});
    ASSERT_TRUE(report.groups.has_value());
    CurrentCard current{};
    for (std::size_t h = 0; h < HoleCount; ++h) {
        current[h] = static_cast<int>(HoleCount - h);
    }
    report.current = current;
    const auto everything = [&report] {
        std::ostringstream out;
        for (const OutputFormat format :
             {OutputFormat::Table, OutputFormat::Csv, OutputFormat::Tidy, OutputFormat::Json}) {
            WritePooledAnalyses(format, out, {report});
            WritePooledAnalyses(format, out, {report}, {.decimalComma = true});
        }
        WriteAnalysisPage(out, {report});
        return out.str();
    };
    const std::string inC = everything();
    ASSERT_NE(inC.find("3.5"), std::string::npos);
    ASSERT_NE(inC.find("+2.5"), std::string::npos);
    testing::CommaLocale german;
    ASSERT_TRUE(german.installed()) << "de_DE.UTF-8 is not installed (scripts/test installs it)";
    const std::string inGerman = everything();
    const auto differs = std::mismatch(inC.begin(), inC.end(), inGerman.begin(), inGerman.end());
    EXPECT_EQ(inGerman.size(), inC.size());
    EXPECT_TRUE(differs.first == inC.end())
        << "first apart: \"" << std::string(differs.first, std::min(differs.first + 60, inC.end()))
        << "\" in C, \""
        << std::string(differs.second, std::min(differs.second + 60, inGerman.end()))
        << "\" in German";
}

} // namespace
} // namespace holecraft

namespace holecraft {
namespace {

// Rows passed over are named by what they are, each once, with the lines it stands on.
TEST(ReportText, NamesTheRowsPassedOverByWhatTheyAre) {
    CourseReport report;
    report.basis.emplace();
    RoundSource source{.name = "season.csv", .kind = RoundSource::Kind::Scorecards};
    source.passedOver = {{"header repeated", 240}, {"total", 241}, {"header repeated", 480}};
    for (int line = 500; line < 510; ++line) {
        source.passedOver.push_back({"length", line});
    }
    report.sources.push_back(source);
    const std::vector<std::string> sentences = report::BasisSentences(report);
    EXPECT_NE(std::find(sentences.begin(), sentences.end(),
                        "Rows of season.csv passed over as no cards: header repeated (lines 240 "
                        "and 480), total (line 241), length (lines 500, 501, 502, 503, 504, 505, "
                        "506, 507 and 2 more)."),
              sentences.end())
        << ::testing::PrintToString(sentences);
}

} // namespace
} // namespace holecraft
