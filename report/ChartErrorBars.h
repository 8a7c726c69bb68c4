#pragma once

#include "analysis/CourseAnalysis.h"
#include "result/Result.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace holecraft::report {

/// Error bars of a chart's series that differ from hole to hole: the same cells of a column
/// of the series' own sheet above and below each point, or a value of each hole above and
/// another below.
struct CustomErrorBars {
    std::optional<std::string> column; // such as "G", over the rows of the holes
    std::array<std::optional<double>, HoleCount> plus{};
    std::array<std::optional<double>, HoleCount> minus{};
};

/// Why the error bars could not be set: the archive library's words.
struct ErrorBarsProblem {
    std::string reason;
};

/// Gives the charts of the workbook at `path` their error bars. The workbook writer gives a
/// series only error bars of one size for every point, so each such series is written with
/// fixed error bars of size k first, and they become the k-th of `bars` here, from 1.
Result<void, ErrorBarsProblem> SetCustomErrorBars(const std::string& path,
                                                  const std::vector<CustomErrorBars>& bars);

/// The same on the text of one chart part.
std::string WithCustomErrorBars(const std::string& chart, const std::vector<CustomErrorBars>& bars);

} // namespace holecraft::report
