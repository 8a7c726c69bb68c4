#pragma once

#include "cards/CardColumns.h"
#include "cards/CardsRead.h"
#include "cards/ExportRows.h"
#include "cards/ParsedCards.h"

#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace holecraft {

/// Cards of a row a hole: each row gives a hole's number and strokes (and perhaps its par),
/// and a key, or the player and the day, tells the cards apart. A card goes to the cards
/// once all its 18 holes are in; one that never has them all (a nine-hole or part round) at
/// the end of the file.
class LongCards {
public:
    /// Entries worth a second look go to `read`.
    LongCards(const CardColumns& columns, ParsedCards& cards, CardsRead& read)
        : columns_(columns), cards_(cards), read_(read) {}

    /// A hole's row; refused where it is no hole of 1 to 18 or gives a hole of its card twice.
    ReadStep Row(const ExportRow& row);

    using Pars = std::array<double, HoleCount>;
    /// The end of the file: the cards that lack holes go to the cards as part rounds, in the
    /// order of their first rows; the pars where a column gave every hole's.
    std::optional<Pars> Finish();

private:
    ReadStep HolePar(const ExportRow& row, std::size_t h);

    // A card not yet whole.
    struct Card {
        RoundStrokes strokes{};
        std::array<int, HoleCount> lines{}; // where each hole was given; 0 for not yet
        int holes = 0;
        int lastLine = 0;
        PickUps pickUps = 0;
        std::string course, tee, gender, player;
        DateReading date;
        std::optional<double> handicap;
    };

    const CardColumns& columns_;
    ParsedCards& cards_;
    CardsRead& read_;
    std::unordered_map<std::string, Card> open_; // by what tells the cards apart
    std::unordered_set<std::string> done_;
    Pars pars_{}; // from a column of pars, with the line of each
    std::array<int, HoleCount> parLines_{};
};

} // namespace holecraft
