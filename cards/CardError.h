#pragma once

#include "result/Result.h"
#include "text/Dates.h"

#include <string>
#include <variant>
#include <vector>

namespace holecraft {

/// Why a scorecard export could not be read: the fault, each kind with what it names, and
/// where in the file it stands. Lines are the file's own, counted from 1; columns are the
/// fields of a row, counted from 1.
struct CardError {
    // The kinds of fault. Those without fields name nothing beyond the place.
    struct ReadFailed {
        std::string reason; // the file could not be opened or read: the system's words
    };
    struct NotText {};    // holds bytes that no text export holds
    struct Utf16 {};      // a UTF-16 export, which this reader does not take
    struct MissingHoles { // the header has no column for these holes
        std::vector<int> holes;
    };
    struct SameColumn { // the header names the column twice
        int firstColumn = 0;
    };
    struct BadQuote {};      // a double quote out of place
    struct UnclosedQuote {}; // a double quote opened on the line is never closed
    struct LongField {};     // a field longer than any card holds
    struct LongLine {};      // a line longer than any card's, not ended
    struct LongRow {};       // a row over lines longer than any card's
    struct FieldCount {      // a row with more fields than the header
        int fields = 0;
        int expected = 0; // the header's
    };
    struct NotAScore {};      // an entry that is neither strokes nor a mark of no score
    struct NotAHandicap {};   // an entry of a handicap column that is no handicap
    struct HandicapBeyond {}; // a handicap the rules do not allow
    struct NotAPar {};        // an entry of the par row that is no par
    struct ParsDisagree {     // a second par row unlike the first
        int firstLine = 0;
    };
    struct TooManyRounds {};  // more rounds than the pool may hold
    struct TooLarge {};       // strokes whose sums would not be finite
    struct TooManyGroups {};  // a card of one course, tee and gender too many
    struct NoHeader {};       // no line near the start names the hole columns
    struct HoleBeyond {};     // a column of a hole past 36
    struct Shots {};          // a list of shots, a row a shot, which holds no card
    struct NoStrokes {};      // a row a hole without a column of its strokes
    struct NoRoundKey {};     // a row a hole, but no column tells the cards apart
    struct TooManyStrokes {}; // more strokes than a hole takes: a length or a total
    struct NotAnIndex {};     // a stroke index row that does not give 1 to 18 once each
    struct IndexesDisagree {  // a second stroke index row unlike the first
        int firstLine = 0;
    };
    struct NotAHole {};   // a row a hole whose hole is not 1 to 18
    struct HoleTwice {    // a row a hole for a hole of a card given before
        std::string card; // what tells the card apart, as UTF-8
        int hole = 0;
        int firstLine = 0; // of the row given before, where known
    };
    struct SecondParsDiffer { // a par row of a card of 36 holes whose hole past 18 differs
        int hole = 0;         // the hole of 1 to 18
        int frontColumn = 0;  // its column
    };
    struct TwoLabels { // a row labelled as two things
        std::string firstLabel;
        int firstColumn = 0;
    };
    struct GroupParsDiffer {  // a course, tee and gender's cards under par rows that differ
        std::string group;    // its course, tee and gender, apart by line feeds
        int otherLine = 0;    // the other par row
        int hole = 0;         // the first hole they differ on
        std::string par;      // this row's par of it
        std::string otherPar; // and the other's
    };
    struct NotADate {};    // a date that cannot be read
    struct DatesDisagree { // a date in the other order of day and month than one before it,
                           // or than the one given
        int otherLine = 0; // of the date before; 0 where the order was given
        std::string otherDate{};
        DayOrder order = DayOrder::Unknown; // the order the file's dates take
    };
    struct OrderUnknown {}; // dates that could be day first or month first, and none tells
    struct Cancelled {};    // whoever asked for the reading cancelled it

    using Fault =
        std::variant<ReadFailed, NotText, Utf16, MissingHoles, SameColumn, BadQuote, UnclosedQuote,
                     LongField, LongLine, LongRow, FieldCount, NotAScore, NotAHandicap,
                     HandicapBeyond, NotAPar, ParsDisagree, TooManyRounds, TooLarge, TooManyGroups,
                     NoHeader, HoleBeyond, Shots, NoStrokes, NoRoundKey, TooManyStrokes, NotAnIndex,
                     IndexesDisagree, NotAHole, HoleTwice, SecondParsDiffer, TwoLabels,
                     GroupParsDiffer, NotADate, DatesDisagree, OrderUnknown, Cancelled>;

    Fault fault;
    std::string path{};
    // Where the fault stands, for every kind that has a place: the line the row or field
    // begins on, the field, the header's text of its column and the entry, as UTF-8.
    int line = 0;
    int column = 0;
    std::string columnName{};
    std::string text{};

    template <typename Kind> bool Is() const { return std::holds_alternative<Kind>(fault); }
    template <typename Kind> const Kind& As() const { return std::get<Kind>(fault); }
    template <typename Kind> Kind& As() { return std::get<Kind>(fault); }
};

/// A step of reading an export that gives nothing but may refuse it.
using ReadStep = Result<void, CardError>;

} // namespace holecraft
