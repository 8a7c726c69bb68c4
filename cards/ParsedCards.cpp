/*
 * Keeps cards column by column: entry n of the handicaps, days, players, groups, parts and lines
 * belongs to card n, and its strokes take HoleCount bytes. Strokes that do not fit a byte,
 * pick-ups and undecided dates sit in side lists keyed by card or hole position. Add appends in
 * card order, which keeps those lists sorted for the readers' binary searches. TakeDate learns the
 * file's order of day and month, and Settle then corrects the dates already added.
 */
#include "cards/ParsedCards.h"

#include "cards/CardColumns.h"
#include "text/Blanks.h"

#include <algorithm>
#include <cmath>

namespace holecraft {

ParsedCards::ParsedCards(DayOrder given) {
    dates_.order = given;
    dates_.given = given != DayOrder::Unknown;
}

// Returns false when the date contradicts the order given at the start or shown by an earlier
// date. A date that shows no order contradicts nothing and returns true. The first one that shows
// an order fixes it for the rest.
bool ParsedCards::TakeDate(const DateReading& date, std::string_view text, int line) {
    if (date.kind == DateReading::Kind::Either && dates_.order == DayOrder::Unknown &&
        dates_.firstEither == 0) {
        dates_.firstEither = line;
        dates_.either = text;
    }
    if (date.kind != DateReading::Kind::Read || date.shows == DayOrder::Unknown) {
        return true;
    }
    if (dates_.order == DayOrder::Unknown) {
        dates_.order = date.shows;
        dates_.shownOn = line;
        dates_.shownBy = text;
        Settle(date.shows);
    }
    return dates_.order == date.shows;
}

void ParsedCards::Settle(DayOrder order) {
    dates_.order = order;
    // The days Add stored stand unless month first is the answer; then the other reading, kept in
    // either_, replaces them.
    for (const auto& [card, monthFirst] : either_) {
        if (order == DayOrder::MonthFirst) {
            days_[card] = monthFirst;
        }
    }
    either_.clear();
}

void ParsedCards::Add(const RoundStrokes& strokes, const CardFacts& facts, const DateReading& date,
                      std::optional<double> handicap, int part, int line, PickUps pickUps) {
    const std::size_t card = Size();
    if (pickUps != 0) {
        pickUps_.emplace_back(card, pickUps);
    }
    for (std::size_t h = 0; h < HoleCount; ++h) {
        const std::uint8_t byte = RoundPool::ByteOf(strokes[h]);
        bytes_.push_back(byte);
        if (byte == RoundPool::AsideByte) {
            // Positions rise from card to card and hole to hole, so the list stays sorted: card 2
            // with h at 3 is kept at 2 * 18 + 3 = 39.
            aside_.emplace_back(card * HoleCount + h, strokes[h]);
        }
    }
    // NaN marks a card without a handicap. A float is less exact than the double given: 12.3 comes
    // back as about 12.3000002.
    handicaps_.push_back(handicap ? static_cast<float>(*handicap)
                                  : std::numeric_limits<float>::quiet_NaN());
    if (date.kind == DateReading::Kind::Either && dates_.order == DayOrder::Unknown) {
        either_.emplace_back(card, date.monthFirst);
    }
    days_.push_back(date.kind == DateReading::Kind::None ? NoDay : date.In(dates_.order));
    players_.push_back(PlayerOf(facts.player));
    const std::uint32_t group = GroupOf(facts);
    groups_.push_back(group);
    std::vector<int>& parRows = groupParRows_[group];
    // The last entry is the quick test; the search catches a return to an earlier par row: with 1
    // and 2 listed, 1 is not added again.
    if (parRows.empty() || parRows.back() != parRow_) {
        if (std::find(parRows.begin(), parRows.end(), parRow_) == parRows.end()) {
            parRows.push_back(parRow_);
        }
    }
    parts_.push_back(static_cast<std::uint8_t>(part));
    lines_.push_back(line);
}

std::uint32_t ParsedCards::PlayerOf(std::string_view name) {
    if (name == lastPlayer_ && !players_.empty()) {
        return lastPlayerIndex_;
    }
    lastPlayer_ = name;
    std::string key = ComparableName(name);
    if (key.empty()) {
        return lastPlayerIndex_ = 0;
    }
    const NameKey nameKey = KeyOfName(key);
    return lastPlayerIndex_ = playerIndex_.NumberOf(nameKey, [&] {
        playerKeys_.push_back(nameKey);
        return static_cast<std::uint32_t>(playerKeys_.size() - 1);
    });
}

// Goes on from where the last call stopped, so nameNumbers_[n] belongs to playerKeys_[n] and it
// can be called again after more cards.
void ParsedCards::NamePlayers(PlayerNames& names) {
    if (nameNumbers_.size() == playerKeys_.size()) {
        return;
    }
    PlayerNames::Remembered& remembered = names.RememberedHere();
    for (std::size_t player = nameNumbers_.size(); player < playerKeys_.size(); ++player) {
        nameNumbers_.push_back(remembered.NumberOf(playerKeys_[player]));
    }
}

// Swapping with an empty vector gives the memory back, which clear() would keep. The keys are gone
// afterwards, so NamePlayers has to run first, and no more cards should be added.
void ParsedCards::ForgetNames() {
    std::vector<NameKey>().swap(playerKeys_);
    playerIndex_ = {};
}

// Compares the raw texts with the last card's before building a key. Spellings with the same
// ComparableGroup share a number, and the group keeps the trimmed texts of the first one met.
std::uint32_t ParsedCards::GroupOf(const CardFacts& facts) {
    if (lastGroup_ != UINT32_MAX && facts.course == lastCourse_ && facts.tee == lastTee_ &&
        facts.gender == lastGender_) {
        return lastGroup_;
    }
    lastCourse_ = facts.course;
    lastTee_ = facts.tee;
    lastGender_ = facts.gender;
    std::string key = ComparableGroup(facts.course, facts.tee, facts.gender);
    const auto [found, fresh] =
        groupIndex_.try_emplace(std::move(key), static_cast<std::uint32_t>(groupFacts_.size()));
    if (fresh) {
        groupParRows_.emplace_back();
        groupFacts_.push_back({std::string(WithoutBlanks(facts.course, SpacesAndTabs)),
                               std::string(WithoutBlanks(facts.tee, SpacesAndTabs)),
                               std::string(WithoutBlanks(facts.gender, SpacesAndTabs))});
    }
    return lastGroup_ = found->second;
}

void ParsedCards::Clear() {
    bytes_.clear();
    aside_.clear();
    pickUps_.clear();
    handicaps_.clear();
    days_.clear();
    players_.clear();
    groups_.clear();
    parts_.clear();
    lines_.clear();
    // Its entries are positions in days_, so they have to go with it, or a later Settle would
    // change other cards' days.
    either_.clear();
    // The names and what the dates told of their order stay: later cards of the same players are
    // told by the same numbers.
}

bool ParsedCards::HasAside(std::size_t card) const {
    const std::uint8_t* bytes = Bytes(card);
    return std::find(bytes, bytes + HoleCount, RoundPool::AsideByte) != bytes + HoleCount;
}

RoundStrokes ParsedCards::Strokes(std::size_t card) const {
    RoundStrokes strokes{};
    const std::uint8_t* bytes = Bytes(card);
    for (std::size_t h = 0; h < HoleCount; ++h) {
        strokes[h] = bytes[h];
        if (bytes[h] == RoundPool::AsideByte) {
            const std::uint64_t at = card * HoleCount + h;
            // Read without a test for the end: Add writes an entry here along with each AsideByte,
            // so the search finds one.
            strokes[h] =
                std::lower_bound(aside_.begin(), aside_.end(), at,
                                 [](const auto& kept, std::uint64_t p) { return kept.first < p; })
                    ->second;
        }
    }
    return strokes;
}

PickUps ParsedCards::PickedUp(std::size_t card) const {
    const auto at =
        std::lower_bound(pickUps_.begin(), pickUps_.end(), card,
                         [](const auto& kept, std::size_t c) { return kept.first < c; });
    // A card without pick-ups has no entry, and the search then lands on a later card or the end.
    return at != pickUps_.end() && at->first == card ? at->second : 0;
}

std::optional<double> ParsedCards::Handicap(std::size_t card) const {
    const float handicap = handicaps_[card];
    return std::isnan(handicap) ? std::nullopt : std::optional<double>(handicap);
}

} // namespace holecraft
