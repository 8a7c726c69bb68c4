/*
 * Checks which cells are emptied for a given button index: each test fills a sheet, clears a copy
 * and compares it with the untouched original.
 */
#include "sheet/ClearRounds.h"

#include <gtest/gtest.h>

namespace holecraft {
namespace {

// Every entered and computed cell filled, so that any stray change shows.
ScoreSheet FilledSheet() {
    ScoreSheet sheet;
    for (int slot = 0; slot < ScoreSheet::CellCount; ++slot) {
        // The slot number in the text, "v0", "v1" and so on, makes a value that lands in the wrong
        // cell show too.
        sheet.Set(ScoreSheet::CellAt(slot), "v" + std::to_string(slot));
    }
    return sheet;
}

TEST(ClearRounds, ClearEmptiesExactlyItsRound) {
    const ScoreSheet before = FilledSheet();
    ScoreSheet sheet = before;
    ClearRounds(sheet, 4);
    for (int slot = 0; slot < ScoreSheet::CellCount; ++slot) {
        const CellRef cell = ScoreSheet::CellAt(slot);
        // Index 4 alone is not enough: a cell with that index outside the stroke groups must keep
        // its text.
        const bool cleared = IsStrokeGroup(cell.group) && cell.index == 4;
        EXPECT_EQ(sheet.Get(cell), cleared ? "" : before.Get(cell)) << CellDescription(cell);
    }
}

TEST(ClearRounds, AllEmptiesEveryStrokeAndNothingElse) {
    const ScoreSheet before = FilledSheet();
    ScoreSheet sheet = before;
    ClearRounds(sheet, ClearAllIndex);
    for (int slot = 0; slot < ScoreSheet::CellCount; ++slot) {
        const CellRef cell = ScoreSheet::CellAt(slot);
        EXPECT_EQ(sheet.Get(cell), IsStrokeGroup(cell.group) ? "" : before.Get(cell))
            << CellDescription(cell);
    }
}

TEST(ClearRounds, UnknownButtonChangesNothing) {
    const ScoreSheet before = FilledSheet();
    ScoreSheet sheet = before;
    // Both calls act on one sheet, so the single comparison covers both indexes.
    ClearRounds(sheet, -1);
    ClearRounds(sheet, 31);
    EXPECT_EQ(sheet, before);
}

} // namespace
} // namespace holecraft
