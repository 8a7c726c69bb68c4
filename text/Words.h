#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace holecraft {

/// Small pieces of the program's sentences, shared by every place that words a message.

/// The system's words begin with a capital ("No such file or directory"); inside a
/// sentence they read better without, unless the first word is an abbreviation
/// ("I/O error").
std::string LowerFirst(std::string text);

/// The columns a text takes as printed: one a character, however many bytes UTF-8 gives it.
std::size_t TextWidth(std::string_view text);

/// A letter A to Z in lower case; any other byte as it is, so that UTF-8 stays intact.
char AsciiLower(char c);

} // namespace holecraft
