#pragma once

#include <optional>
#include <string_view>

namespace holecraft {

/// An entry of a hole: strokes, no score, or neither. It counts when it begins with a
/// positive number, as on the sheet; empty, "-", "X", "NR", "P" or "PU" is no score.
struct HoleEntry {
    enum class Kind { Strokes, NoScore, Invalid };
    Kind kind;
    double strokes = 0;
};
HoleEntry ReadHoleEntry(std::string_view text);

/// A handicap as cards give it: a number with a point or a comma, read as the nearest
/// double (so "1.7" is the same number as 1.7 in a program); "+2.1" is a plus handicap,
/// below scratch, as is "-2.1". Empty for no handicap; nothing when it is no number at all,
/// or above 1000.
struct HandicapEntry {
    bool given = false;
    double value = 0;
};
std::optional<HandicapEntry> ReadHandicapEntry(std::string_view text);

} // namespace holecraft
