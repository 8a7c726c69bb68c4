#pragma once

#include "cards/CardColumns.h"
#include "cards/CardsRead.h"
#include "cards/ExportRows.h"
#include "cards/LabelledRows.h"
#include "cards/LongCards.h"
#include "cards/ParsedCards.h"
#include "cards/WideCards.h"

#include <optional>

namespace holecraft {

/// What an export's header tells of it: the separator, the layout, the handicap column.
CardsRead HeaderFindings(const CardColumns& columns, char separator);

/// The rows below an export's header, as the columns lay them out: each must have the
/// header's fields (past them, empty ones only), and is a card of a row, a hole of a card,
/// or a row labelled as no card.
class CardRows final : public RowSink {
public:
    /// `dates`: the order of day and month in dates of numbers, where it is known.
    CardRows(CardColumns columns, char separator, DayOrder dates = DayOrder::Unknown);
    CardRows(const CardRows&) = delete;
    CardRows& operator=(const CardRows&) = delete;
    ~CardRows() = default;

    ReadStep Row(const ExportRow& row) override;
    /// The end of the rows: refused where a card of rows a hole lacks some.
    ReadStep Finish();
    /// Refused where cards wait for an order of day and month that no date told; the end of
    /// the file must be read first.
    ReadStep DatesSettled() const;

    /// The cards parsed, for the groups to take.
    ParsedCards& Parsed() { return parsed_; }
    /// What the rows told besides the cards: the labelled rows, the pars, the stroke index,
    /// the cards of 36 holes, and what the header told.
    const CardsRead& Findings() const { return read_; }

private:
    CardColumns columns_;
    ParsedCards parsed_;
    CardsRead read_;
    LabelledRows labelled_{columns_};
    std::optional<WideCards> wide_;
    std::optional<LongCards> long_;
};

} // namespace holecraft
