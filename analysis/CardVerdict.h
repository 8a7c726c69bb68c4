#pragma once

#include "analysis/AllocationRules.h"
#include "analysis/IndexStability.h"
#include "analysis/StrokeIndex.h"

#include <optional>
#include <vector>

namespace holecraft {

/// One hole whose index the suggestion would change.
struct IndexChange {
    int hole = 0;
    int current = 0;
    int suggested = 0;
    /// Whether the rounds call for it: the current index lies outside the 5th to 95th
    /// percentile the resamples give the hole. Unknown without resampling.
    std::optional<bool> supported;
};

/// What the rounds and the rules say of the card in use.
struct CardVerdict {
    std::vector<RuleBend> bends; // of the set the suggestion keeps
    bool ninesKept = true;       // the odd indexes all on one nine
    bool triadsKept = true;      // each nine's rounds of three, one index to each triad
    std::vector<IndexChange> changes;
    /// Resamples were run, and none of the changes is supported: keep the card.
    bool keepCard = false;
};

CardVerdict JudgeCardInUse(const CardIndexes& current, const StrokeIndexSuggestion& suggestion,
                           const IndexStability* stability);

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
