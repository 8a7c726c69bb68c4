#pragma once

#include "coursefile/CourseError.h"
#include "coursefile/CoursePrompt.h"
#include "sheet/ScoreSheet.h"

#include <optional>

namespace holecraft {

/// SAVE: asks for a name (offering the current course's), writes the pars and strokes to the
/// file of that name and, once it is safely written, shows the name in the course line. A
/// name other than the one offered whose file is there already is replaced only when the
/// user confirms it.
/// Returns why the course could not be saved; nothing when it was, or when the user
/// cancelled.
[[nodiscard]] std::optional<CourseError> SaveCourse(ScoreSheet& sheet, CoursePrompt& prompt);

/// LOAD: asks for a name, reads that course file into the pars and strokes and shows the name
/// in the course line. A file that cannot be read whole changes nothing, and is returned as
/// the error; nothing when the course was loaded, or when the user cancelled.
[[nodiscard]] std::optional<CourseError> LoadCourse(ScoreSheet& sheet, CoursePrompt& prompt);

} // namespace holecraft
