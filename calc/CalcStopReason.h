#pragma once

#include "Calculate.h"

#include <string>

namespace holecraft {

/// Why CALC stopped, in words for the user: "the entry for hole 3 in round 2 is too large
/// to compute".
std::string CalcStopReason(const CalcStop& stop);

} // namespace holecraft
