#pragma once

#include <cstddef>
#include <string>

namespace holecraft::testing {

/// An export past the size read in parts, of 977 players: names quoted, half of them over
/// two lines, so that many a part would begin inside a quoted field if it began at the first
/// line start; cards given twice; labelled rows in the middle.
std::string LargeExport(std::size_t cards);

} // namespace holecraft::testing
