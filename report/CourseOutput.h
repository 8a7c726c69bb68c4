#pragma once

#include "season/CourseReport.h"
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

/// The writer of one output format, for course files and for pooled rounds alike. Each
/// course is printed as soon as it is given, so that the program needs no more memory for
/// ten thousand files than for one.
class CourseOutput {
public:
    virtual ~CourseOutput() = default;
    /// Prints the course.
    virtual void Add(const RatedCourse& course) = 0;
    /// Ends the output, after the last course.
    virtual void Finish() {}
    /// Prints the analyses of pooled rounds, there being no sheet, all at once: they are
    /// written instead of courses, never beside them.
    virtual void AddPooled(const std::vector<CourseReport>& reports) = 0;
    /// Why the output could not be written, in words; empty when it was. Only a workbook,
    /// which is written whole at the end, can fail so.
    virtual std::string Problem() const { return {}; }
};

/// Whether pooled analyses are one group that names nothing, which is written as a pool
/// always was.
bool OnlyUnnamedGroup(const std::vector<CourseReport>& reports);

/// The version of the JSON of pooled rounds, its first key: raised whenever a key changes its
/// meaning or goes, so that a script can tell which it reads. 2: "analyses" always, where 1
/// gave "analysis" alone where the cards named no course, tee or gender.
inline constexpr int PooledJsonVersion = 2;

/// Tidy is CSV of the analysis alone, a row a hole and a column a figure.
enum class OutputFormat { Table, Csv, Tidy, Json, Html, Xlsx };

/// How CSV is written: commas and decimal points, or semicolons and decimal commas as
/// spreadsheets read CSV in languages that write a decimal comma.
struct CsvStyle {
    bool decimalComma = false;
};

/// The output of a format. `tableWidth`: the table's rows, where wider than this, go in
/// parts of as many holes as fit, each part under the row labels again; 0 for no limit. With
/// several files given, CSV gains a first column naming the file of each row (the tidy table:
/// numbering it, from 1 in the order given), and JSON is an array of courses, whether or not every
/// file is rated.
std::unique_ptr<CourseOutput> MakeOutput(OutputFormat format, std::ostream& out, bool severalFiles,
                                         CsvStyle style = {}, std::size_t tableWidth = 0);

/// The analysis of pooled rounds alone, there being no sheet: in a table, as CSV rows under
/// the sheet's heading, or in JSON. Rounds of several courses, tees or genders get an
/// analysis each: sections of the table, each under a row naming its group in CSV (in the
/// tidy table, a first column numbering it); JSON is always an object of the format's version
/// whose "analyses" holds them in turn.
/// Gives why the output could not be written, empty when it was (see CourseOutput::Problem).
std::string WritePooledAnalyses(OutputFormat format, std::ostream& out,
                                const std::vector<CourseReport>& reports, CsvStyle style = {});

} // namespace holecraft
