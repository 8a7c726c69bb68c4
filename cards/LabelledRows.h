#pragma once

#include "cards/CardColumns.h"
#include "cards/CardsRead.h"
#include "cards/ExportRows.h"

#include <optional>

namespace holecraft {

/// Rows of an export of a row a card that a text column labels as no card: the pars, the
/// stroke index in use, and lengths, totals and averages, which are passed over.
class LabelledRows {
public:
    explicit LabelledRows(const CardColumns& columns) : columns_(columns) {}

    /// What a row's first label says, and in which field; none for a card.
    struct Label {
        RowLabel label;
        std::size_t field;
    };
    std::optional<Label> LabelOf(const ExportRow& row) const;

    /// Takes a labelled row into what the export gave: its pars, its stroke index, which
    /// must agree with any given before, or the row as passed over.
    ReadStep Take(const ExportRow& row, const Label& label, CardsRead& read);

private:
    ReadStep Pars(const ExportRow& row, std::size_t labelField, CardsRead& read);
    ReadStep StrokeIndex(const ExportRow& row, std::size_t labelField, CardsRead& read);

    const CardColumns& columns_;
};

} // namespace holecraft
