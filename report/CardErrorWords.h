#pragma once

#include "cards/CardError.h"

#include <string>

namespace holecraft {

/// The words for a scorecard export that could not be read, in one place for the windows and
/// holecraft-rate: "line 14, column 9 (\"Hole 7\"): \"abc\" is not a score ...".
std::string CardErrorReason(const CardError& error);

} // namespace holecraft
