#pragma once

#include "RatedCourse.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <vector>

namespace holecraft {

/// The analysis after a course's table, laid out for a committee meeting: where the figures
/// come from, a line per hole (difficulty and its standard error, its rank, side and
/// suggested index, and the index in use with --current), the score mix, the card in one
/// line, the decisions the rounds cannot settle, and the notes.
void WriteAnalysis(std::ostream& out, const RatedCourse& course);

/// The same figures as rows a spreadsheet gains, one per figure across the holes, then the
/// texts a row each; unknown figures are empty.
std::vector<std::vector<std::string>> AnalysisRows(const RatedCourse& course);

/// Every figure as a number (null where unknown) and every text.
nlohmann::ordered_json AnalysisJson(const RatedCourse& course);

/// What the figures rest on, in a sentence or two.
std::string BasisNote(const RatedCourse& course);

/// All notes in order: the suggestion's, or why there is none.
std::vector<std::string> AnalysisNotes(const CourseAnalysis& analysis);

} // namespace holecraft
