#pragma once

#include <string_view>

namespace holecraft {

/// The bytes a part of the program takes as blank. Each set is the one its texts need:
struct BlankSet {
    std::string_view bytes;
};

/// Blanks and tabs: around a course file's entry, where a line end ends the entry, and
/// around the names and entries of the sheet and of an export's cards (course, tee, gender,
/// the course name line, the entries a check names).
inline constexpr BlankSet SpacesAndTabs{" \t"};
/// Blanks, tabs and line ends: around a field of a scorecard export, which may hold a line
/// end inside its quotes, and around an export's lines.
inline constexpr BlankSet LineBlanks{" \t\r\n"};
/// What CALC drops from anywhere in an entry before it reads the number: blanks, tabs and
/// line feeds, but not a carriage return, which the sheet has always read as text.
inline constexpr BlankSet EntryBlanks{" \t\n"};

/// Whether the byte is one of the set.
constexpr bool IsBlankIn(char c, BlankSet blanks) {
    return blanks.bytes.find(c) != std::string_view::npos;
}

/// The text without the blanks of the set around it.
std::string_view WithoutBlanks(std::string_view text, BlankSet blanks);

} // namespace holecraft
