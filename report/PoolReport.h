#pragma once

#include "report/ReportText.h"
#include "season/CourseReport.h"

#include <ostream>
#include <string>
#include <vector>

namespace holecraft::report {

/// The parts of the analysis that only many rounds give: how each index holds over the
/// resamples, and the handicap groups.

/// A hole's share of the resamples that keep its index ("93%"), and the range of the
/// indexes they give it ("3-7"); "-" without resampling.
std::string HoldsText(const CourseReport& report, int hole);
std::string RangeText(const CourseReport& report, int hole);

/// What the Holds and Range columns mean, for the paragraph below the hole table.
std::string StabilityExplanation(const IndexStability& stability);

/// The handicap groups as a table, when the cards carry handicaps.
std::optional<ReportTable> GroupTable(const CourseReport& report);

/// The section on the handicap groups, when the cards carry handicaps.
void WriteGroups(std::ostream& out, const CourseReport& report);

/// Notes on the resampling, the groups and the sources.
std::vector<std::string> PoolNotes(const CourseReport& report);

/// Rows for a spreadsheet.
void AddPoolRows(std::vector<Row>& rows, const CourseReport& report);

/// JSON: a hole's stability, the resampling, the groups and the sources.
Json HoleStabilityJson(const CourseReport& report, int hole);
Json ResamplingJson(const CourseReport& report);
Json GroupsJson(const CourseReport& report);
Json SourcesJson(const CourseReport& report);

} // namespace holecraft::report
