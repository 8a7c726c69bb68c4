/*
 * Turns single fields of an export row into checked values. Par, handicap and date come back
 * either as a value or as a CardError that the row builds for the field at fault, while small
 * numbers and trimmed text have no refusal and fall back to 0 or to empty. Nothing is kept here
 * between calls: NoteEntry writes to the caller's CardsRead, and DateAt to the caller's
 * ParsedCards, whose dates so far decide whether the next one fits.
 */
#include "cards/RowEntries.h"

#include "text/Blanks.h"
#include "text/DigitsValue.h"
#include "text/Windows1252.h"

namespace holecraft {

void NoteEntry(CardsRead& read, const ExportRow& row, std::size_t field, int hole, double strokes,
               const CardFacts& facts) {
    // Checked before any text is copied, so that a file full of odd entries costs one increment
    // for each past the limit.
    if (read.entriesToCheck.size() >= MostEntriesKept) {
        ++read.entriesUnkept;
        return;
    }
    const std::string_view text = WithoutBlanks(row.Field(field), LineBlanks);
    read.entriesToCheck.push_back({.extraText = !IsJustANumber(text),
                                   .line = row.Line(),
                                   .hole = hole,
                                   .text = ValidUtf8(text),
                                   .strokes = strokes,
                                   .course = std::string(facts.course),
                                   .tee = std::string(facts.tee),
                                   .gender = std::string(facts.gender)});
}

// Expects an entry that IsCardEntry turned down: whatever is not Invalid is taken to have too many
// strokes.
CardError HoleEntryRefusal(const ExportRow& row, std::size_t field, const HoleEntry& entry) {
    if (entry.kind == HoleEntry::Kind::Invalid) {
        return row.ErrorAt(CardError::NotAScore{}, field);
    }
    return row.ErrorAt(CardError::TooManyStrokes{}, field);
}

Result<double, CardError> ParAt(const ExportRow& row, std::size_t field) {
    const std::string_view text = WithoutBlanks(row.Field(field), LineBlanks);
    // One character at most: "4" gives 4, while "10", "04" and "4.5" are refused on length before
    // their digits are read.
    const auto par = text.size() == 1 ? DigitsValue<int>(text) : std::nullopt;
    if (!par || *par < LeastPar || *par > MostPar) {
        return row.ErrorAt(CardError::NotAPar{}, field);
    }
    return static_cast<double>(*par);
}

Result<std::optional<double>, CardError> HandicapAt(const ExportRow& row,
                                                    const CardColumns& columns) {
    if (!columns.handicap) {
        return std::optional<double>();
    }
    const auto field = static_cast<std::size_t>(*columns.handicap);
    const HandicapBounds& bounds = columns.courseHandicap ? CourseHandicapBounds : IndexBounds;
    const auto entry = ReadHandicapEntry(row.Field(field));
    if (!entry) {
        return row.ErrorAt(CardError::NotAHandicap{}, field);
    }
    // Written as a negated "within bounds" so that a NaN, which fails both comparisons, is refused
    // too.
    if (entry->given && !(entry->value >= bounds.lowest && entry->value <= bounds.highest)) {
        return row.ErrorAt(CardError::HandicapBeyond{}, field);
    }
    return entry->given ? std::optional(entry->value) : std::nullopt;
}

Result<DateReading, CardError> DateAt(const ExportRow& row, const CardColumns& columns,
                                      ParsedCards& cards) {
    if (!columns.date) {
        return DateReading{};
    }
    const auto field = static_cast<std::size_t>(*columns.date);
    const std::string_view text = WithoutBlanks(row.Field(field), LineBlanks);
    const DateReading date = ReadDateText(text);
    if (date.kind == DateReading::Kind::Unreadable) {
        return row.ErrorAt(CardError::NotADate{}, field);
    }
    // A date that disagrees is refused with the line and text of the one that showed the order.
    if (!cards.TakeDate(date, text, row.Line())) {
        const ParsedCards::Dates& dates = cards.DatesRead();
        return row.ErrorAt(CardError::DatesDisagree{.otherLine = dates.shownOn,
                                                    .otherDate = ValidUtf8(dates.shownBy),
                                                    .order = dates.order},
                           field);
    }
    return date;
}

int SmallNumberAt(const ExportRow& row, std::size_t field) {
    const std::string_view text = WithoutBlanks(row.Field(field), LineBlanks);
    // " 18 " gives 18 and "018" gives 0, so a caller cannot tell a written 0 from a bad entry.
    return text.size() <= 2 ? DigitsValue<int>(text).value_or(0) : 0;
}

std::string_view TrimmedFieldOf(const ExportRow& row, const std::optional<int>& column) {
    return WithoutBlanks(FieldOf(row, column), LineBlanks);
}

} // namespace holecraft
