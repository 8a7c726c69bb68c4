#pragma once

#include <string>

namespace holecraft {

/// Where rounds came from: a course file or a scorecard export, by the name it was given.
struct RoundSource {
    enum class Kind { CourseFile, Scorecards };
    std::string name;
    Kind kind = Kind::CourseFile;
    int rounds = 0;       // rounds with a counted stroke, which the analysis takes
    int withoutScore = 0; // cards without one, which it leaves out
};

} // namespace holecraft
