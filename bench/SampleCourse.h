#pragma once

#include "sheet/ScoreSheet.h"

namespace holecraft {

/// A course with the 18 pars and the given number of complete rounds of realistic strokes
/// (par and a few over, now and then a birdie), the same every time.
ScoreSheet SampleCourse(int rounds);

} // namespace holecraft
