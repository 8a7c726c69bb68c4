#pragma once

#include "analysis/AllocationRules.h"
#include "analysis/StrokeIndex.h"

#include <optional>
#include <vector>

namespace holecraft {

/// One hole whose index the suggested card would change.
struct IndexChange {
    int hole = 0;
    int current = 0;
    int suggested = 0;
};

/// The share of seasons in which a card in the right order is called wrong, at most, however
/// close its holes lie: the verdict's threshold is set so that all its comparisons together
/// stay within it.
inline constexpr double VerdictFalseAlarms = 0.01;

/// Two holes of one nine that the card in use orders by difficulty of its own free choice
/// (they share a triad or a round of three, and exchanging their indexes bends no more of the
/// rules), and how the rounds compare them.
struct OrderComparison {
    int lower = 0;  // the hole the card gives the lower index, as the harder
    int higher = 0; // the other
    int lowerIndex = 0;
    int higherIndex = 0;
    /// Difficulty of `higher` minus that of `lower`: above zero, the rounds have them the other
    /// way round.
    double difference = 0;
    /// The difference in standard errors of the difference (DifferenceError), from the rounds
    /// that played both holes.
    double standardErrors = 0;
};

/// How the rounds compare the card's choice of nines with the margin a switch needs.
struct NinesComparison {
    bool oddToFront = true; // on the card in use
    double margin = 0;      // back nine's difficulty minus the front's
    /// How far the margin lies on the side against the card, beyond PracticalNineMargin, in
    /// standard errors of the margin: above zero, the rounds lean against the card.
    double standardErrors = 0;
};

/// The one answer for the whole card.
enum class CardAdvice {
    Keep,   // neither the rounds nor the rules call for a change
    Change, // to the suggested card
    TooFew, // fewer than MinimumRounds rounds on a hole, or too few players to be the units
};

/// What the rounds and the rules say of the card in use, kept apart: only the comparisons are
/// the rounds' evidence; the rules do not change with any number of rounds.
struct CardVerdict {
    CardAdvice advice = CardAdvice::Keep;

    // The rounds.
    int comparisons = 0;  // the pairs compared, and the nines where the card keeps them
    double threshold = 0; // standard errors a comparison must exceed to call for a change
    /// The comparisons beyond the threshold, the largest first.
    std::vector<OrderComparison> against;
    std::optional<NinesComparison> nines; // where the card keeps the nines
    bool ninesAgainst = false;            // beyond the threshold
    std::vector<int> fewRounds;           // holes with fewer than MinimumRounds rounds
    int fewPlayers = 0;

    // The rules.
    std::vector<RuleBend> bends; // of the set the suggestion keeps
    bool ninesKept = true;       // the odd indexes all on one nine
    bool triadsKept = true;      // each nine's rounds of three, one index to each triad
    /// Another card that keeps the triads, with the same nines, bends fewer places of the
    /// rules: so few are needed.
    std::optional<int> fewestBends;

    /// Where the suggested card differs: to be taken as a whole, since one change alone would
    /// leave two holes with one index.
    std::vector<IndexChange> changes;

    bool RoundsCallForChange() const { return !against.empty() || ninesAgainst; }
    bool RulesCallForChange() const { return !ninesKept || !triadsKept || fewestBends; }
};

/// The verdict from the holes' difficulties and standard errors alone, so that it is the same
/// whatever the resamples.
CardVerdict JudgeCardInUse(const CardIndexes& current, const StrokeIndexSuggestion& suggestion);

/// The standard errors beyond which one of `comparisons` comparisons calls for a change: the
/// normal deviate exceeded with chance VerdictFalseAlarms / comparisons.
double VerdictThreshold(int comparisons);

/// About how many rounds, at today's spread, would settle a decision left open: the standard
/// errors shrink with the root of the rounds. `index` 0 is the choice of nines. No `rounds`
/// where no number would (`alike`: the holes play exactly alike, or the margin of the nines
/// is the switch's own), or where the spread is not known.
struct RoundsToSettle {
    int index = 0;
    std::optional<long long> rounds;
    bool alike = false;
};

std::vector<RoundsToSettle> RoundsToSettleEach(const StrokeIndexSuggestion& suggestion, int rounds);

/// The card for nine-hole competitions: indexes 1 to 9 on each nine, in the order of the
/// eighteen-hole card.
CardIndexes NineHoleCard(const CardIndexes& card);

} // namespace holecraft
