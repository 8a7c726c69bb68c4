#pragma once

#include "calc/Calculate.h"

#include <string>

namespace holecraft {

/// Why CALC stopped, in words for the user: "the entry for hole 3 in round 2 is too large
/// to compute".
std::string CalcStopReason(const CalcStop& stop);

/// The stop as holecraft-rate reports it: "CALC stopped: " and the reason.
std::string CalcStopLine(const CalcStop& stop);

/// The stop as the window tells it: the line above, and that the sheet was not changed.
std::string DescribeCalcStop(const CalcStop& stop);

} // namespace holecraft
