/*
 * Checks how a text is cut at a separator and how a score sheet's labels are written and read
 * back. The course name sits in its cell behind a fixed prefix and comes back without it. Round
 * labels are numbered from a row that counts from 0, while column headings count from 1.
 */
#include "sheet/SheetTexts.h"
#include "sheet/TextRules.h"

#include <gtest/gtest.h>

namespace holecraft {
namespace {

struct CutCase {
    const char* in;
    const char* separator;
    const char* before;
    const char* after;
};

TEST(TextRules, CutAtTheFirstOccurrence) {
    // Where the separator is missing, both halves are the whole text: "Course name:" lacks the
    // closing blank, so nothing is cut.
    const CutCase cases[] = {
        {" 3/ 5", "/", " 3", " 5"},
        {" 3", " ", "", "3"},
        {" 3/ 5 5", "/ ", " 3", "5 5"},
        {"5 5", " ", "5", "5"},
        {"abc", "/", "abc", "abc"},
        {"Course name: Oak", "Course name: ", "", "Oak"},
        {"Course name:", "Course name: ", "Course name:", "Course name:"},
        {"a/b/c", "/", "a", "b/c"},
        {"ABC", "b", "ABC", "ABC"},
        {"", "/", "", ""},
        {"x/", "/", "x", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.in) + " | " + c.separator);
        EXPECT_EQ(BeforeFirst(c.in, c.separator), c.before);
        EXPECT_EQ(AfterFirst(c.in, c.separator), c.after);
    }
}

TEST(SheetTexts, CourseLineGivesBackItsName) {
    ScoreSheet sheet;
    EXPECT_EQ(CourseName(sheet), "");
    // A name that itself starts with the prefix loses only the one CourseLine added.
    for (const char* name : {"Oak", "Course name: Oak", "", " a b "}) {
        SCOPED_TRACE(name);
        sheet.Set(Group::CName, 0, CourseLine(name));
        EXPECT_EQ(sheet.Get(Group::CName, 0), "Course name: " + std::string(name));
        EXPECT_EQ(CourseName(sheet), name);
    }
}

TEST(SheetTexts, RoundsAreNumberedAsTheUserCountsThem) {
    ScoreSheet sheet;
    EXPECT_EQ(sheet.Get(Group::Round, 0), "Round ");
    NumberRounds(sheet);
    EXPECT_EQ(sheet.Get(Group::Round, 0), "Round  1");
    EXPECT_EQ(sheet.Get(Group::Round, 9), "Round  10");
    EXPECT_EQ(sheet.Get(Group::Round, 29), "Round  30");
    EXPECT_EQ(ColumnHeading(1), "Hole 1");
    EXPECT_EQ(ColumnHeading(18), "Hole 18");
    EXPECT_EQ(ColumnHeading(19), "Score");
}

} // namespace
} // namespace holecraft
