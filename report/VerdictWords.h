#pragma once

#include "report/ReportText.h"
#include "season/CourseReport.h"

#include <optional>
#include <string>
#include <vector>

namespace holecraft::report {

/// The decisions the rounds cannot settle, each with about how many rounds would.
std::vector<std::string> UnsettledWithRounds(const CourseAnalysis& analysis);

/// What the rounds and the rules say of the card in use (--current): the rules it bends,
/// whether the rounds call for each change, and the advice to keep it when they call for
/// none. Empty without a card in use or a suggestion.
std::vector<std::string> CardInUseLines(const CourseReport& report);

/// The one answer on the card in use, which every report puts first; none without the card.
std::optional<std::string> CardInUseAnswer(const CourseReport& report);

/// The same as figures, or null.
Json CardInUseJson(const CourseReport& report);
Json RoundsToSettleJson(const CourseAnalysis& analysis);

/// The nine-hole card of the suggestion, or nothing without one.
std::optional<CardIndexes> SuggestedNineHoleCard(const CourseAnalysis& analysis);

/// Whether counting holes without a score as net double bogey moved a decision of the
/// suggested card: the holes whose index it changed, or that it changed none; empty where
/// nothing was filled.
std::string FillingNote(const CourseReport& report);

/// Whether the suggested card would differ with the pick-ups counted as par + 2 left out;
/// empty where none counted so.
std::string PickUpNote(const CourseReport& report);

/// Whether the rounds weighted to the reference mix of handicaps would move a decision of
/// the suggested card: the holes it would give other indexes, or that it would give none;
/// empty where the rounds give no such figure.
std::string MixNote(const CourseReport& report);

/// The card for stroke play (Stableford, par and bogey), which some clubs keep beside the
/// match-play card: the plain order of difficulty, index 1 to the hardest hole, without the
/// triads and the nines; nothing while a hole has no rank.
std::optional<CardIndexes> StrokePlayCard(const CourseAnalysis& analysis);

} // namespace holecraft::report
