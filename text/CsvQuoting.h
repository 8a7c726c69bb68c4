#pragma once

#include <string>
#include <string_view>

namespace holecraft {

/// The quoting of a CSV field, as the course file and every CSV the program writes have it.

/// The text in double quotes, each double quote inside doubled.
std::string DoubleQuoted(std::string_view text);

/// Whether a field needs double quotes in CSV with that separator: it holds the separator, a
/// double quote or a line end, or it begins or ends with a blank or a tab, which a reader
/// would trim.
bool NeedsQuotes(std::string_view text, char separator);

/// The field as CSV with that separator writes it: in double quotes only where it needs them.
std::string QuoteField(std::string_view text, char separator);

} // namespace holecraft
