#include "cards/PoolGroups.h"

#include "cards/CardColumns.h"
#include "cards/ParsedCards.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <utility>

namespace holecraft {

namespace {

// The digits of a whole number of exactly `width` digits at the text's start.
std::optional<int> Digits(std::string_view text, std::size_t width) {
    if (text.size() < width) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::optional<Day> DayOf(int year, int month, int day) {
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok()) {
        return std::nullopt;
    }
    return static_cast<Day>(std::chrono::sys_days(date).time_since_epoch().count());
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// Whether the field names the same course, tee or gender as the filter, if there is one.
bool Matches(const std::optional<std::string>& wanted, std::string_view field) {
    return !wanted || ComparableName(*wanted) == ComparableName(field);
}

// The hash of a card by the byte form of its strokes, which the pool keeps: a card's bytes
// are the same wherever its strokes are, and an equal hash is then checked stroke by stroke.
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
    // Every bit of the hash stirred into the low ones, which pick the place in the table.
    hash ^= hash >> 30;
    hash *= 0xBF58476D1CE4E5B9ULL;
    hash ^= hash >> 27;
    hash *= 0x94D049BB133111EBULL;
    return hash ^ (hash >> 31);
}

// A card as the table of cards seen keeps it, in 64 bits: its day; 7 bits of its hash, so
// that a search compares the rounds themselves only once in 128 times where the day agrees;
// which round of a card of 36 holes it is; and its round in the group's pool, from 1.
static_assert(RoundPool::MaxRounds < (1U << 24));
std::uint64_t SeenSlot(Day day, std::uint64_t hash, int part, std::size_t round) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(day)) << 32) |
           ((hash >> 57) << 25) | (static_cast<std::uint64_t>(part) << 24) |
           static_cast<std::uint64_t>(round + 1);
}
Day DayOfSlot(std::uint64_t slot) {
    return static_cast<Day>(static_cast<std::uint32_t>(slot >> 32));
}
std::uint64_t TagOfSlot(std::uint64_t slot) {
    return (slot >> 25) & 0x7F;
}
int PartOfSlot(std::uint64_t slot) {
    return static_cast<int>((slot >> 24) & 1);
}
std::size_t RoundOfSlot(std::uint64_t slot) {
    return static_cast<std::size_t>(slot & 0xFFFFFF) - 1;
}

// Where in the table the card is, or the empty place where it would go.
std::size_t SeenPlace(const RoundGroup& group, const ParsedCards& cards, std::size_t card,
                      std::uint32_t player, std::uint64_t hash) {
    const std::size_t mask = group.seen.size() - 1;
    const Day day = cards.DayOf(card);
    const int part = cards.Part(card);
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const std::uint64_t slot = group.seen[at];
        if (slot == 0) {
            return at;
        }
        if (DayOfSlot(slot) == day && TagOfSlot(slot) == hash >> 57 && PartOfSlot(slot) == part) {
            const std::size_t round = RoundOfSlot(slot);
            if (group.pool.Player(round) == player &&
                std::memcmp(group.pool.Bytes(round), cards.Bytes(card), HoleCount) == 0 &&
                (!cards.HasAside(card) || group.pool.Strokes(round) == cards.Strokes(card))) {
                return at;
            }
        }
    }
}

void RememberCard(RoundGroup& group, std::uint64_t slot, std::uint64_t hash);

std::uint64_t HashOfSlot(const RoundGroup& group, std::uint64_t slot) {
    const std::size_t round = RoundOfSlot(slot);
    return CardHash(group.pool.Player(round), DayOfSlot(slot), PartOfSlot(slot),
                    group.pool.Bytes(round));
}

// Makes the table twice as large, or builds it anew of the rounds below `rounds`.
void RebuildSeen(RoundGroup& group, std::size_t size, std::size_t rounds) {
    auto before = std::move(group.seen);
    group.seen.assign(size, 0);
    group.seenCount = 0;
    for (const std::uint64_t slot : before) {
        if (slot != 0 && RoundOfSlot(slot) < rounds) {
            RememberCard(group, slot, HashOfSlot(group, slot));
        }
    }
}

// Puts a card known not to be in the table there.
void RememberCard(RoundGroup& group, std::uint64_t slot, std::uint64_t hash) {
    // A table at most three quarters full keeps its searches short.
    if (4 * (group.seenCount + 1) > 3 * group.seen.size()) {
        std::size_t size = std::max<std::size_t>(1024, 2 * group.seen.size());
        while (group.seen.empty() && 3 * size < 4 * group.seenExpected) {
            size *= 2;
        }
        RebuildSeen(group, size, SIZE_MAX);
    }
    const std::size_t mask = group.seen.size() - 1;
    std::size_t at = hash & mask;
    while (group.seen[at] != 0) {
        at = (at + 1) & mask;
    }
    group.seen[at] = slot;
    ++group.seenCount;
}

} // namespace

std::optional<Day> ReadDate(std::string_view text) {
    text = Trimmed(text);
    // What follows the date, a time for instance, must stand apart from it.
    const auto ends = [&](std::size_t at) {
        return text.size() == at || text[at] == ' ' || text[at] == 'T';
    };
    const auto year = Digits(text, 4);
    if (year && text.size() >= 10 && (text[4] == '-' || text[4] == '/') && text[7] == text[4] &&
        ends(10)) {
        const auto month = Digits(text.substr(5), 2);
        const auto day = Digits(text.substr(8), 2);
        if (month && day) {
            return DayOf(*year, *month, *day);
        }
        return std::nullopt;
    }
    const auto day = Digits(text, 2);
    if (day && text.size() >= 10 && text[2] == '.' && text[5] == '.' && ends(10)) {
        const auto month = Digits(text.substr(3), 2);
        const auto european = Digits(text.substr(6), 4);
        if (month && european) {
            return DayOf(*european, *month, *day);
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> PoolGroups::GroupOf(const CardGroupFacts& facts) {
    if (!Matches(filter_.course, facts.course) || !Matches(filter_.tee, facts.tee) ||
        !Matches(filter_.gender, facts.gender)) {
        return PassedOverGroup;
    }
    // The three names apart by a byte no name holds once compared.
    const std::string key = ComparableName(facts.course) + '\n' + ComparableName(facts.tee) + '\n' +
                            ComparableName(facts.gender);
    if (const auto known = groupNumbers_.find(key); known != groupNumbers_.end()) {
        return known->second;
    }
    if (groups_.size() >= MostGroups) {
        return std::nullopt;
    }
    groupNumbers_.emplace(key, groups_.size());
    RoundGroup& group = groups_.emplace_back(RoundGroup{.pool = RoundPool(maxRounds_)});
    group.key = {facts.course, facts.tee, facts.gender};
    group.seenExpected = std::exchange(expected_, 0);
    return groups_.size() - 1;
}

bool PoolGroups::InSeason(Day day) {
    if (!filter_.ByDate()) {
        return true;
    }
    if (day == ParsedCards::NoDay) {
        ++undated;
        return false;
    }
    if ((filter_.from && day < *filter_.from) || (filter_.to && day > *filter_.to)) {
        ++outsideDates;
        return false;
    }
    return true;
}

ParsedAdd PoolGroups::AddParsed(const ParsedCards& cards) {
    ParsedAdd result;
    // Each group and player of the cards as this pool numbers them, found once for all the
    // cards that name them: the group's place (or PassedOverGroup), and the player's number
    // in it (0 for not yet known).
    constexpr std::size_t Unknown = SIZE_MAX - 1;
    std::vector<std::size_t> groupOf(cards.Groups().size(), Unknown);
    std::vector<std::vector<std::uint32_t>> numbers(cards.Groups().size());
    // The table of cards seen is far larger than a cache: the place of a card some way
    // ahead is fetched while this one is added, where its player is known already.
    constexpr std::size_t Ahead = 16;
    const auto prefetch = [&](std::size_t ahead) {
        const std::size_t place = groupOf[cards.Group(ahead)];
        if (place >= groups_.size() || cards.DayOf(ahead) == ParsedCards::NoDay) {
            return;
        }
        const RoundGroup& group = groups_[place];
        const std::uint32_t number = numbers[cards.Group(ahead)][cards.Player(ahead)];
        if (number != 0 && !group.seen.empty()) {
            const std::uint64_t hash =
                CardHash(number, cards.DayOf(ahead), cards.Part(ahead), cards.Bytes(ahead));
            __builtin_prefetch(&group.seen[hash & (group.seen.size() - 1)]);
        }
    };
    for (std::size_t card = 0; card < cards.Size(); ++card) {
        if (card + Ahead < cards.Size()) {
            prefetch(card + Ahead);
        }
        const std::uint32_t local = cards.Group(card);
        if (groupOf[local] == Unknown) {
            const auto found = GroupOf(cards.Groups()[local]);
            if (!found) {
                result.stop = ParsedAdd::Stop::TooManyGroups;
                result.line = cards.Line(card);
                return result;
            }
            groupOf[local] = *found;
            numbers[local].assign(cards.Players().size(), 0);
        }
        if (groupOf[local] == PassedOverGroup) {
            ++otherGroup;
            continue;
        }
        const Day day = cards.DayOf(card);
        if (!InSeason(day)) {
            continue;
        }
        RoundGroup& group = groups_[groupOf[local]];
        // A player is numbered when a round of theirs is kept, so that the count is of
        // players with rounds.
        const std::uint32_t name = cards.Player(card);
        std::uint32_t& number = numbers[local][name];
        if (name != 0 && number == 0) {
            const auto known = group.playerNumbers.find(cards.Players()[name]);
            number = known != group.playerNumbers.end() ? known->second : 0;
        }
        const bool known = number != 0;
        const std::uint32_t player = name == 0 ? 0
                                     : known   ? number
                                               : static_cast<std::uint32_t>(group.players + 1);
        // Only a card that names its day and a player with rounds already can be one seen.
        const bool dated = day != ParsedCards::NoDay && player != 0;
        const int part = cards.Part(card);
        const std::uint64_t hash = dated ? CardHash(player, day, part, cards.Bytes(card)) : 0;
        if (dated && known && !group.seen.empty() &&
            group.seen[SeenPlace(group, cards, card, player, hash)] != 0) {
            ++result.duplicates;
            continue;
        }
        const std::optional<double> handicap = cards.Handicap(card);
        const PoolAdd added = cards.HasAside(card)
                                  ? group.pool.Add(cards.Strokes(card), handicap, player)
                                  : group.pool.AddBytes(cards.Bytes(card), handicap, player);
        if (added.kind == PoolAdd::Kind::NoStroke) {
            ++result.withoutScore;
            continue;
        }
        if (!added.Added()) {
            result.stop = added.kind == PoolAdd::Kind::Full ? ParsedAdd::Stop::Full
                                                            : ParsedAdd::Stop::TooLarge;
            result.line = cards.Line(card);
            result.hole = added.hole;
            return result;
        }
        if (dated) {
            RememberCard(group, SeenSlot(day, hash, part, group.pool.Size() - 1), hash);
        }
        if (player != 0 && !known) {
            group.playerNumbers.emplace(cards.Players()[name], player);
            ++group.players;
            number = player;
        }
        if (day != ParsedCards::NoDay) {
            group.first = group.first ? std::min(*group.first, day) : day;
            group.last = group.last ? std::max(*group.last, day) : day;
        }
        ++result.added;
        result.withHandicap += handicap ? 1 : 0;
    }
    return result;
}

GroupAdd PoolGroups::Add(const CardFacts& facts, const RoundStrokes& strokes,
                         std::optional<double> handicap, int part) {
    const int otherBefore = otherGroup + outsideDates + undated;
    ParsedCards card;
    card.Add(strokes, facts, handicap, part, 0);
    const ParsedAdd added = AddParsed(card);
    switch (added.stop) {
    case ParsedAdd::Stop::TooManyGroups:
        return {.tooManyGroups = true};
    case ParsedAdd::Stop::Full:
        return {.pool = {PoolAdd::Kind::Full}};
    case ParsedAdd::Stop::TooLarge:
        return {.pool = {PoolAdd::Kind::TooLarge, added.hole}};
    case ParsedAdd::Stop::None:
        break;
    }
    if (added.withoutScore > 0) {
        return {.pool = {PoolAdd::Kind::NoStroke}};
    }
    return {.passedOver = otherGroup + outsideDates + undated > otherBefore,
            .duplicate = added.duplicates > 0};
}

std::size_t PoolGroups::Rounds() const {
    std::size_t rounds = 0;
    for (const RoundGroup& group : groups_) {
        rounds += group.pool.Size();
    }
    return rounds;
}

PoolGroups::Mark PoolGroups::Now() const {
    Mark mark{{}, otherGroup, outsideDates, undated};
    for (const RoundGroup& group : groups_) {
        mark.groups.push_back({group.pool.Size(), group.first, group.last, group.players});
    }
    return mark;
}

void PoolGroups::Restore(const Mark& mark) {
    std::erase_if(groupNumbers_,
                  [&](const auto& entry) { return entry.second >= mark.groups.size(); });
    groups_.resize(mark.groups.size());
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        RoundGroup& group = groups_[g];
        const Mark::Group& then = mark.groups[g];
        group.pool.Truncate(then.rounds);
        group.first = then.first;
        group.last = then.last;
        group.players = then.players;
        if (!group.seen.empty()) {
            RebuildSeen(group, group.seen.size(), then.rounds);
        }
        std::erase_if(group.playerNumbers, [&](const auto& entry) {
            return entry.second > static_cast<std::uint32_t>(then.players);
        });
    }
    otherGroup = mark.otherGroup;
    outsideDates = mark.outsideDates;
    undated = mark.undated;
}

} // namespace holecraft
