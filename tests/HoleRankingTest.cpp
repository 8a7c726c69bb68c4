#include "HoleRanking.h"

#include <gtest/gtest.h>

#include <array>

namespace holecraft {
namespace {

using HoleTexts = std::array<const char*, HoleCount>;

std::array<std::string, HoleCount> RanksFor(const HoleTexts& parDiffs, const char* before = "") {
    ScoreSheet sheet;
    for (int h = 0; h < HoleCount; ++h) {
        sheet.Set(Group::Par_Diff, h, parDiffs[h]);
        sheet.Set(Group::Rank, h, before);
    }
    RankHoles(sheet);
    std::array<std::string, HoleCount> ranks;
    for (int h = 0; h < HoleCount; ++h) {
        ranks[h] = sheet.Get(Group::Rank, h);
    }
    return ranks;
}

void ExpectRanks(const HoleTexts& parDiffs, const HoleTexts& expected) {
    const auto ranks = RanksFor(parDiffs);
    for (int h = 0; h < HoleCount; ++h) {
        EXPECT_EQ(ranks[h], expected[h]) << "hole " << h + 1;
    }
}

TEST(HoleRanking, RanksWithinEachNineAndOverall) {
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

// ‹ .0999999999999996› and ‹ .1› become the same double once 50 is added.
TEST(HoleRanking, DifferencesEqualAfterAddingFiftyTie) {
    HoleTexts diffs;
    diffs.fill(" 1");
    diffs[0] = " .0999999999999996";
    diffs[1] = " .1";
    diffs[2] = " .00999999999999979";
    diffs[3] = " .01";
    diffs[9] = " .1";
    const auto ranks = RanksFor(diffs);
    EXPECT_EQ(ranks[2], "1/1");
    EXPECT_EQ(ranks[3], "1/1");
    EXPECT_EQ(ranks[0], "3/3");
    EXPECT_EQ(ranks[1], "3/3");
    EXPECT_EQ(ranks[9], "1/3") << "the back nine ranks its own holes";
    EXPECT_EQ(ranks[4], "5/6");
    EXPECT_EQ(ranks[10], "2/6");
}

TEST(HoleRanking, ReplacesWhateverTheRankCellsHeld) {
    HoleTexts diffs;
    diffs.fill(" 0");
    diffs[17] = " 2";
    for (const char* before : {"", "9/18", "garbage / with blanks"}) {
        const auto ranks = RanksFor(diffs, before);
        EXPECT_EQ(ranks[0], "1/1") << before;
        EXPECT_EQ(ranks[17], "9/18") << before;
    }
}

TEST(HoleRanking, ReadsTheLeadingNumberOfEachDifference) {
    HoleTexts diffs;
    diffs.fill("");
    diffs[0] = "x";
    diffs[1] = "-1abc";
    diffs[2] = " 3";
    const auto ranks = RanksFor(diffs);
    EXPECT_EQ(ranks[1], "1/1");
    EXPECT_EQ(ranks[0], "2/2");
    EXPECT_EQ(ranks[2], "9/18");
    EXPECT_EQ(ranks[9], "1/2");
}

} // namespace
} // namespace holecraft
