#pragma once

#include "report/WorkbookCells.h"
#include "season/CourseReport.h"

#include <string>
#include <vector>

namespace holecraft::report {

/// The charts of an analysis on its sheet from `row` on, drawn by the spreadsheet program
/// from the sheet's cells: each hole's difficulty with its standard error as error bars, and
/// where there are resamples the range of indexes they give each hole. The columns whose
/// cells the error bars are set from once the workbook is written are added to `bars`: the
/// k-th for the series written with fixed bars of size k. Returns the last row the charts
/// cover.
lxw_row_t WriteCharts(Book& book, lxw_worksheet* sheet, lxw_row_t row,
                      const std::vector<HoleColumn>& columns, const CourseReport& report,
                      std::vector<std::string>& bars);

} // namespace holecraft::report
