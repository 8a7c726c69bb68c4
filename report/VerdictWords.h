#pragma once

#include "report/CourseReport.h"
#include "report/ReportText.h"

#include <string>
#include <vector>

namespace holecraft::report {

/// The decisions the rounds cannot settle, each with about how many rounds would.
std::vector<std::string> UnsettledWithRounds(const CourseAnalysis& analysis);

/// What the rounds and the rules say of the card in use (--current): the rules it bends,
/// whether the rounds call for each change, and the advice to keep it when they call for
/// none. Empty without a card in use or a suggestion.
std::vector<std::string> CardInUseLines(const CourseReport& report);

/// The same as figures, or null.
Json CardInUseJson(const CourseReport& report);
Json RoundsToSettleJson(const CourseAnalysis& analysis);

/// The nine-hole card of the suggestion, or nothing without one.
std::optional<CardIndexes> SuggestedNineHoleCard(const CourseAnalysis& analysis);

} // namespace holecraft::report
