#pragma once

#include "coursefile/CourseError.h"
#include "coursefile/CoursePrompt.h"
#include "sheet/ScoreSheet.h"

namespace holecraft {

/// How SAVE or LOAD ended where it did not fail: the file was written or read, or the user
/// cancelled.
enum class CourseCommandEnd { Done, Cancelled };

/// What SAVE or LOAD came to: how it ended, or why it failed.
using CourseCommandOutcome = Result<CourseCommandEnd, CourseError>;

/// SAVE: asks for a name (offering the current course's), writes the pars and strokes to the
/// file of that name and, once it is safely written, shows the name in the course line. A
/// name of blanks only is no name. A name other than the one offered whose file is there
/// already is replaced only when the user confirms it; when not, the name is asked again,
/// with that name offered.
CourseCommandOutcome SaveCourse(ScoreSheet& sheet, CoursePrompt& prompt);

/// LOAD: asks for a name, reads that course file into the pars and strokes and shows the name
/// in the course line. A file that cannot be read whole changes nothing, and its error is
/// returned.
CourseCommandOutcome LoadCourse(ScoreSheet& sheet, CoursePrompt& prompt);

} // namespace holecraft
