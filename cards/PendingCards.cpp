#include "cards/PendingCards.h"

namespace holecraft {

void PendingCards::Add(Day day, int part) {
    if (size_ % ChunkSize == 0) {
        chunks_.emplace_back(new std::uint32_t[ChunkSize]);
    }
    // A day takes the low bits, counted from the first day of year 0.
    const std::uint32_t entry =
        (day == NoDay ? None
                      : static_cast<std::uint32_t>(static_cast<std::int64_t>(day) - FirstDay) &
                            ((1U << PartBit) - 1)) |
        (static_cast<std::uint32_t>(part & 1) << PartBit);
    chunks_.back()[size_ % ChunkSize] = entry;
    ++size_;
}

void PendingCards::Clear() {
    chunks_.clear();
    chunks_.shrink_to_fit();
    size_ = 0;
}

} // namespace holecraft
