#pragma once

#include "calc/Calculate.h"
#include "coursefile/CourseError.h"
#include "sheet/ScoreSheet.h"

#include <string>
#include <string_view>
#include <variant>

namespace holecraft {

/// Why a course file gives no rated sheet: it could not be loaded, or CALC stopped at an
/// entry.
using RatingRefusal = std::variant<CourseError, CalcStop>;

/// The sheet of a course file's bytes as LOAD and CALC leave it in the window: loaded, its
/// course line naming the file, and calculated. Every command that rates a course file
/// reads it this way.
Result<ScoreSheet, RatingRefusal> RateCourseBytes(std::string_view bytes, const std::string& name);

} // namespace holecraft
