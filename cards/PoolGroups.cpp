/*
 * Sorts cards into groups by course, tee and gender, each with its own pool of rounds and its own
 * numbering of players. A card passes the filter, finds or starts its group, passes the season,
 * and goes into the pool with an entry in the group's pending list; a single card takes the same
 * path as a parsed batch. Cards given twice are dropped later, when the pending rounds are looked
 * up, or sooner if a pool fills. The pending list holds one entry for each round from pendingFrom
 * to the end of the pool, so the two must change together.
 */
#include "cards/PoolGroups.h"

#include "cards/CardColumns.h"
#include "cards/ParsedCards.h"

#include "text/Blanks.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include <malloc.h>

namespace holecraft {

namespace {

// Whether the field names the same course, tee or gender as the filter, if there is one.
bool Matches(const std::optional<std::string>& wanted, std::string_view field) {
    return !wanted || ComparableName(*wanted) == ComparableName(field);
}

} // namespace

std::optional<std::size_t> PoolGroups::GroupOf(const CardGroupFacts& facts) {
    // The filter comes before the look-up, so cards it passes over never start a group or count
    // towards MostGroups.
    if (!Matches(filter_.course, facts.course) || !Matches(filter_.tee, facts.tee) ||
        !Matches(filter_.gender, facts.gender)) {
        return PassedOverGroup;
    }
    const std::string key = ComparableGroup(facts.course, facts.tee, facts.gender);
    if (const auto known = groupNumbers_.find(key); known != groupNumbers_.end()) {
        return known->second;
    }
    if (groups_.size() >= MostGroups) {
        return std::nullopt;
    }
    groupNumbers_.emplace(key, groups_.size());
    // Growing groups_ may move the groups, so a reference to one must not be held across a call of
    // GroupOf.
    RoundGroup& group = groups_.emplace_back(RoundGroup{.pool = RoundPool(maxRounds_)});
    group.key = {facts.course, facts.tee, facts.gender};
    return groups_.size() - 1;
}

std::optional<std::size_t> PoolGroups::Find(std::string_view course, std::string_view tee,
                                            std::string_view gender) const {
    const auto known = groupNumbers_.find(ComparableGroup(course, tee, gender));
    return known == groupNumbers_.end() ? std::nullopt : std::optional(known->second);
}

bool PoolGroups::InSeason(Day day) {
    if (!filter_.ByDate()) {
        return true;
    }
    // NoDay is the lowest Day there is: unless caught here, it would pass as in season when only
    // `to` is given. Both ends of the season are included below.
    if (day == ParsedCards::NoDay) {
        ++passedOver_.undated;
        return false;
    }
    if ((filter_.from && day < *filter_.from) || (filter_.to && day > *filter_.to)) {
        ++passedOver_.outsideDates;
        return false;
    }
    return true;
}

// On a refusal the cards before the refused one stay in their groups; a caller who wants all or
// nothing takes a Mark with Now first and goes back with Restore.
Result<ParsedAdd, CardError> PoolGroups::AddParsed(ParsedCards& cards) {
    ParsedAdd result;
    const auto refused = [&cards](CardError::Fault fault, std::size_t card, int hole) {
        CardError error{std::move(fault)};
        error.line = cards.Line(card);
        error.column = hole;
        return error;
    };
    // Each group and player of the cards as this pool numbers them, found once for all the
    // cards that name them: the group's place (or PassedOverGroup), and the player's number
    // in it (0 for not yet known).
    constexpr std::size_t Unknown = SIZE_MAX - 1;
    // This comes first, because PlayerCount and NameNumber below read what it fills in.
    cards.NamePlayers(*names_);
    std::vector<std::size_t> groupOf(cards.Groups().size(), Unknown);
    std::vector<std::vector<std::uint32_t>> numbers(cards.Groups().size());
    const bool anyAside = cards.AnyAside();
    const bool anyPickUp = cards.AnyPickUp();
    for (std::size_t card = 0; card < cards.Size(); ++card) {
        const std::uint32_t local = cards.Group(card);
        if (groupOf[local] == Unknown) {
            // The group is looked up before the card's day is checked, so a group can exist
            // without any rounds.
            const auto found = GroupOf(cards.Groups()[local]);
            if (!found) {
                return refused(CardError::TooManyGroups{}, card, 0);
            }
            groupOf[local] = *found;
            numbers[local].assign(cards.PlayerCount(), 0);
        }
        if (groupOf[local] == PassedOverGroup) {
            ++passedOver_.otherGroup;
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
            number = group.playerNumbers.Find(cards.NameNumber(name));
        }
        const bool known = number != 0;
        // A new player's number is only proposed here: in a group of 12 players it is 13, and it
        // is recorded further down once the round is in. A card refused or without strokes thus
        // uses up no number.
        const std::uint32_t player = name == 0 ? 0
                                     : known   ? number
                                               : static_cast<std::uint32_t>(group.players + 1);
        const int part = cards.Part(card);
        const std::optional<double> handicap = cards.Handicap(card);
        const bool aside = anyAside && cards.HasAside(card);
        // The day goes with the round: the holes of one day play alike (the weather, the
        // pins), which the errors of their differences take into account.
        const auto dated =
            day != ParsedCards::NoDay ? std::optional<std::int32_t>(day) : std::nullopt;
        const PickUps pickUps = anyPickUp ? cards.PickedUp(card) : 0;
        const auto add = [&] {
            return aside ? group.pool.Add(cards.Strokes(card), handicap, player, dated, pickUps)
                         : group.pool.AddBytes(cards.Bytes(card), handicap, player, dated, pickUps);
        };
        PoolAdd added = add();
        // The limit is of the rounds kept: a full pool first drops the cards given twice.
        if (added.kind == PoolAdd::Kind::Full && !group.pending.Empty()) {
            // In a pool limited to 3 that holds A, B and A again, a fourth card C finds it full;
            // dropping the second A leaves 2, and C goes in as the third. What is dropped here is
            // kept in early_ for the next CountOnce to report.
            const OnceCounted once = CountOnceIn(group);
            early_.duplicates += once.duplicates;
            early_.withHandicap += once.withHandicap;
            added = add();
        }
        // Still full, the card may yet be one the pool has: then it is dropped, not refused.
        if (added.kind == PoolAdd::Kind::Full && known && day != ParsedCards::NoDay &&
            group.seen.Has(group.pool, player, day, part, cards.Strokes(card))) {
            // The card counts as added as well as duplicate, just as one does that goes into the
            // pool and is dropped by a later look-up.
            ++early_.duplicates;
            ++group.duplicates;
            early_.withHandicap += handicap ? 1 : 0;
            ++result.added;
            result.withHandicap += handicap ? 1 : 0;
            continue;
        }
        if (added.kind == PoolAdd::Kind::NoStroke) {
            ++result.withoutScore;
            continue;
        }
        if (!added.Added()) {
            return added.kind == PoolAdd::Kind::Full
                       ? refused(CardError::TooManyRounds{}, card, 0)
                       : refused(CardError::TooLarge{}, card, added.hole);
        }
        // Whether it is a card given before is known once the file's cards are all in.
        if (group.pending.Empty()) {
            // A pool of 10 rounds now has 11, so the pending ones start at index 10.
            group.pendingFrom = group.pool.Size() - 1;
        }
        group.pending.Add(part);
        if (player != 0 && !known) {
            group.playerNumbers.Set(cards.NameNumber(name), player);
            ++group.players;
            // `number` refers into the table for this batch, so the player's later cards here skip
            // the group's look-up.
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
    // AddParsed does not say that a card was passed over, so it is told from the growth of this
    // total.
    const int otherBefore = passedOver_.Total();
    ParsedCards card;
    card.Add(strokes, facts, {}, handicap, part, 0);
    const auto added = AddParsed(card);
    if (!added) {
        const CardError& refusal = added.Error();
        if (refusal.Is<CardError::TooManyGroups>()) {
            return {.tooManyGroups = true};
        }
        return {.pool = refusal.Is<CardError::TooManyRounds>()
                            ? PoolAdd{PoolAdd::Kind::Full}
                            : PoolAdd{PoolAdd::Kind::TooLarge, refusal.column}};
    }
    if (added->withoutScore > 0) {
        return {.pool = {PoolAdd::Kind::NoStroke}};
    }
    return {.passedOver = passedOver_.Total() > otherBefore,
            .duplicate = CountOnce().duplicates > 0};
}

OnceCounted PoolGroups::CountOnceIn(RoundGroup& group) {
    OnceCounted once;
    if (group.pending.Empty()) {
        return once;
    }
    const std::vector<std::size_t> twice =
        group.seen.Duplicates(group.pool, group.pendingFrom, group.pending, threads_);
    // The places in `twice` are those before the drop, so the handicaps have to be read first.
    for (const std::size_t round : twice) {
        once.withHandicap += group.pool.Handicap(round) ? 1 : 0;
    }
    once.duplicates = static_cast<int>(twice.size());
    group.duplicates += once.duplicates;
    group.pool.Drop(twice);
    group.seen.Dropped(twice);
    group.pending.Clear();
    return once;
}

OnceCounted PoolGroups::CountOnce() {
    // Taking early_ and zeroing it reports each early find once: 2 dropped early and 3 found now
    // give 5, and a second call with no new cards gives 0.
    OnceCounted once = std::exchange(early_, {});
    for (RoundGroup& group : groups_) {
        const OnceCounted counted = CountOnceIn(group);
        once.duplicates += counted.duplicates;
        once.withHandicap += counted.withHandicap;
    }
    return once;
}

std::size_t PoolGroups::Rounds() const {
    std::size_t rounds = 0;
    for (const RoundGroup& group : groups_) {
        rounds += group.pool.Size();
    }
    return rounds;
}

// Only sizes and dates are noted, not the rounds. Take the mark with nothing pending, as after
// CountOnce, since Restore empties the pending lists whole.
PoolGroups::Mark PoolGroups::Now() const {
    Mark mark{{}, passedOver_};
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
        group.seen.Forget(group.pool, then.rounds);
        group.pending.Clear();
        // Players are numbered in rising order, so those above the old count are the ones met
        // since: with 40 at the mark and 43 now, 41 to 43 are forgotten.
        group.playerNumbers.KeepUpTo(static_cast<std::uint32_t>(then.players));
    }
    passedOver_ = mark.passedOver;
    early_ = {};
}

void PoolGroups::FinishAdding() {
    for (RoundGroup& group : groups_) {
        group.seen = {};
        group.pending = {};
        group.playerNumbers = {};
    }
    // A new object, not a cleared one: copies of these groups may share the old names, which are
    // freed when the last holder lets go.
    names_ = std::make_shared<PlayerNames>();
    // Back to the system, rather than kept by the heap for tables no card will fill.
    ::malloc_trim(0);
}

std::optional<RoundPool> PoolGroups::TakeOnlyPool() {
    if (groups_.size() != 1) {
        return std::nullopt;
    }
    RoundPool pool = std::move(groups_.front().pool);
    groups_.clear();
    // The index goes with the groups, or Find would return a place that no longer exists.
    groupNumbers_.clear();
    return pool;
}

} // namespace holecraft
