/*
 * Checks the course file format from both ends: a ScoreSheet is written to bytes, bytes are split
 * back into fields, and a shape check tells a course file from a table export. A full file is 558
 * entries, each ended by CRLF: 18 pars, then 30 columns of 18 strokes. Most tests compare exact
 * bytes or fields, while the random test runs writer, shape check and reader in turn on one sheet,
 * so a change to the quoting rules has to hold in all three. The last test covers the Windows-1252
 * conversion by itself.
 */
#include "coursefile/CourseFormat.h"
#include "text/Windows1252.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace holecraft {
namespace {

// Ends each line with CRLF, the last one too, and adds no quotes, so callers pass an entry just as
// it should stand in the file.
std::string Lines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

std::vector<std::string> EmptyFields(std::size_t count) {
    return std::vector<std::string>(count);
}

TEST(CourseFormat, EmptySheetWritesEmptyLines) {
    const auto bytes = WriteCourse(ScoreSheet{}).Value();
    // 558 empty entries of two bytes each, CR and LF, make 1116.
    EXPECT_EQ(bytes.size(), 1116u);
    EXPECT_EQ(bytes, Lines(EmptyFields(558)));
}

TEST(CourseFormat, CellsInFileOrder) {
    EXPECT_EQ(CourseCell(0), (CellRef{Group::Par, 0}));
    EXPECT_EQ(CourseCell(17), (CellRef{Group::Par, 17}));
    // Holes count from 1 and stroke columns from 0, so a stroke stands at 18 + 18 * column + hole
    // - 1. Stroke(18, 29) gives 18 + 522 + 17 = 557, the last entry.
    EXPECT_EQ(CourseCell(18), Stroke(1, 0));
    EXPECT_EQ(CourseCell(35), Stroke(18, 0));
    EXPECT_EQ(CourseCell(36), Stroke(1, 1));
    EXPECT_EQ(CourseCell(557), Stroke(18, 29));
}

TEST(CourseFormat, FilledSheetWritesTextsAsTheyAreQuotingOnlyWhatNeedsIt) {
    ScoreSheet sheet;
    sheet.Set(Group::Par, 0, "4");
    sheet.Set(Group::Par, 17, "5");
    sheet.SetStroke(1, 0, "07");
    sheet.SetStroke(18, 0, "4x");
    sheet.SetStroke(2, 1, "4,5");
    sheet.SetStroke(3, 1, "say \"six\"");
    // The reader skips blanks before an unquoted field, so this text would come back as "5" if it
    // were written without quotes.
    sheet.SetStroke(4, 1, " 5");
    sheet.SetStroke(5, 1, "two\nlines");
    sheet.SetStroke(6, 1, "4;5");
    sheet.SetStroke(7, 1, "4\t5");
    sheet.SetStroke(18, 29, "\xC3\xA9"); // é, one byte in the file
    sheet.Set(Group::Score, 0, " 99");   // computed cells are not stored
    std::vector<std::string> lines = EmptyFields(558);
    lines[0] = "4";
    lines[17] = "5";
    lines[18] = "07";
    lines[35] = "4x";
    // Stroke(2, 1) stands at 18 + 18 + 1 = 37; the strokes of holes 3 to 7 in the same column
    // follow it.
    lines[37] = "\"4,5\"";
    lines[38] = "\"say \"\"six\"\"\"";
    lines[39] = "\" 5\"";
    // The line break lies inside the quotes, so this is still one entry and the ones after it keep
    // their places.
    lines[40] = "\"two\nlines\"";
    lines[41] = "\"4;5\"";
    lines[42] = "\"4\t5\"";
    lines[557] = "\xE9";
    EXPECT_EQ(WriteCourse(sheet).Value(), Lines(lines));
}

TEST(CourseFormat, RefusesTextTheFileCannotHold) {
    ScoreSheet sheet;
    sheet.SetStroke(12, 2, "5\xE2\x9C\x93"); // a check mark
    const auto written = WriteCourse(sheet);
    ASSERT_FALSE(written);
    // The error is a variant, and std::get throws when it holds another type, so the type is
    // asserted before the cell is read.
    ASSERT_TRUE(std::holds_alternative<UnstorableCell>(written.Error()));
    EXPECT_EQ(std::get<UnstorableCell>(written.Error()).cell, Stroke(12, 2));
}

TEST(CourseFormat, ReadsFieldsByTheFieldRules) {
    // A line end closes a field and does not open another: "4\r\n5" and "4\r\n5\r\n" both give two
    // fields, and an empty file gives none. A comma does open one, so "4,\r\n6\r\n" gives "4", ""
    // and "6". Inside quotes, CRLF and blanks stay as they are.
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> fields;
    } cases[] = {
        {"plain lines", "4\r\n5\r\n", {"4", "5"}},
        {"empty lines are empty fields", "\r\n\r\n3\r\n", {"", "", "3"}},
        {"blanks before a field are skipped", "  4\r\n\t5\r\n", {"4", "5"}},
        {"blanks after an unquoted field are dropped", "4  \r\n5\t\r\n", {"4", "5"}},
        {"text is kept as written", "07\r\n4x\r\n+5\r\n", {"07", "4x", "+5"}},
        {"a legacy comma splits a line", "4,5\r\n6\r\n", {"4", "5", "6"}},
        {"a comma before the line end", "4,\r\n6\r\n", {"4", "", "6"}},
        {"quoted comma", "\"4,5\"\r\n6\r\n", {"4,5", "6"}},
        {"doubled quotes", "\"say \"\"six\"\"\"\r\n", {"say \"six\""}},
        {"quoted line breaks", "\"two\r\nlines\"\r\n7\r\n", {"two\r\nlines", "7"}},
        {"quoted blanks are kept", "\" 5 \"\r\n", {" 5 "}},
        {"bare LF line ends", "4\n\n5\n", {"4", "", "5"}},
        {"bare CR line ends", "4\r5\r", {"4", "5"}},
        {"missing last line end", "4\r\n5", {"4", "5"}},
        {"empty file", "", {}},
        {"an unclosed quote runs to the end", "\"4\r\n5\r\n", {"4\r\n5\r\n"}},
        {"text after a closing quote is kept", "\"4\"x\r\n", {"4x"}},
        {"Windows-1252 bytes", "\x80\xE9\x81\r\n", {"\xE2\x82\xAC\xC3\xA9\xC2\x81"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadCourseFields(c.bytes), c.fields);
    }
}

TEST(CourseFormat, StopsAfterTheLastEntryButCountsThemAll) {
    const std::string bytes = Lines(std::vector<std::string>(600, "4"));
    // The fields stop at 558, but the count goes on to 600, so a caller can still see that the
    // file was too long.
    EXPECT_EQ(ReadCourseFields(bytes).size(), 558u);
    EXPECT_EQ(ReadCourse(bytes).entries, 600);
}

// A course file holds one entry a line; what holds a table's separators outside double
// quotes, or more entries, is something else.
TEST(CourseFormat, ShapeTellsACourseFileFromATable) {
    std::vector<std::string> lines = EmptyFields(558);
    const auto with = [&lines](std::size_t line, std::string text) {
        std::vector<std::string> changed = lines;
        changed[line - 1] = std::move(text);
        return Lines(changed);
    };
    using Kind = CourseShapeFault::Kind;
    // In these cases a tab or semicolon is a separator only with text on both sides of it in the
    // line: "6 ;" passes, while "4 ; 5" is refused.
    const struct {
        const char* what;
        std::string bytes;
        // Empty where the file passes; the three members below are then not compared.
        std::optional<Kind> kind;
        int line;
        char separator;
        // The total number of entries, not the surplus: one line too many gives 559.
        int entries;
    } cases[] = {
        {"an empty sheet's file", Lines(lines), std::nullopt, 0, 0, 0},
        {"no lines at all", "", std::nullopt, 0, 0, 0},
        {"a quoted comma", with(20, "\"4,5\""), std::nullopt, 0, 0, 0},
        {"a quoted semicolon and tab", with(20, "\"4;\t5\""), std::nullopt, 0, 0, 0},
        {"a quoted line break takes no entry", with(20, "\"4\r\n;5\""), std::nullopt, 0, 0, 0},
        {"a semicolon export", "Player;Hole 1;Hole 2\r\nAnn;4;5\r\n", Kind::Separator, 1, ';', 0},
        {"a comma", with(300, "4,5"), Kind::Separator, 300, ',', 0},
        {"a comma after a quoted entry", with(3, "\"4\",5"), Kind::Separator, 3, ',', 0},
        // A pasted cell's tab, which earlier versions saved unquoted, is a blank.
        {"a tab before an entry", with(7, "\t4"), std::nullopt, 0, 0, 0},
        {"a tab after an entry", with(8, "6\t"), std::nullopt, 0, 0, 0},
        {"a semicolon after an entry", with(8, "6 ;"), std::nullopt, 0, 0, 0},
        {"a tab after a quoted entry", with(8, "\"4,5\"\t"), std::nullopt, 0, 0, 0},
        {"a tab between two entries", with(7, "4\t5"), Kind::Separator, 7, '\t', 0},
        {"a semicolon between blanks and entries", with(9, "4 ; 5"), Kind::Separator, 9, ';', 0},
        {"a semicolon after a quoted entry", with(3, "\"4\";5"), Kind::Separator, 3, ';', 0},
        {"a tab export", "Player\tHole 1\r\nAnn\t4\r\n", Kind::Separator, 1, '\t', 0},
        {"the first separator counts", with(2, "M;\"12") + "a,b\r\n", Kind::Separator, 2, ';', 0},
        {"a line too many", Lines(EmptyFields(559)), Kind::TooManyEntries, 0, 0, 559},
        {"50 lines too many", Lines(std::vector<std::string>(608, "4")), Kind::TooManyEntries, 0, 0,
         608},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto fault = CourseShape(c.bytes);
        // Must stop the test on a mismatch, since the block below reads *c.kind whenever there is
        // a fault.
        ASSERT_EQ(fault.has_value(), c.kind.has_value());
        if (fault) {
            EXPECT_EQ(fault->kind, *c.kind);
            EXPECT_EQ(fault->line, c.line);
            EXPECT_EQ(fault->separator, c.separator);
            EXPECT_EQ(fault->entries, c.entries);
        }
    }
}

// Any text that a course file can hold comes back exactly.
TEST(CourseFormat, RandomSheetsComeBackExactly) {
    // The fixed seed gives the same sheets on each run with one standard library; the
    // distributions may draw differently with another.
    std::mt19937 random(20261230);
    // Separators, quotes, blanks and line breaks are what quoting has to protect. Each piece has a
    // Windows-1252 form, so WriteCourse can store whatever text is put together from them.
    const std::string pieces[] = {",",        "\"",  " ",  "\t", "\r",       "\n",
                                  "\r\n",     "4",   "12", "x",  "\xC3\xA9", "\xE2\x82\xAC",
                                  "\xC2\x81", "Oak", "''", ";"};
    for (int trial = 0; trial < 200; ++trial) {
        ScoreSheet sheet;
        for (int field = 0; field < CourseFieldCount; ++field) {
            std::string text;
            // Draws up to four pieces; zero leaves the entry empty, so gaps between entries are
            // covered too.
            for (int n = std::uniform_int_distribution(0, 4)(random); n > 0; --n) {
                text += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) -
                                                                                 1)(random)];
            }
            sheet.Set(CourseCell(field), text);
        }
        const std::string bytes = WriteCourse(sheet).Value();
        // Separators and line breaks occur in these texts, so this fails if the writer leaves one
        // unquoted where the shape check counts it.
        ASSERT_EQ(CourseShape(bytes), std::nullopt);
        const auto fields = ReadCourseFields(bytes);
        ASSERT_EQ(fields.size(), 558u);
        for (int field = 0; field < CourseFieldCount; ++field) {
            ASSERT_EQ(fields[field], sheet.Get(CourseCell(field))) << "field " << field;
        }
    }
}

TEST(Windows1252, EveryByteDecodesAndEncodesBack) {
    // The encoder returns an optional, so a byte that decodes to something it cannot encode fails
    // the comparison as well. Byte 0 is not covered.
    for (int b = 1; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(EncodeWindows1252(DecodeWindows1252(byte)), byte) << b;
    }
    EXPECT_EQ(DecodeWindows1252("\x80"), "\xE2\x82\xAC");
    EXPECT_EQ(EncodeWindows1252("\xE2\x9C\x93"), std::nullopt); // not in the code page
    EXPECT_EQ(EncodeWindows1252("\xC3"), std::nullopt);         // broken UTF-8
    // Read bit by bit, C0 A0 would give U+0020, a plain blank, whose valid UTF-8 form is the
    // single byte 20.
    EXPECT_EQ(EncodeWindows1252("\xC0\xA0"), std::nullopt);     // overlong form
}

} // namespace
} // namespace holecraft
