#pragma once

#include "report/CourseOutput.h"
#include "result/Result.h"
#include "season/CourseReport.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace holecraft::report {

/// An analysis as the workbook gives it a sheet: the name wanted for its sheet, what it is
/// of in words for the summary, and the analysis.
struct WorkbookPart {
    std::string sheet;
    std::string about;
    const CourseReport* report;
    std::string note{}; // a word on the figures, first in its part of the summary
};

/// Why no workbook could be written: the system's or the workbook library's words.
struct WorkbookProblem {
    std::string reason;
};

/// The analyses as a workbook (Office Open XML, .xlsx). A first sheet "Summary" gives each
/// analysis's basis, the verdict on the card in use and its cards, a row of 18 indexes
/// each under the hole numbers. Each analysis then has a sheet of its own: the figures of
/// the holes as the tidy table has them, stored as numbers (two decimals, percentages and
/// whole numbers as the report shows them; empty where the rounds give no figure), under a
/// frozen heading row; the decisions left open, the verdict and the notes as text rows below;
/// and charts the spreadsheet draws itself: each hole's difficulty with its standard error
/// as error bars, and with resamples each hole's suggested index with the range the
/// resamples give it. Every text is written as text, never as a formula.
Result<std::string, WorkbookProblem> WorkbookBytes(const std::vector<WorkbookPart>& parts);

/// The workbook of one course's analysis, its sheet named after the course by the last part
/// of the name it was saved or loaded by (all of it in the summary), or "Analysis" on a
/// course not yet saved; with a note where one is given.
Result<std::string, WorkbookProblem>
CourseWorkbook(const std::string& course, const CourseReport& report, const std::string& note = {});

/// The output of --format xlsx: the workbook of the rated courses, a sheet each named after
/// its course, or of pooled analyses, written whole once all are given. Its Problem says
/// why none was written.
std::unique_ptr<CourseOutput> MakeWorkbookOutput(std::ostream& out);

/// The parts of pooled analyses: one named after its course, tee and gender, or "Analysis"
/// where the rounds are all one group that names nothing.
std::vector<WorkbookPart> PooledParts(const std::vector<CourseReport>& reports);

} // namespace holecraft::report
