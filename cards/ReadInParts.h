#pragma once

#include "cards/PoolGroups.h"
#include "cards/ScorecardReader.h"
#include "files/InputFile.h"

#include <optional>
#include <string>

namespace holecraft {

/// Reads a large export of a row a card on every core: the header first, then parts of the
/// file that begin at line starts, each parsed by a core of its own and handed to the groups
/// in the file's order, so that the result is the same as reading it from start to end.
/// Gives nothing, and leaves the groups as they were, for a file it does not take (small,
/// not an ordinary file, a row a hole) and for one with anything amiss in it, from a quoted
/// field over a part's end to a card that cannot be read: ReadScorecards then reads it as
/// always and words what is amiss, by the same rules and with the same lines. It takes as
/// many threads as the groups may use.
std::optional<CardsRead> ReadInParts(const InputFile& file, const std::string& name,
                                     PoolGroups& groups);

/// Files smaller than this are read in one part: the cores would save less than starting
/// them costs.
inline constexpr std::uint64_t LeastBytesInParts = 4 * 1024 * 1024;

} // namespace holecraft
