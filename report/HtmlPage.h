#pragma once

#include "report/CourseOutput.h"
#include "season/CourseReport.h"

#include <ostream>
#include <vector>

namespace holecraft {

/// The report as a page to look at and print: one self-contained HTML5 file, its style and
/// its charts inline, no script and nothing fetched from elsewhere, laid out for A4.

/// A page of the analyses of pooled rounds, one section a course, tee and gender.
void WriteAnalysisPage(std::ostream& out, const std::vector<CourseReport>& reports);

/// The output of --format html for course files: a section a file with its sheet as a
/// table, and the analysis with --report.
std::unique_ptr<CourseOutput> MakeHtmlOutput(std::ostream& out);

} // namespace holecraft
