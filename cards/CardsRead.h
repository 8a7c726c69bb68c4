#pragma once

#include "cards/CardColumns.h"
#include "cards/CardError.h"
#include "rounds/EntryChecks.h"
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

/// A row labelled "Par": the pars of the course its course column names, or, where it names
/// none, of the cards below it up to the next such row (and of those above the first).
struct ParRow {
    std::array<double, HoleCount> pars{};
    int line = 0;
    std::string course{}; // as the row gives it; empty where it names none
};

/// The cards of one course, tee and gender in an export, and the rows of its par rows that
/// name no course under which they came (-1: above the first of them).
struct GroupParRows {
    std::string course;
    std::string tee;
    std::string gender;
    std::vector<int> rows{};
};

/// A hole's entry of a card worth a second look: one that counts by the number it begins
/// with ("4x" as 4), or so many strokes that it may lie far above the hole's par, which is
/// known only once the file is read.
struct EntryOfCard {
    bool extraText = false; // else many strokes
    int line = 0;
    int hole = 0;
    std::string text{}; // as UTF-8
    double strokes = 0;
    std::string course{}, tee{}, gender{};
};

/// Strokes above this may lie more than FarAbovePar over a par (of 2, the least).
inline constexpr double ManyStrokes = 12;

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
    /// Rows labelled "Par" in one of their text columns, which hold the pars of the holes
    /// rather than a round, in the file's order; for a row a hole, the pars of its column.
    std::vector<ParRow> parRows{};
    /// Each course, tee and gender of the cards, and the par rows they came under.
    std::vector<GroupParRows> groupParRows{};
    /// Entries worth a second look, in the file's order, and how many more there were.
    std::vector<EntryOfCard> entriesToCheck{};
    int entriesUnkept = 0;
    /// From a row labelled "Stroke Index", "SI" or "HCP": the card in use.
    std::optional<std::array<int, HoleCount>> strokeIndex{};
    int strokeIndexLine = 0;
};

} // namespace holecraft
