#pragma once

#include "result/Result.h"
#include "text/Dates.h"

#include <string>
#include <vector>

namespace holecraft {

/// Why a scorecard export could not be read. Lines are the file's own, counted from 1;
/// columns are the fields of a row, counted from 1.
struct CardError {
    enum class Kind {
        ReadFailed,       // the file could not be opened or read; see reason
        NotText,          // holds bytes that no text export holds
        Utf16,            // a UTF-16 export, which this reader does not take
        MissingHoles,     // the header has no column for these holes; see holes
        SameColumn,       // the header names a column twice; see column and otherColumn
        BadQuote,         // a double quote out of place; see line and column
        UnclosedQuote,    // a double quote opened on line is never closed
        LongField,        // a field longer than any card holds; see line and column
        LongLine,         // a line longer than any card's, not ended; see line
        LongRow,          // a row over lines longer than any card's; see line
        FieldCount,       // a row with more fields than the header; see fields and expected
        NotAScore,        // an entry that is neither strokes nor a mark of no score; see text
        NotAHandicap,     // see text
        HandicapBeyond,   // a handicap the rules do not allow; see text and columnName
        NotAPar,          // an entry of the par row that is no par; see text
        ParsDisagree,     // a second par row unlike the first; see column and otherLine
        TooManyRounds,    // more rounds than the pool may hold; see line
        TooLarge,         // strokes whose sums would not be finite; see line, column and text
        TooManyGroups,    // a card of one course, tee and gender too many; see line
        NoHeader,         // no line near the start names the hole columns
        HoleBeyond,       // a column of a hole past 36; see line and column
        Shots,            // a list of shots, a row a shot, which holds no card
        NoStrokes,        // a row a hole without a column of its strokes
        NoRoundKey,       // a row a hole, but no column tells the cards apart
        TooManyStrokes,   // more strokes than a hole takes, a length or a total; see text
        NotAnIndex,       // a stroke index row that does not give 1 to 18 once each; see text
        IndexesDisagree,  // a second stroke index row unlike the first; see otherLine
        NotAHole,         // a row a hole whose hole is not 1 to 18; see text
        HoleTwice,        // a row a hole for a hole of a card given before; see key, holes
                          // (the hole) and otherLine
        CardLacksHoles,   // a card of rows a hole without rows for holes; see key and holes
        SecondParsDiffer, // a par row of a card of 36 holes whose holes 19 to 36 differ from
                          // 1 to 18; see holes (the two holes) and otherColumn
        TwoLabels,        // a row labelled as two things; see text, key (the first label) and
                          // otherColumn (its column)
        GroupParsDiffer,  // a course, tee and gender's cards under par rows that differ; see
                          // key (the group), otherLine and holes (the first hole apart)
        NotADate,         // a date that cannot be read; see text
        DatesDisagree,    // a date in the other order of day and month than one before it, or
                          // than the one given; see text, otherLine, otherText and order
        OrderUnknown,     // dates of numbers that could be day first or month first, and none
                          // tells which; see text, the first of them
        Cancelled,        // whoever asked for the reading cancelled it
    };
    Kind kind;
    std::string path{};
    std::string reason{};               // the system's words, for ReadFailed
    int line = 0;                       // where the row or field begins
    int column = 0;                     // the field, counted from 1
    int otherColumn = 0;                // for SameColumn: the first column of that name
    int otherLine = 0;                  // for ParsDisagree: the first par row
    std::string columnName{};           // the header's text of the column, as UTF-8
    std::string text{};                 // the entry, as UTF-8
    std::vector<int> holes{};           // for MissingHoles
    int fields = 0;                     // for FieldCount: the row's fields
    int expected = 0;                   // and the header's
    std::string key{};                  // for a card of rows a hole: what tells it apart, as UTF-8
    std::string otherText{};            // for DatesDisagree: the date on otherLine
    DayOrder order = DayOrder::Unknown; // for DatesDisagree: the order the file's dates take
};

/// A step of reading an export that gives nothing but may refuse it.
using ReadStep = Result<void, CardError>;

} // namespace holecraft
