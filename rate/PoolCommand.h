#pragma once

#include "rate/RateOptions.h"

#include <istream>
#include <ostream>

namespace holecraft {

/// holecraft-rate --pool: reads the rounds of every file, course files and scorecard
/// exports alike, into one pool and prints one analysis of them. Nothing is printed unless
/// every file was read. Returns the exit status.
int RunPool(const RateOptions& options, std::istream& in, std::ostream& out, std::ostream& err);

} // namespace holecraft
