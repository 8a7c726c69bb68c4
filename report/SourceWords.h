#pragma once

#include "cards/SourceReader.h"

#include <string>

namespace holecraft::report {

/// Why a file's rounds could not be pooled, in the words of holecraft-rate and the window
/// alike: "cards.csv: line 4, ...".
std::string SourceComplaint(const SourceError& error);

} // namespace holecraft::report
