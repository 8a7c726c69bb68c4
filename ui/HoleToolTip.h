#pragma once

#include "analysis/CourseAnalysis.h"

#include <QString>

namespace holecraft {

/// What hovering over a hole's average, par difference or rank tells after CALC: how many
/// rounds count, how the strokes spread and fall against par, and the suggested stroke
/// index (or why there is none).
QString HoleToolTip(const CourseAnalysis& analysis, int hole);

} // namespace holecraft
