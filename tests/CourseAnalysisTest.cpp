#include "CourseAnalysis.h"
#include "Calculate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace holecraft {
namespace {

using Difficulties = std::array<double, HoleCount>;
using Indexes = std::array<int, HoleCount>;

// Courses worked by hand through the six-triad method.
TEST(StrokeIndex, SixTriadAllocationOfHandWorkedCourses) {
    const struct {
        const char* what;
        Difficulties difficulty;
        Indexes index;
        std::vector<std::string> notes;
    } cases[] = {
        {"front nine harder, no rule bent",
         {.1, .5, .3, .2, .9, .4, .6, .05, .7, .15, .35, .25, .45, .55, .12, .65, .08, .02},
         {15, 5, 11, 13, 1, 9, 7, 17, 3, 14, 6, 10, 8, 2, 16, 4, 12, 18},
         {"The odd indexes go to the front nine and the even ones to the back nine: its par "
          "differences add up to 3.75 against 2.62."}},
        {"back nine harder: the nines swap",
         {.15, .35, .25, .45, .55, .12, .65, .08, .02, .1, .5, .3, .2, .9, .4, .6, .05, .7},
         {14, 6, 10, 8, 2, 16, 4, 12, 18, 15, 5, 11, 13, 1, 9, 7, 17, 3},
         {"The odd indexes go to the back nine and the even ones to the front nine, because the "
          "back nine plays harder: its par differences add up to 3.75 against 2.62."}},
        {"index 1 moves to the start of the third triad",
         {.3, .4, .8, .1, .2, .15, 1.0, .5, .6, .7, .05, .05, .75, .05, .05, .65, .05, .05},
         {15, 9, 5, 17, 3, 11, 1, 13, 7, 4, 8, 14, 2, 10, 16, 6, 12, 18},
         {"The odd indexes go to the front nine and the even ones to the back nine: its par "
          "differences add up to 4.05 against 2.4.",
          "Index 1 was moved from hole 5 to hole 7: hole 5 is not among the six hardest holes of "
          "the course, hole 7 is; hole 5 takes index 3 instead."}},
        {"low indexes on holes 9 and 10",
         {.1, .5, .3, .2, .9, .4, .6, .05, .7, .68, .35, .25, .45, .55, .12, .65, .08, .02},
         {15, 5, 11, 13, 1, 9, 7, 17, 3, 4, 10, 14, 8, 2, 16, 6, 12, 18},
         {"The odd indexes go to the front nine and the even ones to the back nine: its par "
          "differences add up to 3.75 against 3.15.",
          "Holes 9 and 10 stand next to each other with indexes 3 and 4: the guidance keeps "
          "indexes 1 to 6 apart (a rule bent)."}},
        {"all holes equal: lower hole numbers first",
         {},
         {3, 7, 13, 1, 9, 15, 5, 11, 17, 4, 8, 14, 2, 10, 16, 6, 12, 18},
         {"The odd indexes go to the front nine and the even ones to the back nine: its par "
          "differences add up to 0 against 0.",
          "Index 2 stands on hole 13, which is not among the six hardest holes of the course, "
          "and neither hole 12 nor hole 16 is, so it stays there (a rule bent)."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StrokeIndexSuggestion suggestion = SuggestStrokeIndex(c.difficulty);
        EXPECT_EQ(suggestion.index, c.index);
        EXPECT_EQ(suggestion.notes, c.notes);
    }
}

ScoreSheet SheetWithStrokes(const std::vector<std::vector<const char*>>& holes) {
    ScoreSheet sheet;
    for (int h = 1; h <= HoleCount; ++h) {
        sheet.Set(Group::Par, h - 1, "4");
        const auto& strokes = holes[(h - 1) % holes.size()];
        for (std::size_t r = 0; r < strokes.size(); ++r) {
            sheet.SetStroke(h, static_cast<int>(r), strokes[r]);
        }
    }
    EXPECT_EQ(Calculate(sheet), std::nullopt);
    return sheet;
}

TEST(CourseAnalysis, FiguresOfAHoleWithKnownStrokes) {
    const ScoreSheet sheet = SheetWithStrokes({{"3", "4", "0", "4", "5", "x", "6", "2"}});
    const CourseAnalysis analysis = AnalyseCourse(sheet);
    const HoleFigures& hole = analysis.holes[0];
    EXPECT_EQ(hole.hole, 1);
    EXPECT_EQ(hole.rounds, 6); // "0" and "x" do not count, as in CALC
    EXPECT_DOUBLE_EQ(hole.mean, 4);
    EXPECT_DOUBLE_EQ(hole.standardDeviation, std::sqrt(2.0)); // squares 10 over 5
    EXPECT_EQ(hole.mix.eagleOrBetter, 1);
    EXPECT_EQ(hole.mix.birdie, 1);
    EXPECT_EQ(hole.mix.par, 2);
    EXPECT_EQ(hole.mix.bogey, 1);
    EXPECT_EQ(hole.mix.doubleBogeyOrWorse, 1);
    EXPECT_DOUBLE_EQ(hole.parDifference, 0);
    EXPECT_TRUE(hole.fewRounds);
}

TEST(CourseAnalysis, TellsWhichHolesCannotBeSeparated) {
    const std::vector<const char*> steady(12, "4");
    std::vector<const char*> spread = {"3", "5", "3", "5", "3", "5", "3", "5", "3", "5", "3", "6"};
    std::vector<const char*> hard(12, "6");
    // Holes 1, 4, 7, ... steady on par; 2, 5, ... spread a twelfth over par; 3, 6, ... hard.
    const CourseAnalysis analysis = AnalyseCourse(SheetWithStrokes({steady, spread, hard}));
    const auto close = [&](int a, int b) {
        return std::find(analysis.tooClose.begin(), analysis.tooClose.end(), std::pair{a, b}) !=
               analysis.tooClose.end();
    };
    EXPECT_TRUE(close(1, 2));  // .08 apart, standard error about .3
    EXPECT_TRUE(close(1, 4));  // the same strokes
    EXPECT_FALSE(close(1, 3)); // two strokes apart, no spread
    EXPECT_FALSE(close(2, 3));
    EXPECT_FALSE(analysis.holes[0].fewRounds);
    ASSERT_TRUE(analysis.suggestion.has_value());
}

TEST(CourseAnalysis, NoSuggestionWhileHolesLackData) {
    ScoreSheet sheet = SheetWithStrokes({{"4", "5"}});
    sheet.SetStroke(3, 0, "");
    sheet.SetStroke(3, 1, "0");
    sheet.SetStroke(12, 0, "");
    sheet.SetStroke(12, 1, "");
    ASSERT_EQ(Calculate(sheet), std::nullopt);
    const CourseAnalysis analysis = AnalyseCourse(sheet);
    EXPECT_EQ(analysis.holesWithoutData, (std::vector<int>{3, 12}));
    EXPECT_FALSE(analysis.suggestion.has_value());
    EXPECT_EQ(MissingDataNote(analysis),
              "No stroke index is suggested: holes 3 and 12 have no counted round.");
}

} // namespace
} // namespace holecraft
