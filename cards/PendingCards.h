#pragma once

#include "text/Dates.h"

#include <climits>
#include <cstddef>
#include <vector>

namespace holecraft {

/// Which round of a card of 36 holes each round added since cards given twice were last
/// looked up is: a bit a round, for the pool holds the rest of what the look-up needs (the
/// round's day and player).
class PendingCards {
public:
    /// A round's day where it is not to be looked up: it names no day or no player.
    static constexpr Day NoDay = INT32_MIN;

    void Add(int part) { parts_.push_back(part != 0); }
    std::size_t Size() const { return parts_.size(); }
    bool Empty() const { return parts_.empty(); }
    int PartOf(std::size_t i) const { return parts_[i] ? 1 : 0; }
    /// Frees them all.
    void Clear() { std::vector<bool>().swap(parts_); }

private:
    std::vector<bool> parts_;
};

} // namespace holecraft
