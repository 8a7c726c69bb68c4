#pragma once

#include "result/Result.h"

#include <string>
#include <vector>

namespace holecraft::report {

/// Why the error bars could not be set: the archive library's words.
struct ErrorBarsProblem {
    std::string reason;
};

/// Gives the charts of the workbook at `path` error bars that differ from hole to hole, from
/// the cells of a column of each series' own sheet, over the rows of the holes, above and
/// below each point. The workbook writer gives a series only error bars of one size for
/// every point, so each such series is written with fixed error bars of size k first, and
/// they become those of the k-th of `columns` here ("G"), from 1.
Result<void, ErrorBarsProblem> SetErrorBarsFromCells(const std::string& path,
                                                     const std::vector<std::string>& columns);

/// The same on the text of one chart part.
std::string WithErrorBarsFromCells(const std::string& chart,
                                   const std::vector<std::string>& columns);

} // namespace holecraft::report
