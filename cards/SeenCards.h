#pragma once

#include "cards/LargeTable.h"
#include "cards/PendingCards.h"
#include "rounds/RoundPool.h"
#include "rounds/RoundSource.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace holecraft {

/// The cards of a group's pool that name their day and player, to know one given twice: the
/// same player, day and strokes, as exports that overlap give. They are kept in 64 open
/// tables by their hash, so that the rounds of a file are looked up on every core at once,
/// a table a core, after the file's rounds are in the pool.
class SeenCards {
public:
    /// A card's day where it names none, or names no player: it is never looked up.
    static constexpr Day NoDay = PendingCards::NoDay;

    /// The rounds from `first` on of the pool that are the same as one before them, in
    /// ascending order; the others are remembered. `pending` gives each of those rounds its
    /// day (or NoDay) and which round of a card of 36 holes it is. The tables are searched on
    /// up to `threads` threads (0: one a usable core).
    std::vector<std::size_t> Duplicates(const RoundPool& pool, std::size_t first,
                                        const PendingCards& pending, unsigned threads = 0);

    /// Whether a card of the player, day and strokes is among the rounds remembered.
    bool Has(const RoundPool& pool, std::uint32_t player, Day day, int part,
             const RoundStrokes& strokes) const;

    /// The rounds remembered move down as the pool drops rounds, in ascending order.
    void Dropped(const std::vector<std::size_t>& rounds);

    /// Forgets the rounds from `rounds` on.
    void Forget(const RoundPool& pool, std::size_t rounds);

private:
    static constexpr std::size_t Tables = 64;
    // The most cores that search the tables at once: each then takes at least 4 of them.
    static constexpr std::size_t MostCores = 16;
    struct Table {
        // Not "slots", which the window's toolkit takes as a word of its own.
        std::vector<std::uint64_t, LargePageAllocator<std::uint64_t>> entries;
        std::size_t count = 0;
    };
    void Remember(Table& table, const RoundPool& pool, std::uint64_t slot, std::uint64_t hash);
    void Rebuild(Table& table, const RoundPool& pool, std::size_t size, std::size_t rounds);
    std::size_t FirstSize() const;
    std::array<Table, Tables> tables_{};
    // How many cards a table made now is made for: those being looked up, so that the
    // tables are made large enough at once, and no larger than the cards need.
    std::size_t expected_ = 0;
};

} // namespace holecraft
