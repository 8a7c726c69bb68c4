#pragma once

#include "sheet/ScoreSheet.h"

#include <cstddef>
#include <string>
#include <string_view>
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

/// Digits with at most one point among or before them, perhaps after a plus, and blanks
/// around them: a number and nothing else.
bool IsJustANumber(std::string_view text);

/// Where it stands in a pooled file, an entry worth a second look: on an export's line, or
/// in a course file's round; with the place of its group among the pool's.
struct EntryNoted {
    EntryToCheck entry;
    int line = 0;  // of an export
    int round = 0; // of a course file, from 1, where line is 0
    int hole = 0;
    std::size_t group = 0;
};

/// A pooled file keeps this many entries worth a second look, and counts any more: a file
/// of nothing else would otherwise keep a note of every entry.
inline constexpr std::size_t MostEntriesKept = 100'000;

/// The stroke entries of the sheet worth a second look, round by round, hole by hole.
std::vector<EntryToCheck> EntriesToCheck(const ScoreSheet& sheet);

} // namespace holecraft
