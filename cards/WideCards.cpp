#include "cards/WideCards.h"

#include "cards/RowEntries.h"

#include <algorithm>

namespace holecraft {

namespace {

ReadStep ReadStrokes(const ExportRow& row, const std::array<int, HoleCount>& fields,
                     RoundStrokes& strokes) {
    // As StrokesAt, but with no result to build for each hole of each card.
    for (std::size_t h = 0; h < HoleCount; ++h) {
        const auto field = static_cast<std::size_t>(fields[h]);
        const HoleEntry entry = ReadHoleEntry(row.Field(field));
        if (!IsCardEntry(entry)) {
            return HoleEntryRefusal(row, field, entry);
        }
        strokes[h] = entry.strokes;
    }
    return {};
}

} // namespace

ReadStep WideCards::Row(const ExportRow& row) {
    RoundStrokes strokes{};
    RoundStrokes second{};
    if (auto read = ReadStrokes(row, columns_.hole, strokes); !read) {
        return read;
    }
    if (columns_.secondRound) {
        if (auto read = ReadStrokes(row, *columns_.secondRound, second); !read) {
            return read;
        }
    }
    auto handicap = HandicapAt(row, columns_);
    if (!handicap) {
        return std::move(handicap).Error();
    }
    const auto date = DateAt(row, columns_, cards_);
    if (!date) {
        return std::move(date).Error();
    }
    const CardFacts facts{FieldOf(row, columns_.course), FieldOf(row, columns_.tee),
                          FieldOf(row, columns_.gender), FieldOf(row, columns_.player)};
    cards_.Add(strokes, facts, date.Value(), handicap.Value(), 0, row.Line());
    // The back eighteen of a card of 36 holes is a round of its own, where it was played.
    if (std::any_of(second.begin(), second.end(), [](double s) { return s > 0; })) {
        cards_.Add(second, facts, date.Value(), handicap.Value(), 1, row.Line());
        ++secondRounds_;
    }
    return {};
}

} // namespace holecraft
