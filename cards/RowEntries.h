#pragma once

#include "cards/CardColumns.h"
#include "cards/CardEntries.h"
#include "cards/CardsRead.h"
#include "cards/ExportRows.h"
#include "cards/ParsedCards.h"
#include "result/Result.h"
#include "rounds/EntryChecks.h"

#include <optional>
#include <string_view>

namespace holecraft {

/// Whether a hole's entry is one a card may give: strokes, no more than a hole takes (more
/// is a length or a total), or a mark of no score.
inline bool IsCardEntry(const HoleEntry& entry) {
    return entry.kind != HoleEntry::Kind::Invalid && entry.strokes <= MostHoleStrokes;
}

/// Whether a hole's entry that counts as `strokes` is worth a second look (see EntryOfCard):
/// a cheap test, as it runs on every hole of every card.
inline bool WorthALook(std::string_view text, double strokes) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const bool fewDigits =
        !text.empty() && text.size() <= 2 && digit(text.front()) && digit(text.back());
    // A mark of no score (NR, -) counts as no strokes, and is no slip.
    return strokes > ManyStrokes || (strokes > 0 && !fewDigits && !IsJustANumber(text));
}

/// Keeps a hole's entry worth a second look, or counts it past the most kept.
void NoteEntry(CardsRead& read, const ExportRow& row, std::size_t field, int hole, double strokes,
               const CardFacts& facts);

/// Why a hole's entry that is no card's entry is refused.
CardError HoleEntryRefusal(const ExportRow& row, std::size_t field, const HoleEntry& entry);

/// A hole's entry: its strokes, 0 for no score, and whether it was picked up.
inline Result<HoleEntry, CardError> StrokesAt(const ExportRow& row, std::size_t field) {
    const HoleEntry entry = ReadHoleEntry(row.Field(field));
    if (!IsCardEntry(entry)) {
        return HoleEntryRefusal(row, field, entry);
    }
    return entry;
}

/// The pars an export's par row may give: no hole of a course is rated below par 3 or above
/// par 6, and 2 and 7 are taken for the odd course that has them; anything else (99, 4.5,
/// 4x) is a typo, which would move every difficulty of the hole.
inline constexpr int LeastPar = 2;
inline constexpr int MostPar = 7;

/// A hole's par in an export: a whole number from LeastPar to MostPar.
Result<double, CardError> ParAt(const ExportRow& row, std::size_t field);

/// A card's handicap; none where the export has no column of it or the entry is empty.
/// Refused where it is no number, or outside the bounds the rules allow for an index or,
/// where the column names one, a course or playing handicap.
Result<std::optional<double>, CardError> HandicapAt(const ExportRow& row,
                                                    const CardColumns& columns);

/// A card's date as read, and taken into what the file's dates tell of the order of day and
/// month; refused where it is no date, or puts them in the order that dates before it (or
/// the order given) ruled out.
Result<DateReading, CardError> DateAt(const ExportRow& row, const CardColumns& columns,
                                      ParsedCards& cards);

/// A number of one or two digits alone, without blanks around it (a hole, a stroke index);
/// 0 for anything else.
int SmallNumberAt(const ExportRow& row, std::size_t field);

/// The field of a column the export may not have; empty where it has none.
inline std::string_view FieldOf(const ExportRow& row, const std::optional<int>& column) {
    return column ? row.Field(static_cast<std::size_t>(*column)) : std::string_view();
}

/// The same without blanks around it.
std::string_view TrimmedFieldOf(const ExportRow& row, const std::optional<int>& column);

} // namespace holecraft
