#include "analysis/CardVerdict.h"

#include <gtest/gtest.h>

#include <cmath>

namespace holecraft {
namespace {

const CardIndexes Suggested{9, 3, 15, 13, 1, 7, 5, 11, 17, 14, 10, 4, 18, 2, 12, 8, 16, 6};

StrokeIndexSuggestion SuggestionOf(const CardIndexes& card) {
    StrokeIndexSuggestion suggestion;
    suggestion.index = card;
    return suggestion;
}

// The resamples give each hole its suggested index, give or take two.
IndexStability Around(const CardIndexes& card) {
    IndexStability stability;
    stability.withSuggestion = 100;
    for (std::size_t h = 0; h < HoleCount; ++h) {
        stability.holes[h].low = card[h] - 2;
        stability.holes[h].high = card[h] + 2;
    }
    return stability;
}

TEST(CardVerdict, SaysWhichChangesTheRoundsCallFor) {
    // Holes 1 and 6 swap 9 and 7, within what the resamples give them; holes 4 and 9 swap 13
    // and 17, outside it.
    CardIndexes current = Suggested;
    std::swap(current[0], current[5]);
    std::swap(current[3], current[8]);
    const IndexStability stability = Around(Suggested);
    const CardVerdict verdict = JudgeCardInUse(current, SuggestionOf(Suggested), &stability);
    ASSERT_EQ(verdict.changes.size(), 4U);
    EXPECT_EQ(verdict.changes[0].hole, 1);
    EXPECT_EQ(verdict.changes[0].supported, false);
    EXPECT_EQ(verdict.changes[2].hole, 6);
    EXPECT_EQ(verdict.changes[1].hole, 4);
    EXPECT_EQ(verdict.changes[1].supported, true);
    EXPECT_FALSE(verdict.keepCard);
    EXPECT_TRUE(verdict.ninesKept);

    CardIndexes close = Suggested;
    std::swap(close[0], close[5]);
    EXPECT_TRUE(JudgeCardInUse(close, SuggestionOf(Suggested), &stability).keepCard);
    // Without resampling nothing is judged, and no advice given.
    const CardVerdict unjudged = JudgeCardInUse(close, SuggestionOf(Suggested), nullptr);
    EXPECT_FALSE(unjudged.keepCard);
    EXPECT_EQ(unjudged.changes.front().supported, std::nullopt);
}

TEST(CardVerdict, FindsACardThatBreaksTheTriadsOrTheNines) {
    const CardIndexes oneToEighteen{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    const CardVerdict verdict = JudgeCardInUse(oneToEighteen, SuggestionOf(Suggested), nullptr);
    EXPECT_FALSE(verdict.ninesKept);
    EXPECT_FALSE(verdict.triadsKept);
    const CardVerdict own = JudgeCardInUse(Suggested, SuggestionOf(Suggested), nullptr);
    EXPECT_TRUE(own.ninesKept);
    EXPECT_TRUE(own.triadsKept);
    EXPECT_TRUE(own.changes.empty());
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
