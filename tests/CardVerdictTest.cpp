#include "analysis/CardVerdict.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace holecraft {
namespace {

const CardIndexes Suggested{9, 3, 15, 13, 1, 7, 5, 11, 17, 14, 10, 4, 18, 2, 12, 8, 16, 6};

StrokeIndexSuggestion SuggestionOf(const CardIndexes& card) {
    StrokeIndexSuggestion suggestion;
    suggestion.index = card;
    return suggestion;
}

// Holes well apart, every one on 100 rounds with a standard error of `error`.
CourseDifficulty Spread(double error) {
    CourseDifficulty difficulty;
    difficulty.value = {0.5,  0.9, 0.3,  1.1, 1.5,  0.7,  0.2,  1.3,  0.4,
                        0.55, 1.0, 0.35, 1.2, 1.45, 0.65, 0.25, 0.85, 0.45};
    difficulty.standardError.fill(error);
    difficulty.rounds.fill(100);
    return difficulty;
}

// The two holes of one triad with its lowest and its highest index.
std::pair<std::size_t, std::size_t> OuterOfTriad(const CardIndexes& card, int first) {
    std::size_t low = first - 1;
    std::size_t high = first - 1;
    for (std::size_t h = first - 1; h < static_cast<std::size_t>(first + 2); ++h) {
        low = card[h] < card[low] ? h : low;
        high = card[h] > card[high] ? h : high;
    }
    return {low, high};
}

TEST(CardVerdict, KeepsTheSuggestedCardAndCallsForAChangeOnlyBeyondTheThreshold) {
    const StrokeIndexSuggestion sure = SuggestStrokeIndex(Spread(0.02));
    const CardVerdict own = JudgeCardInUse(sure.index, sure);
    EXPECT_EQ(own.advice, CardAdvice::Keep);
    EXPECT_TRUE(own.against.empty());
    EXPECT_TRUE(own.changes.empty());
    EXPECT_GT(own.comparisons, 20);

    // The last triad's hardest and easiest holes exchanged: 0.2 against 0.85 on hole 17's
    // triad is many standard errors of 0.028, and the change covers exactly those holes.
    CardIndexes swapped = sure.index;
    const auto [harder, easier] = OuterOfTriad(swapped, 16);
    std::swap(swapped[harder], swapped[easier]);
    const CardVerdict wrong = JudgeCardInUse(swapped, sure);
    EXPECT_EQ(wrong.advice, CardAdvice::Change);
    ASSERT_FALSE(wrong.against.empty());
    EXPECT_EQ(wrong.against.front().lower, static_cast<int>(easier + 1));
    EXPECT_EQ(wrong.against.front().higher, static_cast<int>(harder + 1));
    EXPECT_GT(wrong.against.front().standardErrors, wrong.threshold);
    EXPECT_TRUE(wrong.RoundsCallForChange());
    EXPECT_FALSE(wrong.RulesCallForChange());
    EXPECT_EQ(wrong.changes.size(), 2U);

    // With a spread ten times as wide the same card stands: the rounds cannot tell.
    const StrokeIndexSuggestion unsure = SuggestStrokeIndex(Spread(0.3));
    CardIndexes alsoSwapped = unsure.index;
    const auto [h, e] = OuterOfTriad(alsoSwapped, 16);
    std::swap(alsoSwapped[h], alsoSwapped[e]);
    const CardVerdict stands = JudgeCardInUse(alsoSwapped, unsure);
    EXPECT_EQ(stands.advice, CardAdvice::Keep);
    EXPECT_EQ(stands.changes.size(), 2U);
}

// The back nine's middle triad has none of the six hardest holes, so its lowest index moves
// to hole 16, at the start of the third triad; hole 18 of that triad plays harder, but would
// bend the rule on the lowest index. The rules set that order, not the rounds, however sure
// they are.
TEST(CardVerdict, LeavesAnOrderTheRulesSetOutOfTheComparisons) {
    CourseDifficulty difficulty = Spread(0.001);
    difficulty.value = {1.28, 1.34, 1.10, 1.07, 0.16, 0.78, 1.34, 1.18, 1.29,
                        0.88, 0.24, 1.11, 0.95, 1.01, 0.03, 1.46, 0.17, 1.49};
    const StrokeIndexSuggestion suggestion = SuggestStrokeIndex(difficulty);
    ASSERT_EQ(suggestion.index[15], 2);
    ASSERT_GT(suggestion.index[17], 2);
    const CardVerdict verdict = JudgeCardInUse(suggestion.index, suggestion);
    EXPECT_EQ(verdict.advice, CardAdvice::Keep);
    EXPECT_TRUE(verdict.against.empty());
}

TEST(CardVerdict, WeighsTheNinesAgainstTheMarginASwitchNeeds) {
    // The front nine plays harder by 0.95 strokes; a card with the odd indexes on the back
    // stands 1.45 strokes short of the 0.5 the back would need.
    const StrokeIndexSuggestion suggestion = SuggestStrokeIndex(Spread(0.02));
    CardIndexes oddBack = suggestion.index;
    for (int& index : oddBack) {
        index += index % 2 == 1 ? 1 : -1;
    }
    const CardVerdict verdict = JudgeCardInUse(oddBack, suggestion);
    ASSERT_TRUE(verdict.nines);
    EXPECT_FALSE(verdict.nines->oddToFront);
    EXPECT_TRUE(verdict.ninesAgainst);
    EXPECT_EQ(verdict.advice, CardAdvice::Change);

    const CardIndexes oneToEighteen{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    const CardVerdict broken = JudgeCardInUse(oneToEighteen, suggestion);
    EXPECT_FALSE(broken.ninesKept);
    EXPECT_FALSE(broken.triadsKept);
    EXPECT_FALSE(broken.nines);
    EXPECT_TRUE(broken.RulesCallForChange());
    EXPECT_EQ(broken.advice, CardAdvice::Change);
}

TEST(CardVerdict, FindsTooFewRoundsOrPlayersToJudge) {
    CourseDifficulty fewOnAHole = Spread(0.02);
    fewOnAHole.rounds[2] = MinimumRounds - 1;
    const StrokeIndexSuggestion few = SuggestStrokeIndex(fewOnAHole);
    CardIndexes swapped = few.index;
    std::swap(swapped[0], swapped[2]);
    const CardVerdict verdict = JudgeCardInUse(swapped, few);
    EXPECT_EQ(verdict.advice, CardAdvice::TooFew);
    EXPECT_EQ(verdict.fewRounds, std::vector<int>{3});

    CourseDifficulty fewPlayers = Spread(0.02);
    fewPlayers.fewPlayers = 4;
    const StrokeIndexSuggestion byFew = SuggestStrokeIndex(fewPlayers);
    EXPECT_EQ(JudgeCardInUse(byFew.index, byFew).advice, CardAdvice::TooFew);
}

TEST(CardVerdict, SetsItsThresholdForAllItsComparisons) {
    // The normal deviates of 1% and of 1% shared by 50.
    EXPECT_NEAR(VerdictThreshold(1), 2.3263, 1e-4);
    EXPECT_NEAR(VerdictThreshold(50), 3.5401, 1e-4);
    EXPECT_LT(VerdictThreshold(10), VerdictThreshold(11));
}

// Holes 0.1 apart with a combined standard error of 0.2 on 100 rounds need four times the
// rounds; equal holes need any number.
TEST(CardVerdict, EstimatesTheRoundsThatWouldSettleADecision) {
    StrokeIndexSuggestion suggestion = SuggestionOf(Suggested);
    suggestion.difficulty.value.fill(0.5);
    suggestion.difficulty.value[4] = 0.6; // hole 5, index 1
    suggestion.difficulty.standardError.fill(0.2 / std::sqrt(2.0));
    suggestion.nines.settled = true;
    suggestion.steps = {{AllocationStep::Kind::Pick, 1, 5, 6, false},
                        {AllocationStep::Kind::Pick, 9, 1, 8, false},
                        {AllocationStep::Kind::Pick, 3, 2, 7, true}};
    const std::vector<RoundsToSettle> estimates = RoundsToSettleEach(suggestion, 100);
    ASSERT_EQ(estimates.size(), 2U);
    EXPECT_EQ(estimates[0].index, 1);
    EXPECT_EQ(estimates[0].rounds, 400);
    EXPECT_EQ(estimates[1].rounds, std::nullopt);
    EXPECT_TRUE(estimates[1].alike);

    // Of 40 rounds today, hole 6 counted on 18: it needs 45 in all to have 20, however close
    // the spread would settle it.
    suggestion.difficulty.rounds.fill(40);
    suggestion.difficulty.rounds[5] = 18;
    suggestion.difficulty.value[4] = 2.5;
    const std::vector<RoundsToSettle> fewOnAHole = RoundsToSettleEach(suggestion, 40);
    EXPECT_EQ(fewOnAHole.at(0).rounds, 45);
}

TEST(CardVerdict, GivesANineHoleCardInTheOrderOfTheEighteen) {
    EXPECT_EQ(NineHoleCard(Suggested),
              (CardIndexes{5, 2, 8, 7, 1, 4, 3, 6, 9, 7, 5, 2, 9, 1, 6, 4, 8, 3}));
}

} // namespace
} // namespace holecraft
