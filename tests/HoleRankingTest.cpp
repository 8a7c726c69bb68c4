/*
 * Checks how RankHoles turns the difference texts of a score sheet into rank texts of the form
 * nine/overall, the lowest difference taking rank 1. ExpectRanks passes 18 differences to
 * RanksFor, which fills a fresh sheet, ranks it and reads the rank cells back as text for a hole
 * by hole comparison.
 */
#include "calc/HoleRanking.h"

#include <gtest/gtest.h>

#include <array>

namespace holecraft {
namespace {

using HoleTexts = std::array<const char*, HoleCount>;

std::array<std::string, HoleCount> RanksFor(const HoleTexts& parDiffs, const char* before = "") {
    ScoreSheet sheet;
    for (int h = 0; h < HoleCount; ++h) {
        sheet.Set(Group::Par_Diff, h, parDiffs[h]);
        // Filled before ranking, so that a cell RankHoles left alone would still show this text.
        sheet.Set(Group::Rank, h, before);
    }
    RankHoles(sheet);
    std::array<std::string, HoleCount> ranks;
    for (int h = 0; h < HoleCount; ++h) {
        ranks[h] = sheet.Get(Group::Rank, h);
    }
    return ranks;
}

void ExpectRanks(const HoleTexts& parDiffs, const HoleTexts& expected, const char* before = "") {
    const auto ranks = RanksFor(parDiffs, before);
    for (int h = 0; h < HoleCount; ++h) {
        EXPECT_EQ(ranks[h], expected[h]) << "hole " << h + 1;
    }
}

TEST(HoleRanking, RanksWithinEachNineAndOverall) {
    // Ties share the lower rank and use up the places after it: holes 10 to 12 at .2 are all 3/7,
    // so hole 15 at .4 comes 6th on the back nine.
    ExpectRanks({" .33", "-.5", " .33", " 1", " 0", " .25", "-.25", " .5", " .1", " .2", " .2",
                 " .2", "-1", " .75", " .4", " .6", " .05", " 1.25"},
                {"6/11", "1/2", "6/11", "9/17", "3/4", "5/10", "2/3", "8/14", "4/6", "3/7", "3/7",
                 "3/7", "1/1", "8/16", "6/13", "7/15", "2/5", "9/18"});
}

TEST(HoleRanking, AllEqualDifferencesShareFirstPlace) {
    HoleTexts zeros;
    zeros.fill(" 0");
    HoleTexts firsts;
    firsts.fill("1/1");
    ExpectRanks(zeros, firsts);
}

// ‹ .0999999999999996› and ‹ .1› become the same double once 50 is added; the back nine
// ranks its own holes.
TEST(HoleRanking, DifferencesEqualAfterAddingFiftyTie) {
    // If holes 1 and 2 did not tie, hole 2 would be 4/4 and hole 10 would be 1/4.
    ExpectRanks({" .0999999999999996", " .1", " .00999999999999979", " .01", " 1", " 1", " 1", " 1",
                 " 1", " .1", " 1", " 1", " 1", " 1", " 1", " 1", " 1", " 1"},
                {"3/3", "3/3", "1/1", "1/1", "5/6", "5/6", "5/6", "5/6", "5/6", "1/3", "2/6", "2/6",
                 "2/6", "2/6", "2/6", "2/6", "2/6", "2/6"});
}

TEST(HoleRanking, ReplacesWhateverTheRankCellsHeld) {
    HoleTexts diffs;
    diffs.fill(" 0");
    diffs[17] = " 2";
    HoleTexts expected;
    expected.fill("1/1");
    expected[17] = "9/18";
    for (const char* before : {"", "9/18", "garbage / with blanks"}) {
        SCOPED_TRACE(before);
        ExpectRanks(diffs, expected, before);
    }
}

// Text without a leading number counts as 0: x ranks behind -1 and ahead of 2 and 3, hence 2/2.
TEST(HoleRanking, ReadsTheLeadingNumberOfEachDifference) {
    // An empty difference is a hole without a counted round: it has no rank.
    ExpectRanks(
        {"x", "-1abc", " 3", "", "", "", "", "", "", "", "", "", "", "", "", "", "", " 2"},
        {"2/2", "1/1", "3/4", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "1/3"});
}

} // namespace
} // namespace holecraft
