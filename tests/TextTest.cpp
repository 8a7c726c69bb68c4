// Escaping and the small words of messages.
#include "tests/support/CommaLocale.h"
#include "text/Blanks.h"
#include "text/CsvQuoting.h"
#include "text/DigitsValue.h"
#include "text/FoldedText.h"
#include "text/HtmlText.h"
#include "text/NumberText.h"
#include "text/SafeText.h"
#include "text/Windows1252.h"
#include "text/Worded.h"
#include "text/Words.h"

#include <gtest/gtest.h>

#include <limits>

namespace holecraft {
namespace {

// Names compare in NFKC_Casefold, with ICU loaded at the first name that is not plain ASCII.
TEST(FoldedText, FoldsCaseAndNormalisesAsNamesCompare) {
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"Oak Valley", "oak valley"},
        {"M\u00dcLLER, Hans", "m\u00fcller, hans"},
        {"Mu\u0308ller", "m\u00fcller"},         // u and a combining diaeresis
        {"Stra\u00dfe", "strasse"},              // folding takes sharp s to ss
        {"\ufb01eld", "field"},                  // a ligature, by compatibility
        {"Gr\u00fcn\u00a0Tee", "gr\u00fcn tee"}, // a no-break space is a space
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FoldedText(c.text), c.folded);
    }
    EXPECT_EQ(FoldedText("\xff\xfe Broken"), "\ufffd\ufffd broken"); // bytes that are no UTF-8
}

TEST(SafeText, SpreadsheetsRunNoCellAsAFormula) {
    const struct {
        const char* cell;
        const char* written;
    } cases[] = {
        {"=1+1", "'=1+1"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"-x", "'-x"},
        {"\t=1+1", "'\t=1+1"}, // a spreadsheet drops the tab and runs the rest
        {"\r=1+1", "'\r=1+1"},
        {"+5", "+5"},
        {"-1", "-1"},
        {"Oak Valley", "Oak Valley"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpreadsheetText(c.cell), c.written) << c.cell;
    }
}

// A name shows as it is, never reversed on the terminal: the characters that reorder
// bidirectional text are escaped as control characters are, and so are the two code points
// that are no characters; and no text XML forbids enters a workbook.
TEST(SafeText, NoTextReordersTheTerminalOrBreaksXml) {
    const struct {
        std::string text;
        std::string visible;
        std::string xml;
    } cases[] = {
        {"Oak \u202Eeerht\u202C", "Oak \\u202eeerht\\u202c", "Oak \u202Eeerht\u202C"},
        {"\u2066a\u2069 \u202A\u202D", "\\u2066a\\u2069 \\u202a\\u202d",
         "\u2066a\u2069 \u202A\u202D"},
        {"M\uFFFEad\uFFFFow", "M\\ufffead\\uffffow", "M\uFFFDad\uFFFDow"},
        {"a\x01-\tc\x1f", "a\\x01-\\tc\\x1f", "a\uFFFD-\tc\uFFFD"},
        {"\u00E9\u2026\U0001F3CC \u05D0\u05D1", "\u00E9\u2026\U0001F3CC \u05D0\u05D1",
         "\u00E9\u2026\U0001F3CC \u05D0\u05D1"},
        {"caf\xE9", "caf\u00E9", "caf\u00E9"}, // Windows-1252, read as such
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(VisibleText(ValidUtf8(c.text)), c.visible);
        EXPECT_EQ(XmlText(c.text), c.xml);
    }
    EXPECT_EQ(HtmlText("M\uFFFEadow"), "M\\ufffeadow");
}

// A file name or a cell on a page adds no markup, no script and no address to it.
TEST(HtmlText, APageShowsTextAsText) {
    const struct {
        const char* text;
        const char* page;
    } cases[] = {
        {"meadow.course", "meadow.course"},
        {"<script>alert(1)</script>.csv", "&lt;script&gt;alert(1)&lt;/script&gt;.csv"},
        {"a & b \"c\" 'd'", "a &amp; b &quot;c&quot; &#39;d&#39;"},
        {"M\xFCller", "M\xC3\xBCller"},             // Windows-1252 read as such
        {"tab\there\x1b[2J", "tab\\there\\x1b[2J"}, // control characters as escapes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HtmlText(c.text), c.page) << c.text;
    }
}

TEST(Words, SystemReasonsReadInsideASentence) {
    EXPECT_EQ(LowerFirst("No such file or directory"), "no such file or directory");
    EXPECT_EQ(LowerFirst("I/O error"), "I/O error");
    EXPECT_EQ(LowerFirst("EOF reached"), "EOF reached");
}

// Under C the program's sentences are their English, the numbers in them as English writes
// them; a placeholder the sentence is not given stays, so that a slip shows.
TEST(Worded, FillsTheEnglishUnderC) {
    EXPECT_EQ(ListOfNumbers({3, 7, 9}), "3, 7 and 9");
    EXPECT_EQ(ListOfNumbers({7}), "7");
    EXPECT_EQ(ListOfTexts({}), "");
    EXPECT_EQ(CountText(10'000'000), "10,000,000");
    EXPECT_EQ(CountText(999), "999");
    EXPECT_EQ(DecimalText(-1.25, 2), "-1.25");
    EXPECT_EQ(Worded("hole %1 from %2 to %3", {"7", "11", "3"}), "hole 7 from 11 to 3");
    EXPECT_EQ(Worded("%2 of %1, 100% of %3", {"a", "b"}), "b of a, 100% of %3");
    EXPECT_EQ(WordedCount("%1 card of %2", "%1 cards of %2", 1, {"A"}), "1 card of A");
    EXPECT_EQ(WordedCount("%1 card of %2", "%1 cards of %2", 12'000, {"A"}), "12,000 cards of A");
}

// Numbers are written as printf writes them in the C locale, in a language that writes a
// decimal comma as well.
TEST(NumberText, WritesADecimalPointWhateverTheLocale) {
    testing::CommaLocale german;
    ASSERT_TRUE(german.installed()) << "de_DE.UTF-8 is not installed (scripts/test installs it)";
    EXPECT_EQ(FixedText(0.5, 2), "0.50");
    EXPECT_EQ(GeneralText(-2.5), "-2.5");
    const double values[] = {
        0,      -0.0, 0.005,   0.015,    1.0 / 3,
        -2.675, 4.5,  72,      1e-7,     1e21,
        3e100,  1.7,  -1e-300, 123456.5, std::numeric_limits<double>::infinity()};
    for (const double value : values) {
        SCOPED_TRACE(value);
        EXPECT_EQ(FixedText(value, 0), testing::PrintedInC("%.0f", value));
        EXPECT_EQ(FixedText(value, 1), testing::PrintedInC("%.1f", value));
        EXPECT_EQ(FixedText(value, 2), testing::PrintedInC("%.2f", value));
        EXPECT_EQ(GeneralText(value), testing::PrintedInC("%g", value));
        EXPECT_EQ(GeneralText(value, 10), testing::PrintedInC("%.10g", value));
        EXPECT_EQ(GeneralText(value, 15), testing::PrintedInC("%.15g", value));
    }
}

// Each part takes the blanks its texts need: a course file's entry and a card's names end at
// a line end and keep it out of the set, an export's field may hold one, and CALC drops line
// feeds from an entry but reads a carriage return as text.
TEST(Blanks, EachSetTakesItsOwnBlanks) {
    const struct {
        const char* set;
        BlankSet blanks;
        const char* text;
        const char* without;
    } cases[] = {
        {"spaces and tabs", SpacesAndTabs, " \tOak Valley\t ", "Oak Valley"},
        {"spaces and tabs", SpacesAndTabs, "\r\n4\r\n", "\r\n4\r\n"},
        {"spaces and tabs", SpacesAndTabs, " \t ", ""},
        {"line blanks", LineBlanks, "\r\n 12,4\t\r\n", "12,4"},
        {"line blanks", LineBlanks,
         "\xC2\xA0"
         "5",
         "\xC2\xA0"
         "5"}, // a no-break space is text
        {"line blanks", LineBlanks, "", ""},
        {"entry blanks", EntryBlanks, "\n 4 \n", "4"},
        {"entry blanks", EntryBlanks, "\r4", "\r4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.set) + ": \"" + c.text + "\"");
        EXPECT_EQ(WithoutBlanks(c.text, c.blanks), c.without);
    }
    EXPECT_FALSE(IsBlankIn('\0', LineBlanks)); // as strchr would find it
    EXPECT_TRUE(IsBlankIn('\t', SpacesAndTabs));
}

// One rule quotes every CSV field, the course file's and the reports', by its separator.
TEST(CsvQuoting, QuotesWhatAReaderWouldSplitOrTrim) {
    const struct {
        const char* text;
        char separator;
        const char* field;
    } cases[] = {
        {"Oak Valley", ',', "Oak Valley"},
        {"4,5", ',', "\"4,5\""},
        {"4,5", ';', "4,5"},
        {"4;5", ';', "\"4;5\""},
        {"say \"x\"", ',', "\"say \"\"x\"\"\""},
        {"two\nlines", ';', "\"two\nlines\""},
        {"\r", ',', "\"\r\""},
        {" 72", ',', "\" 72\""}, // a reader would trim the blank
        {"4\t", ';', "\"4\t\""},
        {"", ',', ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " with " + c.separator);
        EXPECT_EQ(QuoteField(c.text, c.separator), c.field);
    }
}

TEST(DigitsValue, TakesDigitsAloneThatTheTypeHolds) {
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"7", 7},           {"07", 7},   {"2147483647", 2147483647},
        {"2147483648", {}}, {"-1", {}},  {"+1", {}},
        {" 1", {}},         {"1 ", {}},  {"1.0", {}},
        {"", {}},           {"1e3", {}}, {"\xEF\xBC\x91", {}}, // a full-width 1
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DigitsValue<int>(c.text), c.value) << c.text;
    }
    EXPECT_EQ(DigitsValue<std::uint64_t>("18446744073709551615"), 18446744073709551615ULL);
}

} // namespace
} // namespace holecraft
