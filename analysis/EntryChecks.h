#pragma once

#include "sheet/ScoreSheet.h"

#include <string>
#include <vector>

namespace holecraft {

/// A stroke entry worth a second look before the figures are trusted: one that did not
/// count, or counted in a way that suggests a slip of the keys.
struct EntryToCheck {
    enum class Kind {
        NoScore,     // a text that reads as no score, such as "r" (but not "-", "x" or "NR")
        ExtraText,   // counts by the number it begins with, with more after it: "4x" as 4
        FarAbovePar, // a stroke more than FarAbovePar strokes over the hole's par
    };
    Kind kind;
    CellRef cell;
    std::string text; // the entry as typed
    double strokes = 0;
    double par = 0;
};

/// Strokes more than this over par (a 15 on a par 4) are more often a slip than a score.
inline constexpr double FarAbovePar = 10;

/// The stroke entries of the sheet worth a second look, round by round, hole by hole.
std::vector<EntryToCheck> EntriesToCheck(const ScoreSheet& sheet);

} // namespace holecraft
