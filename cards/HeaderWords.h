#pragma once

#include "cards/CardColumns.h"

#include <span>
#include <string_view>

namespace holecraft {

/// A word of an export's header and what its column holds, in one of the languages the
/// club software of Europe writes: English, German, French, Spanish, Italian, Dutch and
/// Swedish. Written as a header gives it; compared as column names are.
struct HeaderWord {
    ColumnMeaning::Kind kind;
    std::string_view language; // "en", "de", "fr", "es", "it", "nl", "sv"
    std::string_view word;
};

/// Every header word, in every language.
std::span<const HeaderWord> HeaderWords();

/// The words that stand before a hole's number in a column a hole ("Hole 7", "Loch 7",
/// "Trou 7"), and those that may follow it ("Hole 7 Strokes", "Trou 7 Coups").
std::span<const std::string_view> HoleWords();
std::span<const std::string_view> StrokesWords();

/// The names of a column of course or playing handicaps, as against a Handicap Index.
std::span<const std::string_view> CourseHandicapWords();

/// The names of a handicap column that, in an export of a row a hole, name each hole's
/// stroke index instead ("Index" is the French Handicap Index, and a hole's index too).
std::span<const std::string_view> HoleIndexWords();

} // namespace holecraft
