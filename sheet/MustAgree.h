#pragma once

#include "sheet/CellRef.h"

#include <array>
#include <optional>

namespace holecraft {

/// The rule for a row of the whole card that may be given more than once (the pars, the
/// stroke index in use), by rows of one export, the parts of one read in parts, or the files
/// of a pool: the first one given is kept, and every later one must be the same. Keeps
/// `given` where nothing was kept, and gives the first hole (from 1) on which it differs
/// from what was kept, if any.
template <typename Value>
std::optional<int> KeepFirstOrAgree(std::optional<std::array<Value, HoleCount>>& kept,
                                    const std::array<Value, HoleCount>& given) {
    if (!kept) {
        kept = given;
        return std::nullopt;
    }
    for (int hole = 1; hole <= HoleCount; ++hole) {
        const auto h = static_cast<std::size_t>(hole - 1);
        if (given[h] != (*kept)[h]) {
            return hole;
        }
    }
    return std::nullopt;
}

} // namespace holecraft
