// Escaping and the small words of messages.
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
