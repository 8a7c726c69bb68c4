#pragma once

#include "CourseAnalysis.h"
#include "HandicapGroups.h"
#include "IndexStability.h"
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

/// Where rounds came from: a course file or a scorecard export, by the name it was given.
struct RoundSource {
    enum class Kind { CourseFile, Scorecards };
    std::string name;
    Kind kind = Kind::CourseFile;
    int rounds = 0;       // rounds with a counted stroke, which the analysis takes
    int withoutScore = 0; // cards without one, which it leaves out
};

/// Everything the analysis of a course prints: what its rounds say, and where they came from.
struct CourseReport {
    std::vector<RoundSource> sources;
    CourseAnalysis analysis;
    std::optional<CurrentCard> current{};      // with --current
    std::optional<IndexStability> stability{}; // from resampling the rounds
    std::optional<GroupComparison> groups{};   // where cards carry handicaps
};

/// A course file as LOAD and CALC leave it: the name it was given by and the sheet.
struct RatedCourse {
    std::string file;
    ScoreSheet sheet;
    std::optional<CourseReport> report{}; // with --report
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

/// The analysis of pooled rounds alone, there being no sheet: in a table, as CSV rows under
/// the sheet's heading, or as a JSON object whose "analysis" holds it.
void WritePooledAnalysis(OutputFormat format, std::ostream& out, const CourseReport& report);

} // namespace holecraft
