#pragma once

#include "cards/CardColumns.h"
#include "cards/CardError.h"
#include "sheet/CellRef.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace holecraft {

/// A row that an export labels as something other than a card.
struct LabelledRow {
    RowLabel label;
    int line;
};

/// What a scorecard export gave.
struct CardsRead {
    int cards = 0;        // rounds added to the pool
    int withoutScore = 0; // cards without a single counted stroke, which are left out
    int withHandicap = 0; // of the cards added
    int duplicates = 0;   // cards given before, by date, player and strokes, counted once
    int secondRounds = 0; // cards of 36 holes, each read as two rounds
    char separator = ',';
    CardLayout layout = CardLayout::Wide;
    std::string handicapColumn{}; // the header's text of it, as UTF-8; empty when none
    /// Rows labelled as lengths, totals or averages, which are no cards.
    std::vector<LabelledRow> passedOver{};
    /// From a row labelled "Par" in one of its text columns, which holds the pars of the
    /// holes rather than a round.
    std::optional<std::array<double, HoleCount>> pars{};
    /// From a row labelled "Stroke Index", "SI" or "HCP": the card in use.
    std::optional<std::array<int, HoleCount>> strokeIndex{};
    int strokeIndexLine = 0;
};

} // namespace holecraft
