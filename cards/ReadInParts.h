#pragma once

#include "cards/CardError.h"
#include "cards/CardsRead.h"
#include "cards/PoolGroups.h"
#include "files/InputFile.h"
#include "result/Result.h"

#include <cstdint>

namespace holecraft {

/// Why a file is not read in parts: ReadScorecards then reads it from start to end, and
/// words whatever is amiss, by the same rules and with the same lines.
enum class NotInParts {
    Small,           // the cores would save less than starting them costs
    NotOrdinary,     // a pipe or a device, which cannot be read at an offset
    NotWide,         // no header of a row a card near its start
    CarriageReturns, // lines ended by a carriage return alone, where no part finds a line feed
                     // to begin at
    Amiss,           // a fault in a part, from a quoted field over a part's end to a bad card
    Cancelled,       // the groups' control cancelled the reading: nothing is read
    Refused,         // a part met a fault of its own rows, worded as from start to end
};

/// Why a file was not read in parts, and for Refused the fault, with the file's own line.
struct PartsRefusal {
    NotInParts why;
    CardError fault{};
};

/// Reads a large export of a row a card on every core: the header first, then parts of the
/// file that begin at line starts, each parsed by a core of its own and handed to the groups
/// in the file's order, so that the result is the same as reading it from start to end.
/// Leaves the groups as they were where it does not read the file. A fault within a card's
/// row, or a card the groups refuse, is worded by the part that meets it, so that a file is
/// never read twice to refuse it. It takes as many threads as the groups may use.
Result<CardsRead, PartsRefusal> ReadInParts(const InputFile& file, PoolGroups& groups);

/// Files smaller than this are read in one part: the cores would save less than starting
/// them costs.
inline constexpr std::uint64_t LeastBytesInParts = std::uint64_t{4} * 1024 * 1024;

} // namespace holecraft
