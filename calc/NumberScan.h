#pragma once

#include <optional>
#include <string_view>

namespace holecraft {

/// The two readings behind LeadingNumber, which must agree wherever the fast one answers;
/// kept apart so that a fuzz target can hold them to that.

/// The general reading of the number a text begins with, for every text.
double GeneralLeadingNumber(std::string_view text);

/// The fast reading of a plain number (at most 15 significant digits, no exponent), exactly
/// as the general one reads it; nothing when the text is not such a number.
std::optional<double> PlainLeadingNumber(std::string_view text);

} // namespace holecraft
