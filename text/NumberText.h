#pragma once

#include <string>

namespace holecraft {

/// Numbers as every output of the program writes them, always with a decimal point. printf
/// follows the process locale, which the window's QApplication takes from the environment,
/// so under a decimal-comma language it would write "0,50" in a report and "720,0" in a
/// chart's coordinates; these never do.

/// The number with that many decimals, rounded to the nearest as printf's "%.2f" rounds.
std::string FixedText(double value, int decimals);

/// The number to that many significant digits, without trailing zeros, as printf's "%g"
/// (six digits) or "%.10g" writes it.
std::string GeneralText(double value, int significant = 6);

} // namespace holecraft
