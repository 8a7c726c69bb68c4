#include "cards/LabelledRows.h"

#include "cards/RowEntries.h"
#include "sheet/MustAgree.h"

namespace holecraft {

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
    std::array<double, HoleCount> pars{};
    for (std::size_t h = 0; h < HoleCount; ++h) {
        auto par = ParAt(row, static_cast<std::size_t>(columns_.hole[h]));
        if (!par) {
            return std::move(par).Error();
        }
        pars[h] = par.Value();
    }
    if (!read.pars) {
        parLine_ = row.Line();
    }
    if (KeepFirstOrAgree(read.pars, pars)) {
        CardError error = row.ErrorAt(CardError::Kind::ParsDisagree, labelField);
        error.otherLine = parLine_;
        return error;
    }
    return {};
}

ReadStep LabelledRows::StrokeIndex(const ExportRow& row, std::size_t labelField, CardsRead& read) {
    std::array<int, HoleCount> card{};
    std::array<bool, HoleCount + 1> given{};
    for (std::size_t h = 0; h < HoleCount; ++h) {
        const auto field = static_cast<std::size_t>(columns_.hole[h]);
        const int index = SmallNumberAt(row, field);
        if (index < 1 || index > HoleCount || given[static_cast<std::size_t>(index)]) {
            return row.ErrorAt(CardError::Kind::NotAnIndex, field);
        }
        given[static_cast<std::size_t>(index)] = true;
        card[h] = index;
    }
    if (!read.strokeIndex) {
        read.strokeIndexLine = row.Line();
    }
    if (KeepFirstOrAgree(read.strokeIndex, card)) {
        CardError error = row.ErrorAt(CardError::Kind::IndexesDisagree, labelField);
        error.otherLine = read.strokeIndexLine;
        return error;
    }
    return {};
}

} // namespace holecraft
