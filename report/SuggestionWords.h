#pragma once

#include "analysis/CourseAnalysis.h"
#include "analysis/StrokeIndex.h"
#include "rounds/EntryChecks.h"
#include "rounds/RoundSource.h"

#include <string>
#include <vector>

namespace holecraft::report {

/// The words of a suggested stroke index, the same in every report and in the window.

/// The notes on the allocation: the choice of nines first, then each move and tie of index
/// 1 and 2 and every rule bent.
std::vector<std::string> SuggestionNotes(const StrokeIndexSuggestion& suggestion);

/// The name of the card nearest the triad method's own, as the report lists it.
std::string NearestCardName();

/// One place where a card bends a rule: "Holes 9 and 10 have indexes 3 and 4, next to each
/// other: the guidance keeps indexes 1 to 6 apart".
std::string BendText(const CardIndexes& card, const RuleBend& bend);

/// Where the card bends a rule of its set, and why; how it differs from the triad method's own
/// card when that one bent more.
std::vector<std::string> RuleNotes(const StrokeIndexSuggestion& suggestion);

/// The decisions the rounds cannot settle: the choice of nines, when it is not clear, then
/// each step whose holes lie within a standard error of each other.
std::vector<std::string> UnsettledDecisions(const StrokeIndexSuggestion& suggestion);

/// One step that is not settled: "Index 3 went to hole 7 over hole 2 (0.41 vs 0.38, ...)."
std::string UnsettledStep(const StrokeIndexSuggestion& suggestion, const AllocationStep& step);

/// An entry to check: "Round 3, hole 7 holds "r", which does not count as a score: check
/// it."
std::string EntryToCheckNote(const EntryToCheck& entry);

/// The entries of a pooled file worth a second look, the first few named; empty for none.
std::string PooledEntriesNote(const RoundSource& source);

/// Why no stroke index is suggested: "No stroke index is suggested: hole 3 has no counted
/// round."
std::string MissingDataNote(const CourseAnalysis& analysis);

} // namespace holecraft::report
