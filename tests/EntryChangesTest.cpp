#include "sheet/EntryChanges.h"

#include <gtest/gtest.h>

namespace holecraft {
namespace {

// A command that touched an entry, the course line and a computed cell, and left another
// entry as it was.
TEST(EntryChanges, ListEnteredCellsAndTheCourseLineOnlyAndPutThemBack) {
    ScoreSheet before;
    before.Set({Group::Par, 0}, "4");
    before.SetStroke(5, 3, "6");
    before.Set({Group::CName, 0}, "Course name: Oak");
    before.Set({Group::Score, 3}, " 6");
    ScoreSheet after = before;
    after.SetStroke(5, 3, "");
    after.SetStroke(18, 29, "3");
    after.Set({Group::CName, 0}, "Course name: Elm");
    after.Set({Group::Score, 3}, " 0");

    const std::vector<EntryChange> changes = EntryChanges(before, after);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].cell, Stroke(5, 3));
    EXPECT_EQ(changes[0].before, "6");
    EXPECT_EQ(changes[0].after, "");
    EXPECT_EQ(changes[1].cell, Stroke(18, 29));
    EXPECT_EQ(changes[2].cell, (CellRef{Group::CName, 0}));
    EXPECT_EQ(changes[2].before, "Course name: Oak");

    ScoreSheet sheet = after;
    UndoChanges(sheet, changes);
    EXPECT_EQ(EntryChanges(before, sheet).size(), 0u);
    EXPECT_EQ(sheet.Get(Group::Score, 3), " 0"); // left for the next CALC
    RedoChanges(sheet, changes);
    EXPECT_TRUE(sheet == after);
    EXPECT_TRUE(EntryChanges(sheet, sheet).empty());
}

} // namespace
} // namespace holecraft
