/*
 * Takes the rows below a scorecard export's header one at a time and gathers what they hold into
 * read_. A row goes through a fixed order of checks: a repeated header, the field count, then the
 * reader for the layout, with labelled rows taken out first where a row is a card. Finish then
 * adds what is known only after the last row.
 */
#include "cards/CardRows.h"

#include "text/Blanks.h"
#include "text/Windows1252.h"

namespace holecraft {

CardsRead HeaderFindings(const CardColumns& columns, char separator) {
    return {
        .separator = separator, .layout = columns.layout, .handicapColumn = columns.handicapName};
}

// read_ is built from columns_, since the parameter has been moved from by then; columns_ must
// therefore stay declared ahead of read_.
CardRows::CardRows(CardColumns columns, char separator, DayOrder dates)
    : columns_(std::move(columns)), parsed_(dates), read_(HeaderFindings(columns_, separator)) {
    if (columns_.layout == CardLayout::Long) {
        long_.emplace(columns_, parsed_, read_);
    } else {
        wide_.emplace(columns_, parsed_, read_);
    }
}

ReadStep CardRows::Row(const ExportRow& row) {
    if (row.RepeatsHeader()) {
        read_.passedOver.push_back({RowLabel::Header, row.Line()});
        return {};
    }
    // Fields past the header's count that are empty are a trailing separator; any other
    // would move the later entries into the wrong columns.
    const auto expected = static_cast<std::size_t>(columns_.fieldCount);
    // A short row is refused as well. Under a header of 20 fields, 22 fields pass if the last two
    // are blank, while 19 do not.
    bool extra = row.Size() < expected;
    for (std::size_t f = expected; f < row.Size(); ++f) {
        extra = extra || !WithoutBlanks(row.Field(f), LineBlanks).empty();
    }
    if (extra) {
        return row.Error(CardError::FieldCount{.fields = static_cast<int>(row.Size()),
                                               .expected = columns_.fieldCount});
    }
    if (long_) {
        return long_->Row(row);
    }
    if (const auto label = labelled_.LabelOf(row)) {
        // The count before Take is the index of a par row it adds: with two held, the new one is
        // at 2.
        const std::size_t parRows = read_.parRows.size();
        auto taken = labelled_.Take(row, *label, read_);
        // The cards below a par row that names no course take its pars.
        if (read_.parRows.size() > parRows && read_.parRows.back().course.empty()) {
            parsed_.UnderParRow(static_cast<int>(parRows));
        }
        return taken;
    }
    return wide_->Row(row);
}

ReadStep CardRows::DatesSettled() const {
    if (!parsed_.Undecided()) {
        return {};
    }
    const ParsedCards::Dates& dates = parsed_.DatesRead();
    CardError error{CardError::OrderUnknown{}};
    error.line = dates.firstEither;
    error.column = *columns_.date + 1;
    error.columnName = columns_.dateName;
    error.text = ValidUtf8(dates.either);
    return error;
}

// Call once, after the last row: a second call would append the groups' par rows again.
ReadStep CardRows::Finish() {
    if (wide_) {
        read_.secondRounds = wide_->SecondRounds();
    } else {
        // The pars of a column of them are every card's.
        if (const auto pars = long_->Finish()) {
            read_.parRows.push_back({.pars = *pars, .line = 0});
        }
    }
    const auto& groups = parsed_.Groups();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // Groups and ParRowsOfGroups are matched by index.
        read_.groupParRows.push_back(
            {groups[g].course, groups[g].tee, groups[g].gender, parsed_.ParRowsOfGroups()[g]});
    }
    return {};
}

} // namespace holecraft
