#pragma once

#include "CourseAnalysis.h"
#include "ScoreSheet.h"

#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace holecraft {

/// The stroke index of holes 1 to 18 on the card today (--current).
using CurrentCard = std::array<int, HoleCount>;

/// A course file as LOAD and CALC leave it: the name it was given by and the sheet.
struct RatedCourse {
    std::string file;
    ScoreSheet sheet;
    std::optional<CourseAnalysis> analysis{}; // with --report
    std::optional<CurrentCard> current{};     // with --current
};

/// The sheet laid out as the window shows it: a heading row, then HC, Rank, Par, one row per
/// round that has any entry, Average and Par Diff; each row a label, 18 holes and the Score
/// column.
std::vector<std::vector<std::string>> SheetRows(const ScoreSheet& sheet);

/// The output formats of holecraft-rate. Each course is printed as soon as it is given, so
/// that the program needs no more memory for ten thousand files than for one.
class CourseOutput {
public:
    virtual ~CourseOutput() = default;
    /// Prints the course.
    virtual void Add(const RatedCourse& course) = 0;
    /// Ends the output, after the last course.
    virtual void Finish() {}
};

enum class OutputFormat { Table, Csv, Json };

/// The output of a format. With several files given, CSV gains a first column naming the
/// file of each row, and JSON is an array of courses, whether or not every file is rated.
std::unique_ptr<CourseOutput> MakeOutput(OutputFormat format, std::ostream& out, bool severalFiles);

} // namespace holecraft
