#pragma once

#include <string>
#include <string_view>

namespace holecraft {

/// Texts from course files as holecraft-rate may show them where they could do harm.

/// A text for the terminal: control characters (C0, DEL and C1) and the backslash are shown
/// as escapes (‹\x1b›, ‹\n›, ‹\t›, ‹\r›, ‹\\›, ‹\u009b›), so that no cell can move the
/// cursor, set the title or fake a row of the table; so are the characters that reorder
/// bidirectional text (U+202A to U+202E, U+2066 to U+2069), so that no name shows reversed,
/// and U+FFFE and U+FFFF, which are no characters. Any other text stays as it is.
std::string VisibleText(std::string_view utf8);

/// A text as XML may hold it: valid UTF-8, each code point that XML 1.0 forbids (the C0
/// controls but tab, line feed and carriage return; U+FFFE and U+FFFF) replaced by U+FFFD,
/// so that a spreadsheet program opens the workbook it is in.
std::string XmlText(std::string_view text);

/// A CSV cell that a spreadsheet would not run as a formula: a text beginning with =, +, -
/// or @ gets a single quote in front, unless the whole text is a number (‹-1›, ‹+5›, ‹-.5›),
/// and so does one beginning with a tab or a carriage return, which a spreadsheet drops.
std::string SpreadsheetText(std::string_view text);

} // namespace holecraft
