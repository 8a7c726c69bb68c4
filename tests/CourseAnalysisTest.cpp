#include "analysis/CourseAnalysis.h"
#include "analysis/SharedRounds.h"
#include "calc/Calculate.h"
#include "report/SuggestionWords.h"
#include "rounds/EntryChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace holecraft {
namespace {

using Indexes = std::array<int, HoleCount>;

HoleValues Same(double value) {
    HoleValues values{};
    values.fill(value);
    return values;
}

HoleValues Nines(double front, double back) {
    HoleValues values{};
    for (std::size_t h = 0; h < HoleCount; ++h) {
        values[h] = h < 9 ? front : back;
    }
    return values;
}

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Courses worked by hand through the six-triad method. Standard errors of 0 make every
// difference count, except where a case gives its own.
TEST(StrokeIndex, SixTriadAllocationOfHandWorkedCourses) {
    const struct {
        const char* what;
        HoleValues difficulty;
        HoleValues standardError;
        std::optional<Indexes> index;
        std::vector<std::string> notes; // every note, or those that must be among them
        bool allNotes = true;
    } cases[] = {
        {"front nine harder, no rule bent",
         {.1, .5, .3, .2, .9, .4, .6, .05, .7, .15, .35, .25, .45, .55, .12, .65, .08, .02},
         {},
         Indexes{15, 5, 11, 13, 1, 9, 7, 17, 3, 14, 6, 10, 8, 2, 16, 4, 12, 18},
         {"The odd indexes go to the front nine and the even ones to the back nine: the back "
          "nine does not play harder (the back nine's difficulties add up to 2.62, the front "
          "nine's to 3.75)."}},
        {"back nine harder by more than two standard errors: the nines swap",
         Nines(.1, .3),
         Same(.05), // 2 x 0.21 for the margin of 1.80
         std::nullopt,
         {"The odd indexes go to the back nine and the even ones to the front nine: the back "
          "nine plays harder by 1.80 (the back nine's difficulties add up to 2.70, the front "
          "nine's to 0.90), at least the 0.50 a switch needs and more than twice its standard "
          "error (2 x 0.21 = 0.42), which tells it from no difference."},
         false},
        {"back nine harder by the practical margin, but within two standard errors: no switch",
         Nines(.1, .17),
         Same(.1),
         std::nullopt,
         {"The odd indexes go to the front nine and the even ones to the back nine: the back "
          "nine plays harder by 0.63 (the back nine's difficulties add up to 1.53, the front "
          "nine's to 0.90), but not by more than twice its standard error (2 x 0.42 = 0.85), "
          "which tells it from no difference, so the rounds do not show it clearly; the "
          "committee may still switch the nines."},
         false},
        {"back nine harder by far more than two standard errors, but by less than the "
         "practical margin: no switch",
         Nines(.1, .14),
         Same(.001),
         std::nullopt,
         {"The odd indexes go to the front nine and the even ones to the back nine: the back "
          "nine plays harder by 0.36 (the back nine's difficulties add up to 1.26, the front "
          "nine's to 0.90), less than the 0.50 strokes a round that a switch needs."},
         false},
        {"nines equal to the cent, the back one larger by binary noise: no switch",
         {.3, .59, .88, .85, .51, .59, .03, .24, .8, .59, .85, .59, .3, .8, .51, .24, .88, .03},
         {},
         std::nullopt,
         {"The odd indexes go to the front nine and the even ones to the back nine: the back "
          "nine does not play harder (the back nine's difficulties add up to 4.79, the front "
          "nine's to 4.79)."},
         false},
        // The method gives index 1 to the lower hole, 4, and index 5 to hole 3 beside it;
        // the card that keeps indexes 1 to 6 apart and moves no hole as far gives it to 5.
        {"a cent tie: .0999999999999996 and .1 are equal, the lower hole takes index 1",
         {.01, .02, .03, .0999999999999996, .1, .04, .05, .06, .07, .011, .021, .031, .091, .081,
          .041, .051, .061, .071},
         {},
         Indexes{17, 11, 5, 7, 1, 15, 13, 9, 3, 18, 6, 12, 2, 8, 16, 14, 10, 4},
         {},
         false},
        {"index 1 moves to the start of the third triad and the first round is handed out again",
         {.3, .4, .8, .1, .2, .15, 1.0, .5, .6, .7, .05, .05, .75, .05, .05, .65, .05, .05},
         {},
         Indexes{15, 9, 3, 17, 5, 11, 1, 13, 7, 4, 8, 14, 2, 10, 16, 6, 12, 18},
         {"The odd indexes go to the front nine and the even ones to the back nine: the back "
          "nine does not play harder (the back nine's difficulties add up to 2.40, the front "
          "nine's to 4.05).",
          "Index 1 was moved from hole 5 to hole 7: hole 5 is not among the six hardest holes "
          "of the course, hole 7 is. The first round of the front nine was handed out again "
          "from there: index 3 to hole 3, index 5 to hole 5."}},
        {"a hole tied for 6th counts among the six hardest",
         {.5, .6, .55, .1, .2, .15, .6, .5, .58, .7, .05, .05, .75, .61, .05, .65, .62, .05},
         {},
         Indexes{13, 3, 9, 17, 5, 11, 1, 15, 7, 4, 12, 14, 2, 10, 16, 6, 8, 18},
         {"Index 1 was moved from hole 5 to hole 7: hole 5 is not among the six hardest holes "
          "of the course, hole 7 is (tied for 6th). The first round of the front nine was "
          "handed out again from there: index 3 to hole 2, index 5 to hole 5."},
         false},
        // Index 3 changes places with 7 on hole 7, a tenth easier, rather than index 4 leaving
        // hole 10, the third hardest; and index 2 takes hole 16, harder than hole 14.
        {"low indexes on holes 9 and 10 move apart: index 3 leaves hole 9",
         {.1, .5, .3, .2, .9, .4, .6, .05, .7, .68, .35, .25, .45, .55, .12, .65, .08, .02},
         {},
         Indexes{15, 5, 11, 13, 1, 9, 3, 17, 7, 4, 10, 14, 8, 6, 16, 2, 12, 18},
         {"The odd indexes go to the front nine and the even ones to the back nine: the back "
          "nine does not play harder (the back nine's difficulties add up to 3.15, the front "
          "nine's to 3.75).",
          "The triad method's own card bends the rules in 1 place (holes 9 and 10 have indexes "
          "3 and 4, next to each other: the guidance keeps indexes 1 to 6 apart); this card, "
          "the closest to the difficulty order that bends fewer, differs from it on holes 7, 9, "
          "14 and 16.",
          // A committee working from the method's card would look for this one.
          "Of the cards that bend no more, the one nearest the method's own changes only 2 "
          "holes of it (10 and 11); it is the card \"Nearest the method's card\". This card is "
          "suggested instead because it keeps each hole nearer its place in the order of "
          "difficulty: the largest move of a hole from that place is the smallest any such "
          "card makes."}},
        {"all holes equal: lower hole numbers first, and hole 13 counts as tied for 6th",
         {},
         {},
         Indexes{3, 7, 13, 1, 9, 15, 5, 11, 17, 4, 8, 14, 2, 10, 16, 6, 12, 18},
         {"The odd indexes go to the front nine and the even ones to the back nine: the back "
          "nine does not play harder (the back nine's difficulties add up to 0.00, the front "
          "nine's to 0.00).",
          "Index 2 stands on hole 13, which is tied for 6th hardest and so counts among the six "
          "hardest holes of the course."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StrokeIndexSuggestion suggestion =
            SuggestStrokeIndex({c.difficulty, c.standardError});
        if (c.index) {
            EXPECT_EQ(suggestion.index, *c.index);
        }
        const std::vector<std::string> notes = report::SuggestionNotes(suggestion);
        if (suggestion.fewestChanges) {
            // It keeps the rules as well as the suggestion, and is nearer the method's card.
            const auto bendsOf = [](const Indexes& card) {
                return BendsOfCard(GuidanceRuleSet().rules, card).size();
            };
            const auto changesOf = [&](const Indexes& card) {
                int changes = 0;
                for (std::size_t h = 0; h < HoleCount; ++h) {
                    changes += card[h] != suggestion.methodIndex[h] ? 1 : 0;
                }
                return changes;
            };
            EXPECT_LE(bendsOf(*suggestion.fewestChanges), bendsOf(suggestion.index));
            EXPECT_LT(changesOf(*suggestion.fewestChanges), changesOf(suggestion.index));
        }
        if (c.allNotes) {
            EXPECT_EQ(notes, c.notes);
        }
        for (const std::string& note : c.notes) {
            EXPECT_TRUE(Contains(notes, note)) << note;
        }
    }
}

// A decision whose hole and runner-up lie within one standard error is named; one clear
// by more is not.
TEST(StrokeIndex, NamesTheDecisionsTheRoundsCannotSettle) {
    const StrokeIndexSuggestion suggestion = SuggestStrokeIndex(
        {{.1, .5, .3, .2, .9, .4, .6, .05, .7, .15, .35, .25, .45, .55, .12, .65, .08, .02},
         Same(.1)}); // .14 for a pair, .42 for the margin of the nines
    // Index 3 goes to the harder outer triad's hardest hole, 9 (.7), over hole 7 (.6).
    const std::vector<std::string> unsettled = report::UnsettledDecisions(suggestion);
    EXPECT_TRUE(Contains(unsettled, "Index 3 went to hole 9 over hole 7 (0.70 vs 0.60, within one "
                                    "standard error)."));
    for (const std::string& note : unsettled) {
        EXPECT_EQ(note.find("Index 1 "), std::string::npos) << note; // .9 over .4
        EXPECT_EQ(note.find("nines"), std::string::npos) << note;    // 1.13 apart
    }
    const auto step = std::find_if(suggestion.steps.begin(), suggestion.steps.end(),
                                   [](const AllocationStep& s) { return s.index == 3; });
    ASSERT_NE(step, suggestion.steps.end());
    EXPECT_EQ(step->hole, 9);
    EXPECT_EQ(step->runnerUp, 7);
    EXPECT_FALSE(step->settled);
}

// A back nine harder by more than one standard error but not two, and by more than the half
// stroke a switch needs: the notes say the rounds do not show it clearly, and so the choice
// of nines is among the decisions left open.
TEST(StrokeIndex, AChoiceOfNinesThatIsNotClearIsLeftOpen) {
    const StrokeIndexSuggestion suggestion = SuggestStrokeIndex({Nines(.1, .17), Same(.1)});
    EXPECT_TRUE(suggestion.oddIndexesToFront);
    EXPECT_TRUE(
        Contains(report::UnsettledDecisions(suggestion),
                 "The choice of nines: the back nine plays 0.63 harder than the front nine, which "
                 "is within twice its standard error (2 x 0.42 = 0.85) of the 0.50 a switch "
                 "needs, so the rounds cannot tell on which side of 0.50 it lies."));
}

ScoreSheet SheetWithStrokes(const std::vector<std::vector<const char*>>& holes) {
    ScoreSheet sheet;
    for (int h = 1; h <= HoleCount; ++h) {
        sheet.Set(Group::Par, h - 1, "4");
        const auto& strokes = holes[static_cast<std::size_t>(h - 1) % holes.size()];
        for (std::size_t r = 0; r < strokes.size(); ++r) {
            sheet.SetStroke(h, static_cast<int>(r), strokes[r]);
        }
    }
    EXPECT_TRUE(Calculate(sheet));
    return sheet;
}

TEST(CourseAnalysis, FiguresOfAHoleWithKnownStrokes) {
    const ScoreSheet sheet = SheetWithStrokes({{"3", "4", "0", "4", "5", "x", "6", "2"}});
    const CourseAnalysis analysis = AnalyseCourse(sheet);
    const HoleFigures& hole = analysis.holes[0];
    EXPECT_EQ(hole.hole, 1);
    EXPECT_EQ(hole.rounds, 6);     // "0" and "x" do not count, as in CALC
    EXPECT_EQ(analysis.rounds, 6); // rounds 3 and 6 count on no hole
    EXPECT_DOUBLE_EQ(hole.mean.value(), 4);
    EXPECT_DOUBLE_EQ(hole.standardDeviation.value(), std::sqrt(2.0)); // squares 10 over 5
    EXPECT_DOUBLE_EQ(hole.difficulty.value(), 0);
    EXPECT_DOUBLE_EQ(hole.standardError.value(), std::sqrt(2.0 / 6));
    EXPECT_EQ(hole.mix.eagleOrBetter, 1);
    EXPECT_EQ(hole.mix.birdie, 1);
    EXPECT_EQ(hole.mix.par, 2);
    EXPECT_EQ(hole.mix.bogey, 1);
    EXPECT_EQ(hole.mix.doubleBogeyOrWorse, 1);
    EXPECT_TRUE(hole.fewRounds);
}

// Mean 4.10 on a par 4: CALC cuts the average to 4.09, the difficulty is .1; and it ties
// with a mean of 3.10 on a par 3, whose double is a little above .1 where this one is below.
TEST(CourseAnalysis, DifficultyComesFromTheExactMeanAndTiesAtTheCent) {
    ScoreSheet sheet = SheetWithStrokes({std::vector<const char*>(10, "4")});
    sheet.Set(Group::Par, 1, "3");
    for (int r = 0; r < 10; ++r) {
        sheet.SetStroke(1, r, r == 0 ? "5" : "4");
        sheet.SetStroke(2, r, r == 0 ? "4" : "3");
    }
    ASSERT_TRUE(Calculate(sheet));
    EXPECT_EQ(sheet.Get(Group::Par_Diff, 0), " .0899999999999999"); // as CALC writes it

    const CourseAnalysis analysis = AnalyseCourse(sheet);
    EXPECT_NEAR(analysis.holes[0].difficulty.value(), .1, 1e-12);
    EXPECT_NE(analysis.holes[0].difficulty.value(), analysis.holes[1].difficulty.value());
    EXPECT_EQ(analysis.holes[0].difficultyRank, 1); // equal: the lower number first
    EXPECT_EQ(analysis.holes[1].difficultyRank, 2);
    EXPECT_EQ(analysis.holes[2].difficultyRank, 3);
    EXPECT_DOUBLE_EQ(analysis.holes[0].standardError.value(), std::sqrt(.1 / 10));
}

// A single 8 on a par 4 is the hardest hole, but nothing says how sure that is.
TEST(CourseAnalysis, OneRoundGivesNoSpreadAndSettlesNothing) {
    ScoreSheet sheet = SheetWithStrokes({std::vector<const char*>(10, "4")});
    for (int r = 1; r < 10; ++r) {
        sheet.SetStroke(3, r, "");
    }
    sheet.SetStroke(3, 0, "8");
    ASSERT_TRUE(Calculate(sheet));
    const CourseAnalysis analysis = AnalyseCourse(sheet);
    const HoleFigures& hole = analysis.holes[2];
    EXPECT_EQ(hole.rounds, 1);
    EXPECT_DOUBLE_EQ(hole.difficulty.value(), 4);
    EXPECT_FALSE(hole.standardDeviation.has_value());
    EXPECT_FALSE(hole.standardError.has_value());
    EXPECT_EQ(std::count_if(analysis.tooClose.begin(), analysis.tooClose.end(),
                            [](const auto& pair) { return pair.first == 3 || pair.second == 3; }),
              17);
    ASSERT_TRUE(analysis.suggestion.has_value());
    const std::vector<std::string> unsettled = report::UnsettledDecisions(*analysis.suggestion);
    EXPECT_TRUE(Contains(unsettled, "The choice of nines: every hole has fewer than 20 rounds, "
                                    "too few to rest it on."));
    EXPECT_TRUE(Contains(unsettled, "Index 1 went to hole 3 over hole 1 (4.00 vs 0.00, the "
                                    "standard error unknown)."));
}

// Three identical rounds have no spread at all, and yet settle nothing: a hole's figures
// need MinimumRounds rounds before any decision rests on them.
TEST(CourseAnalysis, AHandfulOfIdenticalRoundsSettlesNoDecision) {
    const auto suggestionWith = [](int rounds) {
        std::vector<std::vector<const char*>> holes;
        const std::array<const char*, 6> strokes{"3", "4", "5", "6", "7", "8"};
        for (std::size_t h = 0; h < HoleCount; ++h) {
            holes.emplace_back(static_cast<std::size_t>(rounds), strokes[(h * 7) % 6]);
        }
        return AnalyseCourse(SheetWithStrokes(holes)).suggestion.value();
    };
    const StrokeIndexSuggestion few = suggestionWith(3);
    EXPECT_FALSE(few.nines.settled);
    for (const AllocationStep& step : few.steps) {
        EXPECT_TRUE(step.runnerUp == 0 || !step.settled) << "index " << step.index;
    }
    EXPECT_TRUE(Contains(report::UnsettledDecisions(few),
                         "Index 2 went to hole 6 over hole 5 (4.00 vs 3.00, on fewer than 20 "
                         "rounds)."));
    // With enough rounds, only the ties of equally hard holes stay open.
    const StrokeIndexSuggestion enough = suggestionWith(MinimumRounds);
    EXPECT_TRUE(enough.nines.settled);
    for (const AllocationStep& step : enough.steps) {
        const auto& value = enough.difficulty.value;
        const bool tie =
            step.runnerUp != 0 && value[static_cast<std::size_t>(step.hole - 1)] ==
                                      value[static_cast<std::size_t>(step.runnerUp - 1)];
        EXPECT_EQ(step.settled, !tie) << "index " << step.index;
    }
}

TEST(CourseAnalysis, NoCountedRoundLeavesTheFiguresUnknownAndNoSuggestion) {
    ScoreSheet sheet = SheetWithStrokes({{"4", "5"}});
    sheet.SetStroke(3, 0, "");
    sheet.SetStroke(3, 1, "0");
    sheet.SetStroke(12, 0, "");
    sheet.SetStroke(12, 1, "");
    ASSERT_TRUE(Calculate(sheet));
    const CourseAnalysis analysis = AnalyseCourse(sheet);
    EXPECT_EQ(analysis.holesWithoutData, (std::vector<int>{3, 12}));
    const HoleFigures& hole = analysis.holes[11];
    EXPECT_EQ(hole.rounds, 0);
    EXPECT_FALSE(hole.mean || hole.standardDeviation || hole.difficulty || hole.standardError ||
                 hole.difficultyRank);
    EXPECT_EQ(analysis.holes[0].difficultyRank, 1);
    EXPECT_EQ(analysis.holes[17].difficultyRank, 16);
    EXPECT_FALSE(analysis.suggestion.has_value());
    EXPECT_EQ(report::MissingDataNote(analysis),
              "No stroke index is suggested: holes 3 and 12 have no counted round.");
}

// A par far below a huge mean once gave a difficulty past the largest double; a par below 1 is
// no par now, and a hole without one is neither ranked nor indexed.
TEST(CourseAnalysis, ANegativeParIsNoPar) {
    std::array<double, HoleCount> pars{};
    pars.fill(4);
    pars[0] = -1e308;
    RoundPool pool;
    RoundStrokes strokes{};
    strokes.fill(4);
    strokes[0] = 1e308;
    pool.Add(strokes);
    pool.Add(strokes);
    const CourseAnalysis analysis = AnalyseRounds(pars, pool);
    EXPECT_EQ(analysis.holesWithoutPar, std::vector<int>{1});
    EXPECT_TRUE(analysis.holesNotFinite.empty());
    EXPECT_FALSE(analysis.holes[0].difficulty || analysis.holes[0].difficultyRank);
    EXPECT_EQ(analysis.holes[1].difficultyRank, 1);
    EXPECT_FALSE(analysis.suggestion.has_value());
    EXPECT_EQ(report::MissingDataNote(analysis),
              "No stroke index is suggested: hole 1 has no par. Give every hole its par.");
}

// Entries that did not count or look mistyped are named, so that they can be checked; the
// marks of no score and plain strokes are not.
TEST(CourseAnalysis, NamesTheEntriesToCheck) {
    ScoreSheet sheet;
    for (int h = 0; h < HoleCount; ++h) {
        sheet.Set(Group::Par, h, "4");
    }
    const std::pair<const char*, const char*> entries[] = {
        {"r", "Round 1, hole 1 holds \"r\", which does not count as a score: check it."},
        {"4x", "Round 1, hole 2 holds \"4x\", which counts as 4: check it."},
        {"15", "Round 1, hole 3 holds \"15\", which is more than 10 over the par of 4: check it."},
        {"0", "Round 1, hole 4 holds \"0\", which does not count as a score: check it."},
        {"14", nullptr},
        {"x", nullptr},
        {"NR", nullptr},
        {"-", nullptr},
        {" 4.5 ", nullptr},
        {"+5", nullptr},
    };
    std::vector<std::string> expected;
    for (int h = 1; h <= static_cast<int>(std::size(entries)); ++h) {
        sheet.SetStroke(h, 0, entries[h - 1].first);
        if (entries[h - 1].second) {
            expected.emplace_back(entries[h - 1].second);
        }
    }
    std::vector<std::string> named;
    for (const EntryToCheck& entry : EntriesToCheck(sheet)) {
        named.push_back(report::EntryToCheckNote(entry));
    }
    EXPECT_EQ(named, expected);
}

TEST(CourseAnalysis, TellsWhichHolesCannotBeSeparated) {
    const std::vector<const char*> steady(MinimumRounds, "4");
    std::vector<const char*> spread;
    for (int r = 0; r < MinimumRounds; ++r) {
        spread.push_back(r % 2 == 0 ? "3" : "5");
    }
    spread.back() = "6";
    std::vector<const char*> hard(MinimumRounds, "6");
    // Holes 1, 4, 7, ... steady on par; 2, 5, ... spread a twentieth over par; 3, 6, ... hard.
    const CourseAnalysis analysis = AnalyseCourse(SheetWithStrokes({steady, spread, hard}));
    const auto close = [&](int a, int b) {
        return std::find(analysis.tooClose.begin(), analysis.tooClose.end(), std::pair{a, b}) !=
               analysis.tooClose.end();
    };
    EXPECT_TRUE(close(1, 2));  // .05 apart, standard error about .2
    EXPECT_TRUE(close(1, 4));  // the same strokes
    EXPECT_FALSE(close(1, 3)); // two strokes apart, no spread
    EXPECT_FALSE(close(2, 3));
    EXPECT_FALSE(analysis.holes[0].fewRounds);
    ASSERT_TRUE(analysis.suggestion.has_value());
}

} // namespace
} // namespace holecraft

namespace holecraft {
namespace {

// A season where a round's form raises every hole of it at once: `players` members, each
// with a form of their own and `each` rounds, one stroke up or down on a hole by chance.
// With `days`, the rounds are dated, and on every other of 12 days the odd holes play a
// stroke harder, across the players.
RoundPool SeasonWithForm(std::uint32_t players, int each, bool days = false) {
    RoundPool pool;
    std::uint32_t seed = 7;
    const auto next = [&seed] {
        seed = seed * 1664525U + 1013904223U;
        return seed >> 24;
    };
    for (std::uint32_t p = 1; p <= players; ++p) {
        const int form = static_cast<int>(next() % 3);
        for (int r = 0; r < each; ++r) {
            const int day = static_cast<int>(next() % (days ? 12 : 2));
            RoundStrokes strokes{};
            for (std::size_t h = 0; h < HoleCount; ++h) {
                const bool windy = days && day % 2 == 1 && h % 2 == 0;
                strokes[h] = 3.0 + form + day % 2 + static_cast<double>(next() % 3) + (h % 3 == 0) +
                             (windy ? 1 : 0);
            }
            pool.Add(strokes, std::nullopt, each > 1 ? p : 0,
                     days ? std::optional<std::int32_t>(20000 + day) : std::nullopt);
        }
    }
    return pool;
}

// The standard error of a mean over units, each giving a sum of `values` over `counts`
// items: the ratio estimator's, as the holes' own errors are taken.
double RatioError(const std::vector<double>& values, const std::vector<double>& counts) {
    double total = 0;
    double count = 0;
    for (std::size_t u = 0; u < values.size(); ++u) {
        total += values[u];
        count += counts[u];
    }
    const double mean = total / count;
    double spread = 0;
    for (std::size_t u = 0; u < values.size(); ++u) {
        spread += (values[u] - mean * counts[u]) * (values[u] - mean * counts[u]);
    }
    const auto units = static_cast<double>(values.size());
    return std::sqrt(units / (units - 1) * spread) / count;
}

// Two holes are compared on the rounds that played both: where every round plays every hole,
// the error of their difference is that of the rounds' own differences (each player's sum of
// them, where players are the units), and the margin of the nines that of each round's back
// nine less its front nine. Taken as independent, the errors would be far too large here.
TEST(CourseAnalysis, ComparesTwoHolesOnTheRoundsThatPlayedBoth) {
    std::array<double, HoleCount> pars{};
    pars.fill(4);
    for (const auto& season : {std::pair{400U, 1}, std::pair{60U, 5}}) {
        const std::uint32_t players = season.first;
        const int each = season.second;
        SCOPED_TRACE(each);
        const RoundPool pool = SeasonWithForm(players, each);
        const CourseAnalysis analysis = AnalyseRounds(pars, pool);
        ASSERT_TRUE(analysis.suggestion);
        EXPECT_EQ(analysis.errorsByPlayer, each > 1);
        const CourseDifficulty& difficulty = analysis.suggestion->difficulty;
        ASSERT_TRUE(difficulty.covariance);
        const std::size_t units = each > 1 ? players : pool.Size();
        const auto unitOf = [&](std::size_t r) { return each > 1 ? pool.Player(r) - 1 : r; };
        for (const auto& [a, b] : {std::pair{0U, 1U}, std::pair{4U, 7U}, std::pair{2U, 15U}}) {
            std::vector<double> sums(units);
            std::vector<double> counts(units);
            for (std::size_t r = 0; r < pool.Size(); ++r) {
                sums[unitOf(r)] += pool.Stroke(r, static_cast<int>(a) + 1) -
                                   pool.Stroke(r, static_cast<int>(b) + 1);
                counts[unitOf(r)] += 1;
            }
            EXPECT_NEAR(DifferenceError(difficulty, a, b), RatioError(sums, counts), 1e-12);
            EXPECT_LT(DifferenceError(difficulty, a, b),
                      0.8 * std::hypot(difficulty.standardError[a], difficulty.standardError[b]));
        }
        std::vector<double> margins(units);
        std::vector<double> counts(units);
        for (std::size_t r = 0; r < pool.Size(); ++r) {
            for (int h = 1; h <= HoleCount; ++h) {
                margins[unitOf(r)] += (h > 9 ? 1 : -1) * pool.Stroke(r, h);
            }
            counts[unitOf(r)] += 1;
        }
        EXPECT_NEAR(NinesMarginError(difficulty), RatioError(margins, counts), 1e-12);
        EXPECT_NEAR(analysis.suggestion->nines.standardError, NinesMarginError(difficulty), 0);
    }
}

// Where some rounds played only the front nine, each hole's own rounds differ: here the
// front nine's rounds add high handicaps, who make it look the harder nine. Two holes and the
// nines are then set against each other on the rounds that played both, by player, and the
// note says on how many; where every round plays every hole, nothing of that is needed.
TEST(CourseAnalysis, ComparesTheNinesAndTwoHolesOnTheRoundsThatPlayedBoth) {
    std::array<double, HoleCount> pars{};
    pars.fill(4);
    EXPECT_FALSE(AnalyseRounds(pars, SeasonWithForm(60, 5)).suggestion->difficulty.shared);
    RoundPool pool = SeasonWithForm(60, 5);
    const std::size_t full = pool.Size();
    for (std::uint32_t p = 61; p <= 90; ++p) {
        for (int r = 0; r < 2; ++r) {
            RoundStrokes strokes{};
            for (std::size_t h = 0; h < 9; ++h) {
                strokes[h] = 8 + static_cast<double>((p + h + static_cast<std::size_t>(r)) % 3);
            }
            pool.Add(strokes, std::nullopt, p);
        }
    }
    const CourseAnalysis analysis = AnalyseRounds(pars, pool);
    ASSERT_TRUE(analysis.suggestion);
    const CourseDifficulty& difficulty = analysis.suggestion->difficulty;
    ASSERT_TRUE(difficulty.shared);
    const NineChoice& nines = analysis.suggestion->nines;
    EXPECT_EQ(nines.sharedRounds, static_cast<int>(full));
    // By hand: each player's sums over the rounds that played both holes (or all 18).
    const auto byPlayer = [&](const auto& difference, const auto& counts) {
        std::vector<double> sums(90);
        std::vector<double> rounds(90);
        for (std::size_t r = 0; r < pool.Size(); ++r) {
            if (counts(r)) {
                sums[pool.Player(r) - 1] += difference(r);
                rounds[pool.Player(r) - 1] += 1;
            }
        }
        std::erase(rounds, 0.0);
        sums.resize(rounds.size());
        double total = 0;
        for (const double sum : sums) {
            total += sum;
        }
        return std::pair{total / std::accumulate(rounds.begin(), rounds.end(), 0.0),
                         RatioError(sums, rounds)};
    };
    const auto stroke = [&](std::size_t r, std::size_t h) {
        return pool.Stroke(r, static_cast<int>(h) + 1);
    };
    const auto [margin, marginError] = byPlayer(
        [&](std::size_t r) {
            double back = 0;
            for (std::size_t h = 0; h < HoleCount; ++h) {
                back += (h < 9 ? -1 : 1) * stroke(r, h);
            }
            return back;
        },
        [&](std::size_t r) { return stroke(r, 0) > 0 && stroke(r, 17) > 0; });
    EXPECT_NEAR(nines.back - nines.front, margin, 1e-12);
    EXPECT_NEAR(nines.standardError, marginError, 1e-12);
    double ownFront = 0;
    double ownBack = 0;
    for (std::size_t h = 0; h < HoleCount; ++h) {
        (h < 9 ? ownFront : ownBack) += difficulty.value[h];
    }
    EXPECT_GT(ownFront - ownBack, 1.0) << "on each hole's own rounds the front looks harder";
    for (const auto& pair : {std::pair{0U, 1U}, std::pair{2U, 15U}}) {
        const std::size_t a = pair.first;
        const std::size_t b = pair.second;
        SCOPED_TRACE(b);
        const auto [gap, error] =
            byPlayer([&](std::size_t r) { return stroke(r, a) - stroke(r, b); },
                     [&](std::size_t r) { return stroke(r, a) > 0 && stroke(r, b) > 0; });
        const HoleGap between = GapBetween(difficulty, a, b);
        EXPECT_NEAR(between.difference, gap, 1e-12);
        EXPECT_NEAR(between.standardError, error, 1e-12);
        EXPECT_EQ(difficulty.shared->rounds[a][b], static_cast<int>(b < 9 ? pool.Size() : full));
    }
    const std::vector<std::string> notes = report::SuggestionNotes(*analysis.suggestion);
    EXPECT_NE(notes.front().find("(on the " + std::to_string(full) +
                                 " rounds that played all 18 holes, the back nine's"),
              std::string::npos)
        << notes.front();
}

// A large pool, some of whose rounds played a nine only, is summed on the rounds' shared
// holes in stretches on every core: the figures are the same on one core as on eight, with
// players as the units and with rounds.
TEST(CourseAnalysis, TheRoundsThatPlayedBothGiveTheSameFiguresOnAnyNumberOfCores) {
    std::array<double, HoleCount> pars{};
    pars.fill(4);
    RoundPool pool = SeasonWithForm(2'000, 40);
    for (std::size_t r = 0; r < 20'000; ++r) {
        RoundStrokes strokes{};
        for (std::size_t h = 9 * (r % 2); h < 9 * (r % 2) + 9; ++h) {
            strokes[h] = 3 + static_cast<double>((r * 7 + h) % 4);
        }
        pool.Add(strokes, std::nullopt, static_cast<std::uint32_t>(r % 2'000 + 1));
    }
    for (const std::uint32_t players : {std::uint32_t{2'000}, std::uint32_t{0}}) {
        SCOPED_TRACE(players);
        const auto one = OnSharedRounds(pool, pars, players, 1);
        const auto eight = OnSharedRounds(pool, pars, players, 8);
        ASSERT_TRUE(one && eight);
        EXPECT_EQ(one->difference, eight->difference);
        EXPECT_EQ(one->standardError, eight->standardError);
        EXPECT_EQ(one->rounds, eight->rounds);
        EXPECT_EQ(one->rounds[0][17], 80'000);
        EXPECT_EQ(one->nines.rounds, 80'000);
        EXPECT_EQ(one->nines.standardError, eight->nines.standardError);
        EXPECT_EQ(one->nines.front, eight->nines.front);
    }
    // By hand, each player's rounds of 18 holes together: no stretch parts a player's.
    std::vector<double> margins(2'000);
    std::vector<double> counts(2'000);
    for (std::size_t r = 0; r < pool.Size(); ++r) {
        const RoundStrokes strokes = pool.Strokes(r);
        if (strokes[0] > 0 && strokes[17] > 0) {
            double margin = 0;
            for (std::size_t h = 0; h < HoleCount; ++h) {
                margin += h < 9 ? -strokes[h] : strokes[h];
            }
            margins[pool.Player(r) - 1] += margin;
            counts[pool.Player(r) - 1] += 1;
        }
    }
    EXPECT_NEAR(OnSharedRounds(pool, pars, 2'000, 8)->nines.standardError,
                RatioError(margins, counts), 1e-12);
    // And each round a unit of its own, for holes 1 and 2, which the front nines play too.
    std::vector<double> differences;
    for (std::size_t r = 0; r < pool.Size(); ++r) {
        const RoundStrokes strokes = pool.Strokes(r);
        if (strokes[0] > 0 && strokes[1] > 0) {
            differences.push_back(strokes[0] - strokes[1]);
        }
    }
    const auto byRounds = OnSharedRounds(pool, pars, 0, 8);
    EXPECT_EQ(byRounds->rounds[0][1], static_cast<int>(differences.size()));
    EXPECT_NEAR(byRounds->standardError[0][1],
                RatioError(differences, std::vector<double>(differences.size(), 1.0)), 1e-12);
}

// Figures worked by hand carry no covariance: the holes are then taken as independent, and a
// hole without an error leaves every difference with it unknown.
TEST(CourseAnalysis, WithoutTheRoundsTheHolesAreTakenAsIndependent) {
    CourseDifficulty difficulty;
    difficulty.standardError.fill(0.3);
    difficulty.standardError[2] = 0.4;
    EXPECT_DOUBLE_EQ(DifferenceError(difficulty, 0, 2), 0.5);
    EXPECT_DOUBLE_EQ(NinesMarginError(difficulty), std::sqrt(17 * 0.09 + 0.16));
    difficulty.standardError[5] = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::isinf(DifferenceError(difficulty, 5, 1)));
    EXPECT_TRUE(std::isinf(NinesMarginError(difficulty)));
}

// Where the cards give their days, the holes of one day that play alike across the players
// are taken into account too: a difference's variance gains what clustering by the day adds
// to clustering by the round, on top of the players' own.
TEST(CourseAnalysis, AddsWhatTheDaysOfTheRoundsShareToTheErrorOfADifference) {
    std::array<double, HoleCount> pars{};
    pars.fill(4);
    const RoundPool pool = SeasonWithForm(60, 5, true);
    const CourseAnalysis analysis = AnalyseRounds(pars, pool);
    ASSERT_TRUE(analysis.suggestion);
    const CourseDifficulty& difficulty = analysis.suggestion->difficulty;
    ASSERT_TRUE(difficulty.dayCovariance);
    const auto errorBy = [&](auto unitOf, std::size_t units, std::size_t a, std::size_t b) {
        std::vector<double> sums(units);
        std::vector<double> counts(units);
        for (std::size_t r = 0; r < pool.Size(); ++r) {
            sums[unitOf(r)] +=
                pool.Stroke(r, static_cast<int>(a) + 1) - pool.Stroke(r, static_cast<int>(b) + 1);
            counts[unitOf(r)] += 1;
        }
        return RatioError(sums, counts);
    };
    const auto player = [&](std::size_t r) { return std::size_t{pool.Player(r) - 1}; };
    const auto day = [&](std::size_t r) { return std::size_t(*pool.DayOf(r) - 20000); };
    const auto round = [](std::size_t r) { return r; };
    for (const auto& [a, b] : {std::pair{0U, 1U}, std::pair{2U, 3U}, std::pair{0U, 2U}}) {
        const double byPlayer = errorBy(player, 60, a, b);
        const double added =
            std::pow(errorBy(day, 12, a, b), 2) - std::pow(errorBy(round, pool.Size(), a, b), 2);
        EXPECT_NEAR(DifferenceError(difficulty, a, b),
                    std::sqrt(byPlayer * byPlayer + std::max(0.0, added)), 1e-12);
    }
    // Holes 1 and 2, one windy and one not, move apart by the day: their error grows.
    EXPECT_GT(DifferenceError(difficulty, 0, 1), 1.5 * errorBy(player, 60, 0, 1));
}

} // namespace
} // namespace holecraft
