// The figures and judgements of the report, worded the same wherever they are shown.
#include "report/ReportText.h"
#include "report/PoolReport.h"

#include <gtest/gtest.h>

#include <limits>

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

} // namespace
} // namespace holecraft
