#pragma once

#include <optional>
#include <string_view>

namespace holecraft {

/// An entry of a hole: strokes, no score, or neither. It counts when it begins with a
/// positive number, as on the sheet; empty or "-" is a hole not played, and "X", "NR", "P"
/// or "PU" a hole picked up: a poor score, not a missing one.
struct HoleEntry {
    enum class Kind { Strokes, NoScore, PickUp, Invalid };
    Kind kind;
    double strokes = 0;
};
HoleEntry ReadOtherHoleEntry(std::string_view text);
inline HoleEntry ReadHoleEntry(std::string_view text) {
    // Strokes as cards give them, one or two digits, need no more than this, which runs on
    // every hole of every card.
    if (!text.empty() && text.size() <= 2 && text.front() >= '1' && text.front() <= '9' &&
        (text.size() == 1 || (text[1] >= '0' && text[1] <= '9'))) {
        const int strokes =
            text.size() == 1 ? text[0] - '0' : (text[0] - '0') * 10 + (text[1] - '0');
        return {HoleEntry::Kind::Strokes, static_cast<double>(strokes)};
    }
    return ReadOtherHoleEntry(text);
}

/// A handicap as cards give it: a number with a point or a comma, read as the nearest
/// double (so "1.7" is the same number as 1.7 in a program); "+2.1" is a plus handicap,
/// below scratch, as is "-2.1". Empty for no handicap; nothing when it is no number at all,
/// or above 1000.
struct HandicapEntry {
    bool given = false;
    double value = 0;
};
std::optional<HandicapEntry> ReadHandicapEntry(std::string_view text);

/// The handicaps the rules allow, a plus handicap below 0.
struct HandicapBounds {
    double lowest;
    double highest;
};
/// A Handicap Index: at most 54.0, the most the rules give; no player holds a plus index
/// near 10 (the best in the world hold about +8).
inline constexpr HandicapBounds IndexBounds{-10.0, 54.0};
/// A course or playing handicap: an index of 54.0 on the steepest course (slope 155, and a
/// course rating well above par) comes to about 85; plus handicaps grow the same way.
inline constexpr HandicapBounds CourseHandicapBounds{-15.0, 90.0};

} // namespace holecraft
