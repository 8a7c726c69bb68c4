#pragma once

#include "CourseAnalysis.h"
#include "ScoreSheet.h"

#include <optional>

#include <ostream>
#include <string>
#include <vector>

namespace holecraft {

/// A course file as LOAD and CALC leave it: the name it was given by and the sheet.
struct RatedCourse {
    std::string file;
    ScoreSheet sheet;
    std::optional<CourseAnalysis> analysis{}; // with --report
};

/// The sheet laid out as the window shows it: a heading row, then HC, Rank, Par, one row per
/// round that has any entry, Average and Par Diff; each row a label, 18 holes and the Score
/// column.
std::vector<std::vector<std::string>> SheetRows(const ScoreSheet& sheet);

/// Output formats of holecraft-rate. With several files given, CSV gains a first column
/// naming the file of each row, and JSON is an array of courses.
void WriteTable(std::ostream& out, const std::vector<RatedCourse>& courses);
void WriteCsv(std::ostream& out, const std::vector<RatedCourse>& courses, bool severalFiles);
void WriteJson(std::ostream& out, const std::vector<RatedCourse>& courses, bool severalFiles);

} // namespace holecraft
