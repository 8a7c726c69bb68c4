#pragma once

#include "sheet/CellRef.h"

#include <array>
#include <vector>

namespace holecraft {

using HoleValues = std::array<double, HoleCount>;

/// Difficulties closer than this count as equal: they differ by the rounding of the
/// arithmetic (‹ .0999999999999996› against ‹ .1›), not by the rounds.
inline constexpr double SameDifficulty = 1e-9;

/// How hard each hole played: its difficulty (mean strokes minus par, higher is harder) and
/// the standard error of that figure, infinite where the rounds cannot give one.
struct CourseDifficulty {
    HoleValues value{};
    HoleValues standardError{};
};

/// Which nine takes the odd indexes. The back nine takes them only when it plays harder by
/// more than two standard errors of the margin between the nines.
struct NineChoice {
    double front = 0; // total difficulty of holes 1 to 9
    double back = 0;  // of holes 10 to 18
    /// Of back minus front, taking the holes as independent; infinite when a hole has none.
    double standardError = 0;
    bool oddToBack = false;
    /// The margin is more than one standard error either way: the rounds settle the choice.
    bool settled = false;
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
    /// The two holes lie more than one standard error apart (or there was no runner-up).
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
        /// Holes `hole` and `hole` + 1, next to each other, have indexes `index` and
        /// `otherIndex`, both 6 or less (a rule bent).
        LowIndexesAdjacent,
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
    std::vector<AllocationNote> notes; // each move and tie of index 1 and 2, every rule bent
    CourseDifficulty difficulty;       // what the allocation was made on
};

/// The six-triad allocation on the holes' difficulties.
StrokeIndexSuggestion SuggestStrokeIndex(const CourseDifficulty& difficulty);

/// The holes from hardest to easiest, equally hard ones in the order of their numbers.
std::array<int, HoleCount> HardestFirst(const HoleValues& difficulty);

} // namespace holecraft
