/*
 * Runs Calculate on small sheets and compares the texts it writes with figures worked out by hand.
 * Helpers fill in pars and strokes, Calculated runs the calculation, and results are read back by
 * group and index, where index 18 of Par and Avg holds the par total and the average round total.
 * Observers check that a repeated or stopped run writes nothing.
 */
#include "calc/Calculate.h"
#include "report/CalcStopWords.h"
#include "sheet/ClearRounds.h"

#include <gtest/gtest.h>

#include <vector>

namespace holecraft {
namespace {

ScoreSheet WithPars(const char* par) {
    ScoreSheet sheet;
    for (int h = 0; h < HoleCount; ++h) {
        sheet.Set(Group::Par, h, par);
    }
    return sheet;
}

// Strokes of one hole, round after round from round 1.
void EnterHole(ScoreSheet& sheet, int hole, const std::vector<const char*>& strokes) {
    // Only the rounds given are written, so a later call with a shorter list leaves the older
    // strokes of the remaining rounds standing.
    for (std::size_t r = 0; r < strokes.size(); ++r) {
        sheet.SetStroke(hole, static_cast<int>(r), strokes[r]);
    }
}

// Works on its own copy, so the caller's sheet changes only when the result is assigned back.
ScoreSheet Calculated(ScoreSheet sheet) {
    EXPECT_TRUE(Calculate(sheet));
    return sheet;
}

TEST(Calculate, EmptySheet) {
    const ScoreSheet sheet = Calculated(ScoreSheet{});
    EXPECT_EQ(sheet.Get(Group::Par, 18), " 0");
    for (int h = 0; h < HoleCount; ++h) {
        EXPECT_EQ(sheet.Get(Group::HC, h), "1");
        EXPECT_EQ(sheet.Get(Group::Avg, h), ""); // no round counts for the hole
        EXPECT_EQ(sheet.Get(Group::Par_Diff, h), "");
        EXPECT_EQ(sheet.Get(Group::Rank, h), "");
    }
    for (int r = 0; r < RoundCount; ++r) {
        EXPECT_EQ(sheet.Get(Group::Score, r), " 0");
    }
    EXPECT_EQ(sheet.Get(Group::Avg, 18), "");
}

TEST(Calculate, ParTotalAndHoleHC) {
    ScoreSheet sheet = WithPars("4");
    // The HC wanted is 2 x par - 1 from par 2 upwards, so 2.5 gives 4 and 6 gives 11. Below 2 it
    // is 1, even for 1.9, where the formula would give 2.8. Empty and unreadable pars count as 0.
    const std::pair<const char*, const char*> pars[] = {
        {"1", "1"},   {"", "1"},  {"2", "3"},  {"3", "5"},   {"5", "9"},
        {"2.5", "4"}, {"x", "1"}, {"-3", "1"}, {"1.9", "1"}, {"6", "11"},
    };
    for (std::size_t h = 0; h < std::size(pars); ++h) {
        sheet.Set(Group::Par, static_cast<int>(h), pars[h].first);
    }
    sheet = Calculated(sheet);
    for (std::size_t h = 0; h < std::size(pars); ++h) {
        EXPECT_EQ(sheet.Get(Group::HC, static_cast<int>(h)), pars[h].second) << pars[h].first;
    }
    EXPECT_EQ(sheet.Get(Group::HC, 17), "7");
    // 1+0+2+3+5+2.5+0-3+1.9+6 and eight pars of 4
    EXPECT_EQ(sheet.Get(Group::Par, 18), " 50.4");
    EXPECT_EQ(Calculated(WithPars("4")).Get(Group::Par, 18), " 72");
}

TEST(Calculate, AveragesAndParDifferences) {
    ScoreSheet sheet = WithPars("4");
    EnterHole(sheet, 1, {"4", "5", "4"});
    EnterHole(sheet, 2, {"3", "4"});
    EnterHole(sheet, 3, std::vector<const char*>(10, "4"));
    sheet.SetStroke(3, 9, "5"); // 41 strokes in 10 rounds: 4.1 in decimal
    EnterHole(sheet, 4, std::vector<const char*>(20, "4"));
    for (int r = 0; r < 7; ++r) {
        sheet.SetStroke(4, r, "5"); // 87 strokes in 20 rounds: 4.35 in decimal
    }
    sheet = Calculated(sheet);
    // Averages are cut to two decimals, not rounded. The doubles nearest to 4.1 and 4.35 lie just
    // below them, so 4.09 and 4.34 are expected. The difference is taken from the cut average,
    // 4.09 - 4, and shows the binary remainder.
    const std::pair<const char*, const char*> expected[] = {
        {" 4.33", " .33"}, {" 3.5", "-.5"}, {" 4.09", " .0899999999999999"},
        {" 4.34", " .34"}, {"", ""},
    };
    for (std::size_t h = 0; h < std::size(expected); ++h) {
        SCOPED_TRACE(h + 1);
        EXPECT_EQ(sheet.Get(Group::Avg, static_cast<int>(h)), expected[h].first);
        EXPECT_EQ(sheet.Get(Group::Par_Diff, static_cast<int>(h)), expected[h].second);
    }
}

TEST(Calculate, OnlyPositiveLeadingNumbersCount) {
    ScoreSheet sheet = WithPars("4");
    // Only 4x, read as 4, and 6 count for hole 1, so its average is 10 / 2 = 5. In hole 2 the
    // blank inside "1 0" is skipped, and 20.5 / 4 = 5.125 is cut to 5.12.
    EnterHole(sheet, 1, {"0", "-1", "x", "", "4x", "6"});
    EnterHole(sheet, 2, {".5", "+5", " 5", "1 0"});
    EnterHole(sheet, 3, {"0", "x4", "-2"});
    sheet = Calculated(sheet);
    EXPECT_EQ(sheet.Get(Group::Avg, 0), " 5");
    EXPECT_EQ(sheet.Get(Group::Avg, 1), " 5.12"); // (0.5 + 5 + 5 + 10) / 4
    EXPECT_EQ(sheet.Get(Group::Avg, 2), "");
    EXPECT_EQ(sheet.Get(Group::Par_Diff, 2), "");
    EXPECT_EQ(sheet.Get(Group::Score, 0), " .5");
    EXPECT_EQ(sheet.Get(Group::Score, 1), " 4"); // -1 + 5 + 0: round totals take every sign
    EXPECT_EQ(sheet.Get(Group::Score, 2), " 3"); // 0 + 5 - 2
}

TEST(Calculate, RoundTotalsAndAverageRoundTotal) {
    ScoreSheet sheet = WithPars("4");
    for (int h = 1; h <= HoleCount; ++h) {
        EnterHole(sheet, h, {"4", "5"});
    }
    sheet.SetStroke(7, 2, "6");  // a round with one hole entered still counts
    sheet.SetStroke(1, 3, "-3"); // a negative total does not
    sheet = Calculated(sheet);
    EXPECT_EQ(sheet.Get(Group::Score, 0), " 72");
    EXPECT_EQ(sheet.Get(Group::Score, 1), " 90");
    EXPECT_EQ(sheet.Get(Group::Score, 2), " 6");
    EXPECT_EQ(sheet.Get(Group::Score, 3), "-3");
    EXPECT_EQ(sheet.Get(Group::Score, 4), " 0");
    EXPECT_EQ(sheet.Get(Group::Avg, 18), " 56"); // (72 + 90 + 6) / 3
}

TEST(Calculate, RanksFromTheDifferenceTexts) {
    ScoreSheet sheet = WithPars("4");
    sheet.Set(Group::Par, 1, "3");
    for (int h = 1; h <= HoleCount; ++h) {
        EnterHole(sheet, h, {"5", "5", "5", "5", "5", "5", "5", "5", "5", "5"});
    }
    // 78 strokes in 19 rounds cut to 4.1 on par 4, 59 in 19 cut to 3.1 on par 3.
    std::vector<const char*> fours(19, "4"), threes(19, "3");
    fours[0] = fours[1] = "5";
    threes[0] = threes[1] = "4";
    EnterHole(sheet, 1, fours);
    EnterHole(sheet, 2, threes);
    EnterHole(sheet, 3, {"3", "3", "3", "3", "3", "3", "3", "3", "3", "3"});
    sheet = Calculated(sheet);
    // Both holes average 0.1 over par in decimal, but binary subtraction leaves different texts.
    // The ranks below still treat them as tied.
    EXPECT_EQ(sheet.Get(Group::Par_Diff, 0), " .0999999999999996");
    EXPECT_EQ(sheet.Get(Group::Par_Diff, 1), " .1");
    // A rank gives the place within the nine, then on the whole card, lowest difference first.
    // Hole 3 leads at -1, holes 1 and 2 share place 2, and the next place is 4. Hole 10 ties for
    // that but is first on the back nine, hence 1/4.
    EXPECT_EQ(sheet.Get(Group::Rank, 2), "1/1");
    EXPECT_EQ(sheet.Get(Group::Rank, 0), "2/2");
    EXPECT_EQ(sheet.Get(Group::Rank, 1), "2/2");
    EXPECT_EQ(sheet.Get(Group::Rank, 3), "4/4");
    EXPECT_EQ(sheet.Get(Group::Rank, 9), "1/4");
}

// After ALL and one front-nine round, the back nine shows nothing of the rounds that are
// gone, and the front nine is ranked among itself.
TEST(Calculate, AHoleNoRoundCountsForHasNoFiguresAndNoRank) {
    ScoreSheet sheet = WithPars("4");
    for (int h = 1; h <= HoleCount; ++h) {
        EnterHole(sheet, h, {"4", "5", "5"});
    }
    sheet = Calculated(sheet);
    // Clearing leaves the computed cells as they were, so the second run has to blank the old
    // averages, differences and ranks.
    ClearRounds(sheet, ClearAllIndex);
    sheet = Calculated(sheet);
    EXPECT_EQ(sheet.Get(Group::Avg, 0), "");
    EXPECT_EQ(sheet.Get(Group::Par_Diff, 0), "");
    EXPECT_EQ(sheet.Get(Group::Rank, 0), "");
    EXPECT_EQ(sheet.Get(Group::Avg, 18), ""); // no round has a positive total
    EXPECT_EQ(sheet.Get(Group::Score, 0), " 0");
    EXPECT_EQ(sheet.Get(Group::Par, 0), "4");

    const char* const front[] = {"5", "3", "4", "6", "4", "5", "3", "4", "7"};
    for (int h = 1; h <= 9; ++h) {
        sheet.SetStroke(h, 0, front[h - 1]);
    }
    sheet.SetStroke(3, 0, ""); // and hole 3 not played
    sheet = Calculated(sheet);
    // Against par 4 the differences are 1, -1, none, 2, 0, 1, -1, 0 and 3. Two holes at -1 share
    // place 1, two at 0 place 3, two at 1 place 5, then come 7 and 8. Both numbers agree because
    // no back-nine hole is ranked.
    const char* const ranks[] = {"5/5", "1/1", "", "7/7", "3/3", "5/5", "1/1", "3/3", "8/8"};
    for (int h = 1; h <= HoleCount; ++h) {
        SCOPED_TRACE(h);
        EXPECT_EQ(sheet.Get(Group::Rank, h - 1), h <= 9 ? ranks[h - 1] : "");
        EXPECT_EQ(sheet.Get(Group::Par_Diff, h - 1).empty(), h == 3 || h > 9);
    }
    EXPECT_EQ(sheet.Get(Group::Avg, 18), " 37");
}

TEST(Calculate, SecondRunChangesNoCell) {
    ScoreSheet sheet = WithPars("4");
    EnterHole(sheet, 5, {"3", "6", "5"});
    sheet = Calculated(sheet);
    const ScoreSheet first = sheet;
    int heard = 0;
    sheet.SetObserver([&](CellRef) { ++heard; });
    EXPECT_TRUE(Calculate(sheet));
    EXPECT_EQ(sheet, first);
    EXPECT_EQ(heard, 0);
}

TEST(Calculate, EnteredCellsAreLeftAlone) {
    // These texts would change if Calculate wrote back the numbers it reads from them.
    ScoreSheet sheet = WithPars("4x");
    EnterHole(sheet, 5, {"3 ", "six", "5,5"});
    const ScoreSheet before = sheet;
    sheet = Calculated(sheet);
    for (int slot = 0; slot < ScoreSheet::CellCount; ++slot) {
        const CellRef cell = ScoreSheet::CellAt(slot);
        if (IsEnteredCell(cell)) {
            EXPECT_EQ(sheet.Get(cell), before.Get(cell));
        }
    }
}

struct OverflowCase {
    const char* name;
    std::vector<std::pair<CellRef, const char*>> entries;
    CellRef culprit;
};

TEST(Calculate, StopsOnEntriesTooLargeAndChangesNothing) {
    // A double ends near 1.8E308, so 1E308 is readable but twice that overflows. In the par total
    // case hole 2 is named, although the HC of hole 1 would overflow too, so the total has to be
    // summed before the HCs. 1.7976931348623157E308 fits, but its text in 15 digits rounds up past
    // the range. 1E307 fits until it is multiplied by 100 for a cut to two decimals.
    const OverflowCase cases[] = {
        {"par beyond range", {{{Group::Par, 2}, "1E400"}}, {Group::Par, 2}},
        {"negative par beyond range", {{{Group::Par, 5}, "-1E999"}}, {Group::Par, 5}},
        {"par total overflows",
         {{{Group::Par, 0}, "1E308"}, {{Group::Par, 1}, "1E308"}},
         {Group::Par, 1}},
        {"HC overflows", {{{Group::Par, 3}, "1E308"}}, {Group::Par, 3}},
        {"stroke beyond range", {{Stroke(3, 1), "1E400"}}, Stroke(3, 1)},
        {"round total overflows",
         {{Stroke(1, 4), "-1E308"}, {Stroke(2, 4), "-1E308"}},
         Stroke(2, 4)},
        {"round total text overflows", {{Stroke(9, 0), "1.7976931348623157E308"}}, Stroke(9, 0)},
        {"average overflows its cut", {{Stroke(4, 6), "1E307"}}, Stroke(4, 6)},
        {"average round total overflows",
         {{Stroke(1, 0), "1E308"}, {Stroke(1, 1), "1E308"}, {Stroke(2, 7), "1"}},
         Stroke(1, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScoreSheet sheet = WithPars("4");
        sheet.SetStroke(1, 0, "5");
        // A finished run first fills the computed cells, so a partial rewrite by the stopped run
        // would show.
        sheet = Calculated(sheet);
        for (const auto& [cell, text] : c.entries) {
            sheet.Set(cell, text);
        }
        const ScoreSheet before = sheet;
        int heard = 0;
        // Catches a cell that is written and then restored, which comparing the sheets would miss.
        sheet.SetObserver([&](CellRef) { ++heard; });
        const auto done = Calculate(sheet);
        ASSERT_FALSE(done);
        EXPECT_EQ(CellDescription(done.Error().cell), CellDescription(c.culprit));
        EXPECT_EQ(sheet, before);
        EXPECT_EQ(heard, 0);
    }
}

} // namespace
} // namespace holecraft

namespace holecraft {
namespace {

TEST(CalcStopReason, NamesTheEntryInPlainWords) {
    // A stroke cell takes its hole from 1 but its round from 0, so Stroke(3, 1) is round 2; par
    // cells count from 0, so index 4 is hole 5.
    EXPECT_EQ(CalcStopReason({Stroke(3, 1)}),
              "the entry for hole 3 in round 2 is too large to compute");
    EXPECT_EQ(CalcStopReason({{Group::Par, 4}}), "the par of hole 5 is too large to compute");
}

} // namespace
} // namespace holecraft
