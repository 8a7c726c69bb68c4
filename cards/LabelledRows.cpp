/*
 * Sorts out the rows of an export that carry a label in a text column. A caller asks LabelOf for a
 * row's label and hands the result to Take, which reads pars or a stroke index from the hole
 * columns and notes other labels as passed over. What is read goes into the CardsRead passed in; a
 * row that does not hold up gives an error at the field to blame.
 */
#include "cards/LabelledRows.h"

#include "cards/RowEntries.h"
#include "sheet/MustAgree.h"
#include "text/Blanks.h"
#include "text/Windows1252.h"

namespace holecraft {

// Text columns are asked in the order columns_.text lists them, and the first that holds a label
// decides. Its field is returned too, since Take has to tell it apart from the rest.
std::optional<LabelledRows::Label> LabelledRows::LabelOf(const ExportRow& row) const {
    for (const int field : columns_.text) {
        const auto at = static_cast<std::size_t>(field);
        if (const RowLabel label = holecraft::LabelOf(row.Field(at)); label != RowLabel::None) {
            return Label{label, at};
        }
    }
    return std::nullopt;
}

ReadStep LabelledRows::Take(const ExportRow& row, const Label& label, CardsRead& read) {
    // A row of pars or of the stroke index that another column labels as something else is
    // one of the two, and which cannot be told.
    if (label.label == RowLabel::Par || label.label == RowLabel::StrokeIndex) {
        for (const int field : columns_.text) {
            const auto at = static_cast<std::size_t>(field);
            const RowLabel other = holecraft::LabelOf(row.Field(at));
            // The same label in two columns is no conflict: "Par" twice passes, a par label beside
            // a total does not.
            if (at != label.field && other != RowLabel::None && other != label.label) {
                return row.ErrorAt(
                    CardError::TwoLabels{
                        .firstLabel = ValidUtf8(WithoutBlanks(row.Field(label.field), LineBlanks)),
                        .firstColumn = static_cast<int>(label.field) + 1},
                    at);
            }
        }
    }
    switch (label.label) {
    case RowLabel::Par:
        return Pars(row, label.field, read);
    case RowLabel::StrokeIndex:
        return StrokeIndex(row, label.field, read);
    case RowLabel::None:
    case RowLabel::Length:
    case RowLabel::Total:
    case RowLabel::Average:
    case RowLabel::Header:
        break;
    }
    read.passedOver.push_back({label.label, row.Line()});
    return {};
}

ReadStep LabelledRows::Pars(const ExportRow& row, std::size_t labelField, CardsRead& read) {
    // The course column may hold the label itself, and then names no course.
    const bool labelInCourse =
        columns_.course && static_cast<std::size_t>(*columns_.course) == labelField;
    ParRow parRow{.line = row.Line(),
                  .course = labelInCourse ? std::string()
                                          : std::string(TrimmedFieldOf(row, columns_.course))};
    for (std::size_t h = 0; h < HoleCount; ++h) {
        auto par = ParAt(row, static_cast<std::size_t>(columns_.hole[h]));
        if (!par) {
            return std::move(par).Error();
        }
        parRow.pars[h] = par.Value();
    }
    // A card of 36 holes is two rounds of the same 18 holes, which have the same pars.
    if (columns_.secondRound) {
        for (std::size_t h = 0; h < HoleCount; ++h) {
            const auto field = static_cast<std::size_t>((*columns_.secondRound)[h]);
            // The second round may be left blank, in whole or in part; a par given there has to
            // equal that of the same hole in the first.
            if (WithoutBlanks(row.Field(field), LineBlanks).empty()) {
                continue;
            }
            auto par = ParAt(row, field);
            if (!par) {
                return std::move(par).Error();
            }
            if (par.Value() != parRow.pars[h]) {
                return row.ErrorAt(CardError::SecondParsDiffer{.hole = static_cast<int>(h + 1),
                                                               .frontColumn = columns_.hole[h] + 1},
                                   field);
            }
        }
    }
    // Added last, so a row refused at one hole leaves no part of its pars behind.
    read.parRows.push_back(std::move(parRow));
    return {};
}

ReadStep LabelledRows::StrokeIndex(const ExportRow& row, std::size_t labelField, CardsRead& read) {
    std::array<int, HoleCount> card{};
    // One slot more than there are holes, so an index is its own subscript and slot 0 stays
    // unused. As 18 values from 1 to 18 with none twice must be each number once, no further check
    // is needed; a second 7 is refused where it stands.
    std::array<bool, HoleCount + 1> given{};
    for (std::size_t h = 0; h < HoleCount; ++h) {
        const auto field = static_cast<std::size_t>(columns_.hole[h]);
        const int index = SmallNumberAt(row, field);
        if (index < 1 || index > HoleCount || given[static_cast<std::size_t>(index)]) {
            return row.ErrorAt(CardError::NotAnIndex{}, field);
        }
        given[static_cast<std::size_t>(index)] = true;
        card[h] = index;
    }
    // Noted while no index is kept yet, so the line stays that of the first row, for the error
    // when a later one disagrees.
    if (!read.strokeIndex) {
        read.strokeIndexLine = row.Line();
    }
    if (KeepFirstOrAgree(read.strokeIndex, card)) {
        return row.ErrorAt(CardError::IndexesDisagree{.firstLine = read.strokeIndexLine},
                           labelField);
    }
    return {};
}

} // namespace holecraft
