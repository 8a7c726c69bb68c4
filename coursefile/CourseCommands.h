#pragma once

#include "CoursePrompt.h"
#include "ScoreSheet.h"

namespace holecraft {

/// SAVE: asks for a name (offering the current course's), writes the pars and strokes to the
/// file of that name and, once it is safely written, shows the name in the course line.
void SaveCourse(ScoreSheet& sheet, CoursePrompt& prompt);

/// LOAD: asks for a name, reads that course file into the pars and strokes and shows the name
/// in the course line. A file that cannot be read whole changes nothing.
void LoadCourse(ScoreSheet& sheet, CoursePrompt& prompt);

} // namespace holecraft
