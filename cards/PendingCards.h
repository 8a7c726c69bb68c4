#pragma once

#include "text/Dates.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace holecraft {

/// The day of each round added since cards given twice were last looked up, and which round
/// of a card of 36 holes it is: 4 bytes a round, in chunks of a fixed size, so that a file of
/// millions of rounds takes what they need and not up to twice that, as a vector that
/// doubles would.
class PendingCards {
public:
    /// A round's day where it is not to be looked up: it names no day or no player.
    static constexpr Day NoDay = INT32_MIN;

    void Add(Day day, int part);
    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    /// The day of the i-th, or NoDay; days of dates of years 0 to 9999 are kept.
    Day DayOf(std::size_t i) const {
        const std::uint32_t entry = At(i);
        return (entry & None) != 0
                   ? NoDay
                   : static_cast<Day>(static_cast<std::int64_t>(entry & DayMask) + FirstDay);
    }
    int PartOf(std::size_t i) const { return static_cast<int>((At(i) >> PartBit) & 1); }
    /// Frees them all.
    void Clear();

private:
    static constexpr std::size_t ChunkSize = 1U << 16;
    static constexpr Day FirstDay = -719528; // 0000-01-01
    static constexpr int PartBit = 30;
    static constexpr std::uint32_t None = 1U << 31;
    static constexpr std::uint32_t DayMask = (1U << PartBit) - 1;
    std::uint32_t At(std::size_t i) const { return chunks_[i / ChunkSize][i % ChunkSize]; }

    std::vector<std::unique_ptr<std::uint32_t[]>> chunks_;
    std::size_t size_ = 0;
};

} // namespace holecraft
