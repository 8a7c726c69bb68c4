#include "cards/LongCards.h"

#include "cards/RowEntries.h"
#include "text/Blanks.h"
#include "text/Windows1252.h"

#include <algorithm>
#include <climits>

namespace holecraft {

ReadStep LongCards::Row(const ExportRow& row) {
    const auto holeField = static_cast<std::size_t>(*columns_.holeNumber);
    const int hole = SmallNumberAt(row, holeField);
    if (hole < 1 || hole > HoleCount) {
        return row.ErrorAt(CardError::NotAHole{}, holeField);
    }
    const auto h = static_cast<std::size_t>(hole - 1);
    auto strokes = StrokesAt(row, static_cast<std::size_t>(*columns_.strokes));
    if (!strokes) {
        return std::move(strokes).Error();
    }
    if (columns_.par) {
        if (auto par = HolePar(row, h); !par) {
            return par;
        }
    }
    const std::string key = columns_.roundKey
                                ? std::string(TrimmedFieldOf(row, columns_.roundKey))
                                : std::string(TrimmedFieldOf(row, columns_.date)) + " " +
                                      std::string(TrimmedFieldOf(row, columns_.player));
    const auto twice = [&](int firstLine) {
        return row.ErrorAt(
            CardError::HoleTwice{.card = ValidUtf8(key), .hole = hole, .firstLine = firstLine},
            holeField);
    };
    if (done_.contains(key)) {
        return twice(0);
    }
    auto [found, fresh] = open_.try_emplace(key);
    Card& card = found->second;
    if (fresh) {
        auto handicap = HandicapAt(row, columns_);
        if (!handicap) {
            return std::move(handicap).Error();
        }
        auto date = DateAt(row, columns_, cards_);
        if (!date) {
            return std::move(date).Error();
        }
        card.handicap = handicap.Value();
        card.date = date.Value();
        card.course = FieldOf(row, columns_.course);
        card.tee = FieldOf(row, columns_.tee);
        card.gender = FieldOf(row, columns_.gender);
        card.player = FieldOf(row, columns_.player);
    }
    if (card.lines[h] != 0) {
        return twice(card.lines[h]);
    }
    card.lines[h] = row.Line();
    card.strokes[h] = strokes.Value();
    const auto strokesField = static_cast<std::size_t>(*columns_.strokes);
    if (WorthALook(row.Field(strokesField), strokes.Value())) {
        NoteEntry(read_, row, strokesField, hole, strokes.Value(),
                  {card.course, card.tee, card.gender, card.player});
    }
    if (++card.holes < HoleCount) {
        return {};
    }
    cards_.Add(card.strokes, {card.course, card.tee, card.gender, card.player}, card.date,
               card.handicap, 0, row.Line());
    done_.insert(key);
    open_.erase(found);
    return {};
}

ReadStep LongCards::HolePar(const ExportRow& row, std::size_t h) {
    const auto field = static_cast<std::size_t>(*columns_.par);
    if (WithoutBlanks(row.Field(field), LineBlanks).empty()) {
        return {};
    }
    auto par = ParAt(row, field);
    if (!par) {
        return std::move(par).Error();
    }
    if (parLines_[h] != 0 && pars_[h] != par.Value()) {
        return row.ErrorAt(CardError::ParsDisagree{.firstLine = parLines_[h]}, field);
    }
    pars_[h] = par.Value();
    parLines_[h] = row.Line();
    return {};
}

Result<std::optional<LongCards::Pars>, CardError> LongCards::Finish() const {
    // The card begun first of those not whole, so that the same file always names the same.
    const Card* first = nullptr;
    const std::string* key = nullptr;
    int firstLine = 0;
    for (const auto& [cardKey, card] : open_) {
        const int line = *std::min_element(card.lines.begin(), card.lines.end(), [](int a, int b) {
            return (a == 0 ? INT_MAX : a) < (b == 0 ? INT_MAX : b);
        });
        if (!first || line < firstLine) {
            first = &card;
            key = &cardKey;
            firstLine = line;
        }
    }
    if (first) {
        CardError::CardLacksHoles lacking{.card = ValidUtf8(*key), .holes = {}};
        for (int h = 1; h <= HoleCount; ++h) {
            if (first->lines[static_cast<std::size_t>(h - 1)] == 0) {
                lacking.holes.push_back(h);
            }
        }
        CardError error{std::move(lacking)};
        error.line = firstLine;
        return error;
    }
    if (std::all_of(parLines_.begin(), parLines_.end(), [](int line) { return line > 0; })) {
        return std::optional(pars_);
    }
    return std::optional<Pars>();
}

} // namespace holecraft
