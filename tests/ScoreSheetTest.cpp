/*
 * Fixes how the sheet stores, copies and reports its texts, how cells are worded for users, and
 * how a row of numbers by hole is held to the first one given. The sheet tests write a cell by
 * group and index, or by hole and round, and read it back. Where changes matter, an observer
 * gathers the cells it hears of. Group indexes and rounds count from 0 but holes from 1, so
 * expected values often differ by one from the arguments.
 */
#include "sheet/ScoreSheet.h"
#include "sheet/MustAgree.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace holecraft {
namespace {

// Walks the enum by value from Par to Round, so the groups must lie between those two without
// gaps. A group outside them would not be visited by the tests that loop over this list.
const std::vector<Group>& AllGroups() {
    static const std::vector<Group> groups = [] {
        std::vector<Group> all;
        for (int g = static_cast<int>(Group::Par); g <= static_cast<int>(Group::Round); ++g) {
            all.push_back(static_cast<Group>(g));
        }
        return all;
    }();
    return groups;
}

// Par and Avg have 19 cells: the 18 holes at 0 to 17, and a total or average at 18. Score, Round
// and the hole groups have one cell for each of 30 rounds.
TEST(ScoreSheet, GroupSizes) {
    EXPECT_EQ(GroupSize(Group::Par), 19);
    EXPECT_EQ(GroupSize(Group::Avg), 19);
    EXPECT_EQ(GroupSize(Group::HC), 18);
    EXPECT_EQ(GroupSize(Group::Rank), 18);
    EXPECT_EQ(GroupSize(Group::Par_Diff), 18);
    EXPECT_EQ(GroupSize(Group::Score), 30);
    EXPECT_EQ(GroupSize(Group::Round), 30);
    EXPECT_EQ(GroupSize(Group::CName), 1);
    for (int h = 1; h <= 18; ++h) {
        EXPECT_EQ(GroupSize(HoleGroup(h)), 30);
        EXPECT_EQ(HoleOf(HoleGroup(h)), h);
    }
}

TEST(ScoreSheet, FreshSheetHoldsOnlyTheStartTexts) {
    const ScoreSheet sheet;
    for (Group g : AllGroups()) {
        for (int i = 0; i < GroupSize(g); ++i) {
            const std::string expected =
                g == Group::CName ? "Course name:" : (g == Group::Round ? "Round " : "");
            EXPECT_EQ(sheet.Get(g, i), expected) << CellDescription({g, i});
        }
    }
}

TEST(ScoreSheet, EveryCellHasItsOwnPlace) {
    std::set<int> slots;
    ScoreSheet sheet;
    for (Group g : AllGroups()) {
        for (int i = 0; i < GroupSize(g); ++i) {
            const CellRef cell{g, i};
            const int slot = ScoreSheet::Slot(cell);
            EXPECT_EQ(ScoreSheet::CellAt(slot), cell);
            slots.insert(slot);
            // Writes a different text to each slot, so that a cell sharing its place with a later
            // one would read back the wrong number.
            sheet.Set(cell, std::to_string(slot));
        }
    }
    // A set drops duplicates, so the count is reached only if no two cells share a slot.
    EXPECT_EQ(static_cast<int>(slots.size()), ScoreSheet::CellCount);
    EXPECT_EQ(sheet.StrokeText(7, 3), std::to_string(ScoreSheet::Slot({Group::Hole7, 3})));
}

TEST(ScoreSheet, StrokeNamesTheHoleGroupByRound) {
    ScoreSheet sheet;
    sheet.SetStroke(7, 3, "5");
    EXPECT_EQ(sheet.Get(Group::Hole7, 3), "5");
    EXPECT_EQ(sheet.Get(Group::Hole7, 2), "");
    EXPECT_EQ(sheet.Get(Group::Hole8, 3), "");
}

TEST(ScoreSheet, StoresAnyTextUnchecked) {
    ScoreSheet sheet;
    for (const char* text : {"", "x4", " 4,5 ", "\"quoted\"", "1E400", "Ärger"}) {
        sheet.Set(Group::Par, 0, text);
        EXPECT_EQ(sheet.Get(Group::Par, 0), text);
    }
}

TEST(ScoreSheet, InvalidCellsAreRefused) {
    ScoreSheet sheet;
    // HC ends at 17, so 18 is refused here, while the same index is Par's total and is taken
    // below.
    EXPECT_THROW(sheet.Get(Group::HC, 18), std::out_of_range);
    EXPECT_THROW(sheet.Set(Group::Score, 30, "1"), std::out_of_range);
    EXPECT_THROW(sheet.Get(Group::CName, 1), std::out_of_range);
    EXPECT_THROW(sheet.Get(Group::Par, -1), std::out_of_range);
    EXPECT_NO_THROW(sheet.Get(Group::Par, 18));
}

TEST(ScoreSheet, ObserverHearsOnlyOfChanges) {
    ScoreSheet sheet;
    std::vector<CellRef> heard;
    sheet.SetObserver([&](CellRef cell) { heard.push_back(cell); });
    sheet.Set(Group::Par, 3, "4");
    sheet.Set(Group::Par, 3, "4");
    // This and the empty stroke after it write what a fresh sheet already holds, so neither is
    // heard.
    sheet.Set(Group::CName, 0, "Course name:");
    sheet.SetStroke(18, 29, "");
    sheet.SetStroke(18, 29, "6");
    EXPECT_EQ(heard, (std::vector<CellRef>{{Group::Par, 3}, Stroke(18, 29)}));
}

TEST(ScoreSheet, CopiesAreIndependentValues) {
    ScoreSheet watched;
    int heard = 0;
    watched.SetObserver([&](CellRef) { ++heard; });
    watched.Set(Group::Par, 0, "4");
    ScoreSheet copy = watched;
    EXPECT_EQ(copy, watched);
    copy.Set(Group::Par, 0, "5");
    copy.SetStroke(1, 0, "3");
    EXPECT_EQ(heard, 1) << "a copy must not report to the original's observer";
    EXPECT_NE(copy, watched);
    EXPECT_EQ(watched.Get(Group::Par, 0), "4");
}

TEST(ScoreSheet, AssignmentReportsEachChangedCell) {
    ScoreSheet watched;
    watched.Set(Group::Par, 0, "4");
    watched.Set(Group::Par, 1, "3");
    ScoreSheet other = watched;
    other.Set(Group::Par, 1, "5");
    other.SetStroke(2, 4, "6");
    other.Set(Group::CName, 0, "Course name: Oak");

    std::vector<CellRef> heard;
    watched.SetObserver([&](CellRef cell) { heard.push_back(cell); });
    watched = other;
    EXPECT_EQ(watched, other);
    // Par 1 went from 3 to 5, and the stroke and the course name left their start texts. Par 0 is
    // 4 in both sheets and is not reported.
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_NE(std::find(heard.begin(), heard.end(), Stroke(2, 4)), heard.end());
    heard.clear();
    watched = other;
    EXPECT_TRUE(heard.empty());
}

// Taking another sheet's texts by a move, as a command that ran out of memory brings the
// entries back, reports the same cells as a copy, and keeps the observer.
TEST(ScoreSheet, MoveAssignmentReportsEachChangedCellAndKeepsTheObserver) {
    ScoreSheet watched;
    watched.Set(Group::Par, 0, "4");
    ScoreSheet before = watched;
    std::vector<CellRef> heard;
    watched.SetObserver([&](CellRef cell) { heard.push_back(cell); });
    watched.Set(Group::Par, 0, "5");
    watched.SetStroke(3, 7, "a long entry that a short one's room would not hold");
    // Copied before the move, since the contents of a moved-from sheet are not to be relied on.
    const ScoreSheet expected = before;
    heard.clear();
    watched = std::move(before);
    EXPECT_EQ(watched, expected);
    EXPECT_EQ(heard, (std::vector<CellRef>{CellRef{Group::Par, 0}, Stroke(3, 7)}));
    watched.Set(Group::Par, 0, "3");
    EXPECT_EQ(heard.size(), 3u);
}

TEST(CellDescription, NamesCellsAsTheUserCountsThem) {
    // A group's index is worded one higher, so Par 4 is hole 5. Stroke takes the hole from 1 and
    // only the round from 0, so Stroke(12, 2) is round 3, hole 12.
    const std::pair<CellRef, const char*> cases[] = {
        {{Group::Par, 4}, "Par, hole 5"},
        {{Group::Par, 18}, "Par total"},
        {Stroke(12, 2), "Round 3, hole 12"},
        {{Group::Score, 2}, "Score, round 3"},
        {{Group::Avg, 6}, "Average, hole 7"},
        {{Group::Avg, 18}, "Average round score"},
        {{Group::HC, 0}, "HC, hole 1"},
        {{Group::Rank, 17}, "Rank, hole 18"},
        {{Group::Par_Diff, 8}, "Par difference, hole 9"},
    };
    for (const auto& [cell, text] : cases) {
        EXPECT_EQ(CellDescription(cell), text);
    }
}

// The first row of pars or indexes given is kept; a later one must be the same, and the
// first hole on which it is not is named.
TEST(MustAgree, KeepsTheFirstAndNamesTheFirstHoleApart) {
    std::optional<std::array<int, HoleCount>> kept;
    std::array<int, HoleCount> card{};
    for (int h = 0; h < HoleCount; ++h) {
        card[static_cast<std::size_t>(h)] = h + 1;
    }
    EXPECT_EQ(KeepFirstOrAgree(kept, card), std::nullopt);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(KeepFirstOrAgree(kept, card), std::nullopt);
    std::array<int, HoleCount> other = card;
    // Indexes 6 and 16 now differ. The answer is the first of them as a hole number, 6 + 1 = 7.
    std::swap(other[6], other[16]);
    EXPECT_EQ(KeepFirstOrAgree(kept, other), 7);
    EXPECT_EQ(*kept, card); // the first stays
}

} // namespace
} // namespace holecraft
