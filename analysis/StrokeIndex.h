#pragma once

#include "analysis/AllocationRules.h"
#include "sheet/CellRef.h"

#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace holecraft {

class RuleSearchMemo;

using HoleValues = std::array<double, HoleCount>;

/// Difficulties closer than this count as equal: they differ by the rounding of the
/// arithmetic (‹ .0999999999999996› against ‹ .1›), not by the rounds.
inline constexpr double SameDifficulty = 1e-9;

using HoleCounts = std::array<int, HoleCount>;

/// A figure for each pair of holes, hole a's row at a - 1.
using HoleMatrix = std::array<HoleValues, HoleCount>;

/// A hole's figures from fewer rounds than this are uncertain, however small their spread:
/// a handful of rounds can agree by chance (three identical ones have a standard error of 0),
/// and below about 20 the spread itself is known to no better than a sixth.
inline constexpr int MinimumRounds = 20;

/// Where the counts of rounds are not given, as in figures worked by hand: enough on every hole.
inline constexpr HoleCounts EnoughRounds = [] {
    HoleCounts counts{};
    counts.fill(std::numeric_limits<int>::max());
    return counts;
}();

struct SharedRounds;

/// The nines on the rounds that played all 18 holes, where some rounds did not: each nine's
/// difficulty over those rounds, the standard error of the back's less the front's, and how
/// many rounds there are.
struct NinesOnShared {
    double front = 0;
    double back = 0;
    double standardError = 0;
    int rounds = 0;
};

/// How hard each hole played: its difficulty (mean strokes minus par, higher is harder),
/// the standard error of that figure, infinite where the rounds cannot give one, and the
/// rounds it rests on.
struct CourseDifficulty {
    HoleValues value{};
    HoleValues standardError{};
    HoleCounts rounds = EnoughRounds;
    /// Where the rounds are by so few players that their figures look surer than they are
    /// (fewer than 20, some with more than one round): how many. No decision is settled then.
    int fewPlayers = 0;
    /// The covariance of the holes' figures, from the rounds that played both holes of each
    /// pair; none where only each hole's error is known (figures worked by hand, a resample),
    /// and the holes are then taken as independent.
    std::optional<HoleMatrix> covariance{};
    /// What the days of the rounds add to it, where the cards give them: the holes of one day
    /// play alike across the players. Added to a difference's variance only where it adds.
    std::optional<HoleMatrix> dayCovariance{};
    /// Where some rounds did not play every hole (nine-hole and part rounds): the holes set
    /// against each other on the rounds that played both, and the nines on the rounds that
    /// played all 18. Two holes' own means would come from different rounds.
    std::shared_ptr<const SharedRounds> shared{};
    std::optional<NinesOnShared> sharedNines{};
};

/// Two holes (from 0) set against each other: the difficulty of a less that of b, and the
/// standard error of that difference.
struct HoleGap {
    double difference = 0;
    double standardError = 0;
};
/// On the rounds that played both where some rounds did not play every hole (an infinite
/// error where no two units did), else from each hole's own rounds with DifferenceError.
HoleGap GapBetween(const CourseDifficulty& difficulty, std::size_t a, std::size_t b);

/// The standard error of the difference between two holes' difficulties (from 0): from their
/// covariance where it is known, with what the days add, else of the two taken as
/// independent. Infinite where either hole has none.
double DifferenceError(const CourseDifficulty& difficulty, std::size_t a, std::size_t b);

/// The standard error of the back nine's difficulty less the front's, in the same way.
double NinesMarginError(const CourseDifficulty& difficulty);

/// The back nine takes the odd indexes only when it plays harder by at least this many
/// strokes a round in all: less than half a stroke over nine holes changes no match, and
/// with enough rounds any margin at all would pass a test of significance alone.
inline constexpr double PracticalNineMargin = 0.5;

/// Which nine takes the odd indexes. The back nine takes them only when it plays harder by
/// PracticalNineMargin, and by more than two standard errors of the margin between the nines.
struct NineChoice {
    double front = 0; // total difficulty of holes 1 to 9
    double back = 0;  // of holes 10 to 18
    /// Of back minus front (NinesMarginError); infinite when a hole has none.
    double standardError = 0;
    bool oddToBack = false;
    /// The rounds settle the choice: every hole has MinimumRounds, and the margin lies more
    /// than two standard errors from PracticalNineMargin, one way or the other.
    bool settled = false;
    /// Holes with fewer than MinimumRounds rounds, on which the choice cannot rest.
    std::vector<int> uncertainHoles{};
    /// Where some rounds did not play every hole, the rounds that played all 18, on which
    /// the nines were compared; none where every round did.
    std::optional<int> sharedRounds{};
};

/// One decision of the allocation: index `index` went to `hole` over `runnerUp`, the hole
/// that would have had it had the two compared the other way round (0 when no other hole
/// could have). A move is index 1 or 2 taken to one of the six hardest holes; its runner-up
/// is the hole it left.
struct AllocationStep {
    enum class Kind { Pick, Move };
    Kind kind = Kind::Pick;
    int index = 0;
    int hole = 0;
    int runnerUp = 0;
    /// The two holes lie more than one standard error apart, each with MinimumRounds rounds
    /// (or there was no runner-up).
    bool settled = true;
};

/// Something about the allocation that the committee should know beyond the steps: how
/// index 1 or 2 came to its hole, and every rule of the guidance the allocation bends.
struct AllocationNote {
    enum class Kind {
        /// `index` stands on `hole`, among the six hardest holes only by a tie with the sixth.
        TiedForSixth,
        /// `index` stays on `hole`, which is not among the six hardest holes, and neither
        /// is holes[0] nor holes[1], where it could have moved (a rule bent).
        LowIndexKept,
        /// `index` moved from `from` to `hole` (`tiedForSixth`: which counts among the six
        /// hardest by a tie); the nine's first round was handed out again from there, index
        /// + 2 going to holes[0] and index + 4 to holes[1].
        LowIndexMoved,
        /// Indexes `index` and `otherIndex`, two of a nine's three lowest, stand in the same
        /// triad, holes `hole` to `hole` + 2 (a rule bent).
        SameTriad,
    };
    Kind kind;
    int index = 0;
    int otherIndex = 0;
    int hole = 0;
    int from = 0;
    std::array<int, 2> holes{};
    bool tiedForSixth = false;
};

/// A stroke index for the card by the six-triad method, and how it came about, as facts:
/// the report words them.
struct StrokeIndexSuggestion {
    std::array<int, HoleCount> index{}; // index of hole h at h - 1
    bool oddIndexesToFront = true;
    NineChoice nines;
    std::vector<AllocationStep> steps; // every index as given, then the moves
    std::vector<AllocationNote> notes; // each move and tie of index 1 and 2
    CourseDifficulty difficulty;       // what the allocation was made on
    RuleSet::Name rules = RuleSet::Name::Guidance;
    /// Where the card bends a rule of the set: only where every card that keeps the triads
    /// bends at least as many.
    std::vector<RuleBend> bends;
    /// The triad method's own allocation bent a rule, and a card that bends fewer was taken.
    bool rearranged = false;
    /// The triad method's own allocation, and how many places of the rules it bent.
    std::array<int, HoleCount> methodIndex{};
    int methodBends = 0;
    /// Where the card was rearranged: the card that bends no more of the rules and changes the
    /// fewest of the method's indexes, where it is another than this one.
    std::optional<std::array<int, HoleCount>> fewestChanges{};
};

/// The six-triad allocation on the holes' difficulties, keeping the rules of the set where any
/// such allocation can.
/// A memo, where given, keeps the cards found for cards that bend the rules, for the same
/// rules each time.
StrokeIndexSuggestion SuggestStrokeIndex(const CourseDifficulty& difficulty,
                                         const RuleSet& rules = GuidanceRuleSet(),
                                         RuleSearchMemo* memo = nullptr);

/// The holes from hardest to easiest, equally hard ones in the order of their numbers.
std::array<int, HoleCount> HardestFirst(const HoleValues& difficulty);

} // namespace holecraft
