// The figures and judgements of the report, worded the same wherever they are shown.
#include "report/ReportText.h"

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

} // namespace
} // namespace holecraft
