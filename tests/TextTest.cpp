// Escaping and the small words of messages.
#include "text/HtmlText.h"
#include "text/SafeText.h"
#include "text/Words.h"

#include <gtest/gtest.h>

namespace holecraft {
namespace {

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
    EXPECT_EQ(ListOfNumbers({3, 7, 9}), "3, 7 and 9");
    EXPECT_EQ(WithThousands(10'000'000), "10,000,000");
    EXPECT_EQ(WithThousands(999), "999");
}

} // namespace
} // namespace holecraft
