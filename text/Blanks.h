#pragma once

#include <cstdint>
#include <string_view>

namespace holecraft {

/// The bytes a part of the program takes as blank: control characters and the space, each
/// set the one its texts need. Kept as a mask of the bytes below 64, as trimming runs on
/// every field of every card.
struct BlankSet {
    std::uint64_t mask = 0;

    static constexpr BlankSet Of(std::string_view bytes) {
        BlankSet set;
        for (const char c : bytes) {
            set.mask |= std::uint64_t{1} << static_cast<unsigned char>(c);
        }
        return set;
    }
};

/// Blanks and tabs: around a course file's entry, where a line end ends the entry, and
/// around the names and entries of the sheet and of an export's cards (course, tee, gender,
/// the course name line, the entries a check names).
inline constexpr BlankSet SpacesAndTabs = BlankSet::Of(" \t");
/// Blanks, tabs and line ends: around a field of a scorecard export, which may hold a line
/// end inside its quotes, and around an export's lines.
inline constexpr BlankSet LineBlanks = BlankSet::Of(" \t\r\n");
/// What CALC drops from anywhere in an entry before it reads the number: blanks, tabs and
/// line feeds, but not a carriage return, which the sheet has always read as text.
inline constexpr BlankSet EntryBlanks = BlankSet::Of(" \t\n");

/// Whether the byte is one of the set.
constexpr bool IsBlankIn(char c, BlankSet blanks) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 64 && ((blanks.mask >> byte) & 1) != 0;
}

/// The text without the blanks of the set around it.
constexpr std::string_view WithoutBlanks(std::string_view text, BlankSet blanks) {
    while (!text.empty() && IsBlankIn(text.front(), blanks)) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlankIn(text.back(), blanks)) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace holecraft
