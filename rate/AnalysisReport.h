#pragma once

#include "CourseAnalysis.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <vector>

namespace holecraft {

/// The analysis after a course's table: a line per hole with its figures and suggested
/// index, then the notes.
void WriteAnalysis(std::ostream& out, const CourseAnalysis& analysis);

/// The rows a spreadsheet gains: rounds counted, standard deviation and suggested index.
std::vector<std::vector<std::string>> AnalysisRows(const CourseAnalysis& analysis);

/// Every figure and note, as numbers and texts.
nlohmann::ordered_json AnalysisJson(const CourseAnalysis& analysis);

/// All notes in order: the suggestion's, or why there is none, and the holes too close to
/// separate.
std::vector<std::string> AnalysisNotes(const CourseAnalysis& analysis);

} // namespace holecraft
