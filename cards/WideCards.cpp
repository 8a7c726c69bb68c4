#include "cards/WideCards.h"

#include "cards/RowEntries.h"

#include <algorithm>

namespace holecraft {

namespace {

// The holes (from 0, and 18 on for the second round) whose entries are worth a second look.
using Looks = std::vector<std::size_t>;

ReadStep ReadStrokes(const ExportRow& row, const std::array<int, HoleCount>& fields,
                     RoundStrokes& strokes, PickUps& pickUps, std::size_t first, Looks& looks) {
    // As StrokesAt, but with no result to build for each hole of each card.
    for (std::size_t h = 0; h < HoleCount; ++h) {
        const auto field = static_cast<std::size_t>(fields[h]);
        const std::string_view text = row.Field(field);
        const HoleEntry entry = ReadHoleEntry(text);
        if (!IsCardEntry(entry)) {
            return HoleEntryRefusal(row, field, entry);
        }
        if (WorthALook(text, entry.strokes)) {
            looks.push_back(first + h);
        }
        strokes[h] = entry.strokes;
        if (entry.kind == HoleEntry::Kind::PickUp) {
            pickUps |= PickUps{1} << h;
        }
    }
    return {};
}

} // namespace

ReadStep WideCards::Row(const ExportRow& row) {
    RoundStrokes strokes{};
    RoundStrokes second{};
    PickUps pickUps = 0;
    PickUps secondPickUps = 0;
    Looks looks;
    if (auto read = ReadStrokes(row, columns_.hole, strokes, pickUps, 0, looks); !read) {
        return read;
    }
    if (columns_.secondRound) {
        if (auto read =
                ReadStrokes(row, *columns_.secondRound, second, secondPickUps, HoleCount, looks);
            !read) {
            return read;
        }
    }
    auto handicap = HandicapAt(row, columns_);
    if (!handicap) {
        return std::move(handicap).Error();
    }
    auto date = DateAt(row, columns_, cards_);
    if (!date) {
        return std::move(date).Error();
    }
    const CardFacts facts{FieldOf(row, columns_.course), FieldOf(row, columns_.tee),
                          FieldOf(row, columns_.gender), FieldOf(row, columns_.player)};
    for (const std::size_t look : looks) {
        const bool back = look >= HoleCount;
        const std::size_t h = look % HoleCount;
        const auto& fields = back ? *columns_.secondRound : columns_.hole;
        NoteEntry(read_, row, static_cast<std::size_t>(fields[h]), static_cast<int>(h + 1),
                  (back ? second : strokes)[h], facts);
    }
    cards_.Add(strokes, facts, date.Value(), handicap.Value(), 0, row.Line(), pickUps);
    // The back eighteen of a card of 36 holes is a round of its own, where it was played.
    if (std::any_of(second.begin(), second.end(), [](double s) { return s > 0; })) {
        cards_.Add(second, facts, date.Value(), handicap.Value(), 1, row.Line(), secondPickUps);
        ++secondRounds_;
    }
    return {};
}

} // namespace holecraft
