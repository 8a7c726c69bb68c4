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

/// A letter A to Z in lower case; any other byte as it is, so that UTF-8 stays intact.
char AsciiLower(char c);

/// A count with a comma between thousands: "10,000,000".
std::string WithThousands(std::uint64_t number);

/// A count and its noun, plural with an s where it is not 1: "1 place", "3 places".
std::string Counted(long long count, const std::string& noun);

/// Numbers as a sentence lists them: "7", "7 and 9", "3, 7 and 9".
std::string ListOfNumbers(const std::vector<int>& numbers);

} // namespace holecraft
