#pragma once

#include "cards/PlayerNames.h"
#include "cards/PoolGroups.h"
#include "rounds/RoundPool.h"
#include "rounds/RoundSource.h"
#include "text/Dates.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace holecraft {

/// Cards as a reader parses them, before they go to their groups: compactly, and with what
/// each card says already read and compared, so that parts of a file can be parsed on every
/// core and then handed to the groups in the file's order at little cost a card.
class ParsedCards {
public:
    /// A card's day where it gives no date.
    static constexpr Day NoDay = std::numeric_limits<Day>::min();

    /// What the dates tell of the order of their day and month.
    struct Dates {
        DayOrder order = DayOrder::Unknown;
        bool given = false;  // by whoever reads the file, not by a date
        int shownOn = 0;     // the line of the first date that allows one order only
        std::string shownBy; // and its text
        int firstEither = 0; // the line of the first date that could be either, where the
        std::string either;  // order was not known by then, and its text
    };

    explicit ParsedCards(DayOrder given = DayOrder::Unknown);

    /// Takes the date of the card on `line` into what the dates tell of their order: false,
    /// and nothing taken, where it allows only the order the dates before it ruled out.
    bool TakeDate(const DateReading& date, std::string_view text, int line);
    /// Adds a card, the row on `line` of the part parsed, with its date as read (and taken).
    /// `part` tells apart the two rounds of a card of 36 holes.
    /// `pickUps`: the holes picked up.
    void Add(const RoundStrokes& strokes, const CardFacts& facts, const DateReading& date,
             std::optional<double> handicap, int part, int line, PickUps pickUps = 0);
    const Dates& DatesRead() const { return dates_; }
    /// The par row naming no course that the cards added from now on come under, as an
    /// index into the reader's par rows (-1: none yet).
    void UnderParRow(int row) { parRow_ = row; }
    /// For each group, the par rows its cards came under, in the order first met.
    const std::vector<std::vector<int>>& ParRowsOfGroups() const { return groupParRows_; }
    /// Whether some cards' days wait for the order of day and month to be known.
    bool Undecided() const { return !either_.empty(); }
    /// Gives every card waiting for it its day in `order`, now known.
    void Settle(DayOrder order);

    std::size_t Size() const { return lines_.size(); }
    bool Empty() const { return lines_.empty(); }
    void Clear();

    const std::uint8_t* Bytes(std::size_t card) const { return &bytes_[card * HoleCount]; }
    /// The strokes of a card, where some are kept aside of the bytes.
    RoundStrokes Strokes(std::size_t card) const;
    bool HasAside(std::size_t card) const;
    /// Whether any card keeps a stroke aside of the bytes.
    bool AnyAside() const { return !aside_.empty(); }
    /// The holes of a card picked up.
    PickUps PickedUp(std::size_t card) const;
    bool AnyPickUp() const { return !pickUps_.empty(); }
    std::optional<double> Handicap(std::size_t card) const;
    Day DayOf(std::size_t card) const { return days_[card]; }
    int Part(std::size_t card) const { return parts_[card]; }
    int Line(std::size_t card) const { return lines_[card]; }

    /// The card's player, as an index of the players of these cards, told apart by their
    /// names as names are compared (0 where the card names none), and its
    /// group, as an index into Groups().
    std::uint32_t Player(std::size_t card) const { return players_[card]; }
    std::uint32_t Group(std::size_t card) const { return groups_[card]; }
    /// Numbers the players not numbered yet among all the names of the reading.
    void NamePlayers(PlayerNames& names);
    /// Frees the names once numbered, where no card is added after: a part parsed on a core
    /// of its own frees them there.
    void ForgetNames();
    /// The players, the empty name among them, once numbered.
    std::size_t PlayerCount() const { return nameNumbers_.size(); }
    /// The number among all names of the player of an index of Player(), once numbered; 0 for
    /// the empty name.
    std::uint32_t NameNumber(std::uint32_t player) const { return nameNumbers_[player]; }
    using GroupFacts = CardGroupFacts;
    const std::vector<GroupFacts>& Groups() const { return groupFacts_; }

private:
    std::uint32_t PlayerOf(std::string_view name);
    std::uint32_t GroupOf(const CardFacts& facts);

    std::vector<std::uint8_t> bytes_;
    std::vector<std::pair<std::uint64_t, double>> aside_; // (card × HoleCount + hole - 1, strokes)
    std::vector<std::pair<std::size_t, PickUps>> pickUps_; // (card, its holes picked up)
    std::vector<float> handicaps_;                         // NaN for none
    std::vector<Day> days_;
    Dates dates_;
    std::vector<std::pair<std::size_t, Day>> either_; // (card, its day read month first)
    std::vector<std::uint32_t> players_;
    std::vector<std::uint32_t> groups_;
    std::vector<std::uint8_t> parts_;
    std::vector<int> lines_;
    std::vector<NameKey> playerKeys_{NameKey{}}; // by index; the first is the empty name's
    NameTable playerIndex_;                      // the index of each, from 1
    std::vector<std::uint32_t> nameNumbers_{0};
    std::vector<GroupFacts> groupFacts_;
    std::vector<std::vector<int>> groupParRows_;
    int parRow_ = -1;
    std::unordered_map<std::string, std::uint32_t> groupIndex_;
    // The last card's facts as given, to spare comparing names where cards in a row agree.
    std::string lastCourse_, lastTee_, lastGender_, lastPlayer_;
    std::uint32_t lastGroup_ = UINT32_MAX;
    std::uint32_t lastPlayerIndex_ = 0;
};

} // namespace holecraft
