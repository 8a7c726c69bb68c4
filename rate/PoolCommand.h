#pragma once

#include "InputFile.h"
#include "RateOptions.h"

#include <istream>
#include <ostream>
#include <string>

namespace holecraft {

inline constexpr const char* RateProgram = "holecraft-rate";

/// What a file named on the command line may be: an ordinary file, or a pipe handed over by
/// name (bash's <(...) gives /dev/fd/63), which is read as standard input is.
FileKinds KindsFor(const std::string& file);

/// holecraft-rate --pool: reads the rounds of every file, course files and scorecard
/// exports alike, into one pool and prints one analysis of them. Nothing is printed unless
/// every file was read. Returns the exit status.
int RunPool(const RateOptions& options, std::istream& in, std::ostream& out, std::ostream& err);

} // namespace holecraft
