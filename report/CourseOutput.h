#pragma once

#include "report/CourseReport.h"
#include "sheet/ScoreSheet.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace holecraft {

/// A course file as LOAD and CALC leave it: the name it was given by and the sheet.
struct RatedCourse {
    std::string file;
    ScoreSheet sheet;
    std::optional<CourseReport> report{}; // with --report
};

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

enum class OutputFormat { Table, Csv, Json, Html };

/// The output of a format. With several files given, CSV gains a first column naming the
/// file of each row, and JSON is an array of courses, whether or not every file is rated.
std::unique_ptr<CourseOutput> MakeOutput(OutputFormat format, std::ostream& out, bool severalFiles);

/// The analysis of pooled rounds alone, there being no sheet: in a table, as CSV rows under
/// the sheet's heading, or as a JSON object whose "analysis" holds it. Rounds of several
/// courses, tees or genders get an analysis each: sections of the table, each under a row
/// naming its group in CSV, and in JSON an object whose "analyses" holds them in turn.
void WritePooledAnalyses(OutputFormat format, std::ostream& out,
                         const std::vector<CourseReport>& reports);

} // namespace holecraft
