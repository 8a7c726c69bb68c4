#pragma once

#include "parallel/ThreadSettings.h"

#include "cards/CardError.h"
#include "cards/PendingCards.h"
#include "cards/PlayerNames.h"
#include "cards/SeenCards.h"
#include "result/Result.h"
#include "rounds/RoundPool.h"
#include "rounds/RoundSource.h"
#include "text/Dates.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace holecraft {

/// What a card says beyond its strokes, as its fields hold it.
struct CardFacts {
    std::string_view course;
    std::string_view tee;
    std::string_view gender;
    std::string_view player;
};

/// The cards to take: those of one course, tee or gender, and of a season, when given.
struct CardFilter {
    std::optional<std::string> course;
    std::optional<std::string> tee;
    std::optional<std::string> gender;
    std::optional<Day> from;
    std::optional<Day> to;
    bool ByDate() const { return from || to; }
};

/// The rounds of one course, tee and gender.
struct RoundGroup {
    GroupKey key{};
    RoundPool pool{};
    std::optional<Day> first{}; // the dates the rounds span, where cards give them
    std::optional<Day> last{};
    int players = 0;               // told apart by name, without case and blanks
    PlayerNumbers playerNumbers{}; // by the player's number among all names
    /// The cards that name their player and day, to know one given twice.
    SeenCards seen{};
    /// The days of the rounds from pendingFrom on, not yet looked up (NoDay for none), and
    /// which round of a card of 36 holes each is.
    PendingCards pending{};
    std::size_t pendingFrom = 0;
    /// The cards given twice so far, counted once.
    int duplicates = 0;
};

/// Cards given twice, found once a file's cards are in.
struct OnceCounted {
    int duplicates = 0;
    int withHandicap = 0; // of them
};

class ParsedCards;

/// A group's course, tee and gender as the first card of it gives them, without blanks
/// around them.
struct CardGroupFacts {
    std::string course;
    std::string tee;
    std::string gender;
};

/// What became of cards given to the groups at once.
struct ParsedAdd {
    int added = 0;
    int withoutScore = 0; // cards without a counted stroke, left out
    int withHandicap = 0; // of those added
};

/// What became of a card given to the groups.
struct GroupAdd {
    PoolAdd pool{PoolAdd::Kind::Added};
    bool passedOver = false;    // the filter does not take it
    bool tooManyGroups = false; // it would start a group past MostGroups
    bool duplicate = false;     // the same player, day and strokes as a card before
};

/// Rounds kept apart by course, tee and gender, in the order their groups first appear.
class PoolGroups {
public:
    /// More groups than this are refused: each gets an analysis of its own, and a column
    /// that is no tee at all (a name on every card, say) would ask for thousands.
    static constexpr std::size_t MostGroups = 100;

    /// Each group holds at most `maxRounds` rounds (fewer than a pool may only to try the
    /// limit, or to fill a pool that holds some already).
    explicit PoolGroups(CardFilter filter = {}, std::size_t maxRounds = RoundPool::MaxRounds)
        : filter_(std::move(filter)), maxRounds_(maxRounds) {}

    /// Adds a card to its group, unless the filter passes it over (then counted) or the
    /// group has it already: the same player, day and strokes, as exports that overlap give.
    /// `part` tells apart the rounds of one card of 36 holes, 0 and 1.
    GroupAdd Add(const CardFacts& facts, const RoundStrokes& strokes,
                 std::optional<double> handicap, int part = 0);
    /// The same for parsed cards in turn; refused at the line of the first card that cannot
    /// be added (TooManyGroups, TooManyRounds, or TooLarge with its hole as the column), after
    /// those before it. Whether a card is one given before is known only after CountOnce().
    Result<ParsedAdd, CardError> AddParsed(ParsedCards& cards);

    /// Drops the cards added since the last time that the groups have already (the same
    /// player, day and strokes), on every core, and says how many.
    OnceCounted CountOnce();

    /// The threads the reading of cards into the groups, and the looking up of cards given
    /// twice, may use (0: one a usable core).
    void SetThreads(unsigned threads) { threads_ = threads; }
    unsigned Threads() const { return threads_; }

    /// Where given, follows the reading of a large file in parts, and may cancel it.
    void SetControl(RunControl* control) { control_ = control; }
    RunControl* Control() const { return control_; }

    /// The order of day and month in dates of numbers alone, where whoever reads the files
    /// knows it; else each file's dates must show it.
    void SetDayOrder(DayOrder order) { dayOrder_ = order; }
    DayOrder GivenDayOrder() const { return dayOrder_; }

    /// The players every group's cards name, numbered once for all the groups.
    PlayerNames& Names() const { return *names_; }

    const std::vector<RoundGroup>& Groups() const { return groups_; }
    /// The place of the group of that course, tee and gender, where there is one.
    std::optional<std::size_t> Find(std::string_view course, std::string_view tee,
                                    std::string_view gender) const;
    std::size_t Rounds() const;
    /// The rounds of the one group there is, taken out of the groups; nothing where there
    /// are more or none.
    std::optional<RoundPool> TakeOnlyPool();

    /// Frees what adding cards takes beside the pools (the cards remembered to know one
    /// given twice, and the players' names), once every card is added: no card may be
    /// added after.
    void FinishAdding();
    /// The pool of the group at `place`, taken out for the analysis to change as it goes,
    /// once every card is added; the group keeps an empty pool.
    RoundPool TakePool(std::size_t place) {
        return std::exchange(groups_[place].pool, RoundPool(maxRounds_));
    }

    /// Cards passed over: of another course, tee or gender; outside the dates; or, when
    /// taking a season, without a date.
    const CardsPassedOver& PassedOver() const { return passedOver_; }

    /// Where the groups stand, to go back to when a file is refused.
    struct Mark {
        struct Group {
            std::size_t rounds;
            std::optional<Day> first;
            std::optional<Day> last;
            int players;
        };
        std::vector<Group> groups;
        CardsPassedOver passedOver;
    };
    Mark Now() const;
    void Restore(const Mark& mark);

private:
    // A group's place, PassedOverGroup where the filter does not take it, or nothing when it
    // would be a group too many.
    static constexpr std::size_t PassedOverGroup = SIZE_MAX;
    std::optional<std::size_t> GroupOf(const CardGroupFacts& facts);
    bool InSeason(Day day);
    // Drops a group's cards added since the last look that it has already.
    OnceCounted CountOnceIn(RoundGroup& group);

    CardFilter filter_;
    std::size_t maxRounds_;
    unsigned threads_ = 0;
    RunControl* control_ = nullptr;
    DayOrder dayOrder_ = DayOrder::Unknown;
    // Cards given twice found before CountOnce, where a full pool had to drop them at once.
    OnceCounted early_;
    CardsPassedOver passedOver_;
    std::vector<RoundGroup> groups_;
    // Shared by copies: a name's number says nothing but which name it is.
    std::shared_ptr<PlayerNames> names_ = std::make_shared<PlayerNames>();
    // Each group by its course, tee and gender as compared, so that finding one costs the
    // same however many there are.
    std::unordered_map<std::string, std::size_t> groupNumbers_;
};

} // namespace holecraft
