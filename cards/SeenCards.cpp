#include "cards/SeenCards.h"

#include "parallel/RunParts.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace holecraft {

namespace {

// The hash of a card by its player, day and the byte form of its strokes, which the pool
// keeps: a card's bytes are the same wherever its strokes are, and an equal hash is then
// checked stroke by stroke. Its top six bits choose the table, ten more the tag in the
// slot, and the low 32 bits the place.
std::uint64_t CardHash(std::uint32_t player, Day day, int part, const std::uint8_t* bytes) {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    std::uint16_t last = 0;
    std::memcpy(&first, bytes, 8);
    std::memcpy(&second, bytes + 8, 8);
    std::memcpy(&last, bytes + 16, 2);
    std::uint64_t hash = (static_cast<std::uint64_t>(player) << 32) ^
                         static_cast<std::uint32_t>(day) ^ (static_cast<std::uint64_t>(part) << 63);
    for (const std::uint64_t word : {first, second, static_cast<std::uint64_t>(last)}) {
        hash = (hash ^ word) * 0x9E3779B97F4A7C15ULL;
        hash ^= hash >> 32;
    }
    hash ^= hash >> 30;
    hash *= 0xBF58476D1CE4E5B9ULL;
    hash ^= hash >> 27;
    hash *= 0x94D049BB133111EBULL;
    return hash ^ (hash >> 31);
}

std::size_t TableOf(std::uint64_t hash) {
    return static_cast<std::size_t>(hash >> 58);
}

// A card in 64 bits: its day; its tag, so that a search compares rounds only where the tags
// agree; which round of a card of 36 holes it is; and its round in the pool, from 1. The days
// of dates of years 0 to 9999 take 22 bits from the first of them, and the pool's rounds 31.
constexpr Day FirstDay = -719528; // 0000-01-01
constexpr int DayBits = 22;
constexpr int TagBits = 10;
constexpr int RoundBits = 31;
static_assert(DayBits + TagBits + 1 + RoundBits == 64);
static_assert(RoundPool::MaxRounds < (1ULL << RoundBits));
constexpr std::uint64_t RoundMask = (1ULL << RoundBits) - 1;

std::uint64_t DayField(Day day) {
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(day) - FirstDay) &
           ((1ULL << DayBits) - 1);
}
// The place of a hash in a table of any size, from its low 32 bits.
std::size_t PlaceOf(std::uint64_t hash, std::size_t size) {
    return static_cast<std::size_t>(((hash & 0xFFFFFFFFULL) * size) >> 32);
}
std::size_t NextPlace(std::size_t at, std::size_t size) {
    return at + 1 == size ? 0 : at + 1;
}

std::uint64_t TagOf(std::uint64_t hash) {
    return (hash >> 48) & ((1ULL << TagBits) - 1);
}
std::uint64_t SlotOf(Day day, std::uint64_t hash, int part, std::size_t round) {
    return (DayField(day) << (64 - DayBits)) | (TagOf(hash) << (RoundBits + 1)) |
           (static_cast<std::uint64_t>(part) << RoundBits) | static_cast<std::uint64_t>(round + 1);
}
Day DayOfSlot(std::uint64_t slot) {
    return static_cast<Day>(static_cast<std::int64_t>(slot >> (64 - DayBits)) + FirstDay);
}
bool SameDay(std::uint64_t slot, Day day) {
    return (slot >> (64 - DayBits)) == DayField(day);
}
std::uint64_t TagOfSlot(std::uint64_t slot) {
    return (slot >> (RoundBits + 1)) & ((1ULL << TagBits) - 1);
}
int PartOfSlot(std::uint64_t slot) {
    return static_cast<int>((slot >> RoundBits) & 1);
}
std::size_t RoundOfSlot(std::uint64_t slot) {
    return static_cast<std::size_t>(slot & RoundMask) - 1;
}
std::uint64_t WithRound(std::uint64_t slot, std::size_t round) {
    return (slot & ~RoundMask) | static_cast<std::uint64_t>(round + 1);
}

bool SameCard(const RoundPool& pool, std::size_t a, std::size_t b) {
    return pool.Player(a) == pool.Player(b) &&
           std::memcmp(pool.Bytes(a), pool.Bytes(b), HoleCount) == 0 &&
           (!pool.AnyAside() || (!pool.HasAside(a) && !pool.HasAside(b)) ||
            pool.Strokes(a) == pool.Strokes(b));
}

} // namespace

void SeenCards::Remember(Table& table, const RoundPool& pool, std::uint64_t slot,
                         std::uint64_t hash) {
    // A table at most three quarters full keeps its searches short.
    if (4 * (table.count + 1) > 3 * table.entries.size()) {
        const std::size_t size = table.entries.empty() ? FirstSize() : 2 * table.entries.size();
        Rebuild(table, pool, size, SIZE_MAX);
    }
    const std::size_t size = table.entries.size();
    std::size_t at = PlaceOf(hash, size);
    while (table.entries[at] != 0) {
        at = NextPlace(at, size);
    }
    table.entries[at] = slot;
    ++table.count;
}

std::size_t SeenCards::FirstSize() const {
    // A first table is made for its share of the cards being looked up, and a little more
    // for the share's chance spread, so that it is made once and no larger than they need.
    const std::size_t share = expected_ / Tables;
    return share + share / 3 + share / 100 + 256;
}

void SeenCards::Rebuild(Table& table, const RoundPool& pool, std::size_t size, std::size_t rounds) {
    auto before = std::move(table.entries);
    table.entries.assign(size, 0);
    table.count = 0;
    for (const std::uint64_t slot : before) {
        const std::size_t round = RoundOfSlot(slot);
        if (slot != 0 && round < rounds) {
            Remember(
                table, pool, slot,
                CardHash(pool.Player(round), DayOfSlot(slot), PartOfSlot(slot), pool.Bytes(round)));
        }
    }
}

std::vector<std::size_t> SeenCards::Duplicates(const RoundPool& pool, std::size_t first,
                                               const PendingCards& pending, unsigned threads) {
    const std::size_t rounds = pool.Size() - first;
    // A round is looked up where it names its day and its player.
    const auto dayOf = [&](std::size_t i) {
        const std::size_t round = first + i;
        const auto day = pool.Player(round) != 0 ? pool.DayOf(round) : std::nullopt;
        return day ? *day : NoDay;
    };
    expected_ = 0;
    for (std::size_t i = 0; i < rounds; ++i) {
        expected_ += dayOf(i) != NoDay ? 1 : 0;
    }
    // The rounds each core finds given before, in the pool's order.
    std::vector<std::vector<std::size_t>> foundBy(MostCores);
    const auto hashOf = [&](std::size_t i) {
        return CardHash(pool.Player(first + i), dayOf(i), pending.PartOf(i), pool.Bytes(first + i));
    };
    // Each core takes some of the tables and goes through the rounds of its own tables in
    // the pool's order, so that which of two equal cards came first is the pool's order.
    // The rounds are first marked with their core, range by range on every core, so that a
    // card's hash is worked out twice in all rather than once a core.
    // Each core takes the tables of its number, and finds its rounds among all by their
    // marks, a scan of bytes.
    const std::size_t cores = std::min(MostCores, RangesOf(rounds, 1U << 16, threads));
    constexpr std::uint8_t NoCore = 0xFF;
    static_assert(Tables < NoCore);
    // One core needs no marks: it takes every round with a day.
    std::vector<std::uint8_t> coreOf(cores > 1 ? rounds : 0);
    if (cores > 1) {
        RunRanges(rounds, 1U << 16, {.threads = threads},
                  [&](std::size_t, std::size_t from, std::size_t to) {
                      for (std::size_t i = from; i < to; ++i) {
                          coreOf[i] = dayOf(i) == NoDay
                                          ? NoCore
                                          : static_cast<std::uint8_t>(TableOf(hashOf(i)) % cores);
                      }
                  });
    }
    const auto search = [&](std::size_t core) {
        // Every table of the core's is made before its search, as its first card would make
        // it, so that the places of the cards to come can be fetched ahead; each core makes
        // its own, as the system's pages for them come slowly.
        for (std::size_t t = core; t < Tables; t += cores) {
            if (tables_[t].entries.empty() && expected_ > 0) {
                Rebuild(tables_[t], pool, FirstSize(), SIZE_MAX);
            }
        }
        // The next few rounds of this core's, with their hashes: their places in the tables
        // come from memory while the one before them is looked up.
        constexpr std::size_t Ahead = 8;
        std::array<std::pair<std::size_t, std::uint64_t>, Ahead> coming{};
        std::size_t taken = 0;
        std::size_t queued = 0;
        std::size_t next = 0;
        const auto queue = [&] {
            while (queued - taken < Ahead && next < rounds) {
                if (cores > 1) {
                    // The next round marked with this core, by a scan of the marks.
                    const auto* mark = static_cast<const std::uint8_t*>(
                        std::memchr(coreOf.data() + next, static_cast<int>(core), rounds - next));
                    if (mark == nullptr) {
                        next = rounds;
                        break;
                    }
                    next = static_cast<std::size_t>(mark - coreOf.data());
                }
                const std::size_t i = next++;
                if (cores == 1 && dayOf(i) == NoDay) {
                    continue;
                }
                const std::uint64_t hash = hashOf(i);
                const Table& table = tables_[TableOf(hash)];
                if (!table.entries.empty()) {
                    __builtin_prefetch(&table.entries[PlaceOf(hash, table.entries.size())]);
                }
                coming[queued++ % Ahead] = {i, hash};
            }
        };
        for (queue(); taken < queued; queue()) {
            const std::size_t i = coming[taken % Ahead].first;
            const std::uint64_t hash = coming[taken % Ahead].second;
            ++taken;
            const Day day = dayOf(i);
            const int part = pending.PartOf(i);
            const std::size_t round = first + i;
            Table& table = tables_[TableOf(hash)];
            bool found = false;
            if (!table.entries.empty()) {
                const std::size_t size = table.entries.size();
                for (std::size_t at = PlaceOf(hash, size); table.entries[at] != 0;
                     at = NextPlace(at, size)) {
                    const std::uint64_t slot = table.entries[at];
                    if (SameDay(slot, day) && TagOfSlot(slot) == TagOf(hash) &&
                        PartOfSlot(slot) == part && SameCard(pool, RoundOfSlot(slot), round)) {
                        found = true;
                        break;
                    }
                }
            }
            if (found) {
                foundBy[core].push_back(round);
            } else {
                Remember(table, pool, SlotOf(day, hash, part, round), hash);
            }
        }
    };
    RunParts(cores, {.threads = static_cast<unsigned>(cores)},
             [&](std::size_t core, unsigned) { search(core); });
    std::vector<std::size_t> found;
    for (const std::vector<std::size_t>& byCore : foundBy) {
        found.insert(found.end(), byCore.begin(), byCore.end());
    }
    std::sort(found.begin(), found.end());
    return found;
}

bool SeenCards::Has(const RoundPool& pool, std::uint32_t player, Day day, int part,
                    const RoundStrokes& strokes) const {
    std::array<std::uint8_t, HoleCount> bytes{};
    for (std::size_t h = 0; h < HoleCount; ++h) {
        bytes[h] = RoundPool::ByteOf(strokes[h]);
    }
    const std::uint64_t hash = CardHash(player, day, part, bytes.data());
    const Table& table = tables_[TableOf(hash)];
    if (table.entries.empty()) {
        return false;
    }
    const std::size_t size = table.entries.size();
    for (std::size_t at = PlaceOf(hash, size); table.entries[at] != 0; at = NextPlace(at, size)) {
        const std::uint64_t slot = table.entries[at];
        const std::size_t round = RoundOfSlot(slot);
        if (SameDay(slot, day) && TagOfSlot(slot) == TagOf(hash) && PartOfSlot(slot) == part &&
            pool.Player(round) == player &&
            std::memcmp(pool.Bytes(round), bytes.data(), HoleCount) == 0 &&
            (!pool.HasAside(round) || pool.Strokes(round) == strokes)) {
            return true;
        }
    }
    return false;
}

void SeenCards::Dropped(const std::vector<std::size_t>& rounds) {
    if (rounds.empty()) {
        return;
    }
    for (Table& table : tables_) {
        for (std::uint64_t& slot : table.entries) {
            if (slot == 0 || RoundOfSlot(slot) < rounds.front()) {
                continue;
            }
            const std::size_t round = RoundOfSlot(slot);
            const auto before = static_cast<std::size_t>(
                std::lower_bound(rounds.begin(), rounds.end(), round) - rounds.begin());
            slot = WithRound(slot, round - before);
        }
    }
}

void SeenCards::Forget(const RoundPool& pool, std::size_t rounds) {
    for (Table& table : tables_) {
        if (!table.entries.empty()) {
            Rebuild(table, pool, table.entries.size(), rounds);
        }
    }
}

} // namespace holecraft
