#pragma once

#include "cards/CardColumns.h"
#include "cards/CardsRead.h"
#include "cards/ExportRows.h"
#include "cards/ParsedCards.h"

namespace holecraft {

/// Cards of a row each and a column a hole: holes 1 to 18 are a round, and holes 19 to 36,
/// where a card has them, a second round of its own.
class WideCards {
public:
    /// Entries worth a second look go to `read`.
    WideCards(const CardColumns& columns, ParsedCards& cards, CardsRead& read)
        : columns_(columns), cards_(cards), read_(read) {}

    /// A card's row, parsed into the cards; refused at the first entry that cannot be read.
    ReadStep Row(const ExportRow& row);

    /// The cards of 36 holes, each read as two rounds.
    int SecondRounds() const { return secondRounds_; }

private:
    const CardColumns& columns_;
    ParsedCards& cards_;
    CardsRead& read_;
    int secondRounds_ = 0;
};

} // namespace holecraft
