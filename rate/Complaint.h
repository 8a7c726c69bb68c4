#pragma once

#include "files/ReplaceFile.h"

#include <ostream>
#include <string>
#include <string_view>

namespace holecraft {

inline constexpr std::string_view RateProgram = "holecraft-rate";

/// Writes a complaint on standard error: "holecraft-rate: " and the text, on a line of its
/// own. The text is shown as the table shows a course's texts, so that no file name or
/// option value can move the cursor or set the terminal's title.
void Complain(std::ostream& err, std::string_view text);

/// A complaint about a file: "holecraft-rate: FILE: reason".
void Complain(std::ostream& err, std::string_view file, std::string_view reason);

/// Why a file could not be replaced, in words: "the file is read-only".
std::string ReplaceFailureWords(const ReplaceFailure& failure);

} // namespace holecraft
