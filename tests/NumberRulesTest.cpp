/*
 * Pins down how text becomes a double and how a double becomes text, comparing exactly and without
 * tolerance. Tables drive the larger checks: a loop feeds a row's input to the function and names
 * the row in the trace, so a new case is one more row. Writing and reading are also chained to
 * show that the text form settles. The last test changes the process locale, state that later
 * tests share, and puts it back at its end.
 */
#include "calc/NumberRules.h"
#include "sheet/SheetTexts.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>

namespace holecraft {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();

struct ReadCase {
    const char* text;
    double value;
};

TEST(LeadingNumber, ReadsTheNumberATextBeginsWith) {
    // Blanks inside a number are passed over, so " 1 2" is 12 and "2E 3" is 2000, but a leading
    // carriage return gives 0. An exponent without digits is dropped: "2E+" is 2.
    const ReadCase cases[] = {
        {"", 0},           {" .33", 0.33}, {"-.25", -0.25},
        {"4x", 4},         {"4,5", 4},     {"x4", 0},
        {"72", 72},        {" 1 2", 12},   {"\t4\n", 4},
        {"- 5", -5},       {"+5", 5},      {".5", 0.5},
        {"5.", 5},         {"5.e1", 50},   {".", 0},
        {"-", 0},          {"+-5", 0},     {"1.5E3", 1500},
        {"1.5e-2", 0.015}, {"2E", 2},      {"2E+", 2},
        {"2Ex", 2},        {"2E 3", 2000}, {"3D2", 3},
        {"&H10", 0},       {"0x1A", 0},    {"007", 7},
        {"4.09", 4.09},    {"\r4", 0},     {"1e-400", 0},
        {"-1e-400", -0.0}, {"4.5.6", 4.5}, {"5E-324", 4.9406564584124654e-324},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LeadingNumber(c.text), c.value);
    }
}

TEST(LeadingNumber, NumbersBeyondTheDoubleRangeReadAsInfinite) {
    EXPECT_EQ(LeadingNumber("1E400"), Inf);
    EXPECT_EQ(LeadingNumber("-1E999"), -Inf);
    EXPECT_EQ(LeadingNumber("1E99999999999999999999"), Inf);
    // The largest double rounded up to fifteen digits, which already lies beyond the range.
    EXPECT_EQ(LeadingNumber("1.79769313486232E+308"), Inf);
    EXPECT_EQ(LeadingNumber(std::string(400, '9')), Inf);
    EXPECT_EQ(LeadingNumber("0." + std::string(400, '0') + "1"), 0);
    // Digits and exponent count together: the digits alone would overflow, yet the value is near
    // 1E-401 and so 0.
    EXPECT_EQ(LeadingNumber(std::string(400, '1') + "E-800"), 0);
    EXPECT_EQ(LeadingNumber("1.7976931348623157E308"), std::numeric_limits<double>::max());
}

struct WriteCase {
    double value;
    const char* text;
};

TEST(NumberText, WritesFifteenDigitsWithASignPosition) {
    // Fifteen digits hide the error in 0.1 + 0.2 but not the larger one in 4.09 - 4. Rounding
    // comes before the choice of form: 999999999999999.9 rounds up to sixteen digits and so takes
    // an exponent.
    const WriteCase cases[] = {
        {72, " 72"},
        {0, " 0"},
        {-0.0, " 0"},
        {0.33, " .33"},
        {-0.25, "-.25"},
        {4.34, " 4.34"},
        {85, " 85"},
        {-4, "-4"},
        {0.5, " .5"},
        {1.0 / 3, " .333333333333333"},
        {0.1 + 0.2, " .3"},
        {4.33 - 4, " .33"},
        {4.09 - 4, " .0899999999999999"},
        {4.1 - 4, " .0999999999999996"},
        {4.01 - 4, " .00999999999999979"},
        {1e15, " 1E+15"},
        {999999999999999.9, " 1E+15"},
        {999999999999999, " 999999999999999"},
        {5e-5, " 5E-05"},
        {-1.5e-7, "-1.5E-07"},
        {0.0001, " .0001"},
        {1e100, " 1E+100"},
        {123456789012345678.0, " 1.23456789012346E+17"},
        {-1234.5, "-1234.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumberText(c.value), c.text);
    }
}

TEST(NumberText, ReadsBackToTheSameDouble) {
    for (double x : {4.09 - 4, 1.0 / 3, -1.5e-7, 0.08999999999999986, 1e15}) {
        // The first writing may lose digits, so the round trip is checked from the value read
        // back, not from x.
        const double written = LeadingNumber(NumberText(x));
        EXPECT_EQ(LeadingNumber(NumberText(written)), written) << x;
    }
}

TEST(PlainNumberText, DropsTheBlankInFront) {
    EXPECT_EQ(PlainNumberText(7), "7");
    EXPECT_EQ(PlainNumberText(3), "3");
    EXPECT_EQ(PlainNumberText(8.5), "8.5");
    EXPECT_EQ(PlainNumberText(-3), "-3");
}

TEST(NK, CutsTheDoubleToTwoDecimals) {
    // The expected values match flooring z * 100 in doubles: 4.1 * 100 falls just below 410 and
    // gives 4.09, while 0.35 * 100 rounds to 35. Negatives go down, not toward zero.
    const std::pair<double, double> cases[] = {
        {41.0 / 10, 4.09}, {87.0 / 20, 4.34}, {0.29, 0.28},     {0.35, 0.35},    {4.25, 4.25},
        {13.0 / 3, 4.33},  {-0.125, -0.13},   {4.349999, 4.34}, {-0.001, -0.01}, {5, 5},
    };
    for (const auto& [z, cut] : cases) {
        SCOPED_TRACE(z);
        EXPECT_EQ(NK(z), cut);
    }
}

// Round captions carry the number in the form the sheet gives a whole number.
TEST(NumberRules, RoundCaptionsNumberAsNumberTextDoes) {
    for (int r = 0; r < RoundCount; ++r) {
        // Rounds count from 0, and the sign position adds a second blank: r = 0 gives "Round  1".
        EXPECT_EQ(RoundCaption(r), "Round " + NumberText(r + 1));
    }
}

// A comma-decimal locale must not change how numbers are read or written.
TEST(NumberRules, IgnoreTheProcessLocale) {
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"};
    const char* chosen = nullptr;
    for (const char* name : names) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            chosen = name;
            break;
        }
    }
    if (chosen == nullptr) {
        GTEST_SKIP() << "no comma-decimal locale is installed";
    }
    std::locale::global(std::locale(chosen));
    // Without a comma really in force, the checks below would prove nothing.
    ASSERT_EQ(*std::localeconv()->decimal_point, ',');
    EXPECT_EQ(LeadingNumber("4.33"), 4.33);
    EXPECT_EQ(LeadingNumber("4,33"), 4);
    EXPECT_EQ(NumberText(4.33), " 4.33");
    EXPECT_EQ(NumberText(-1.5e-7), "-1.5E-07");
    EXPECT_EQ(PlainNumberText(8.5), "8.5");
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
}

} // namespace
} // namespace holecraft
