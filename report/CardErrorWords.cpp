#include "report/CardErrorWords.h"

#include "cards/CardColumns.h"
#include "cards/CardEntries.h"
#include "cards/HeaderSearch.h"
#include "cards/PoolGroups.h"
#include "cards/RowEntries.h"
#include "rounds/RoundPool.h"
#include "text/NumberText.h"
#include "text/Windows1252.h"
#include "text/Words.h"

namespace holecraft {

namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// "column 9 (\"Hole 7\")", or "column 9" where the header gave it no name.
std::string ColumnText(const CardError& error) {
    std::string text = "column " + std::to_string(error.column);
    if (!error.columnName.empty()) {
        text += " (" + Quoted(error.columnName) + ")";
    }
    return text;
}

std::string Where(const CardError& error) {
    return "line " + std::to_string(error.line) + ", " + ColumnText(error) + ": ";
}

// "course Oak, tee yellow", as the cards name them, of a group's names apart by line feeds.
std::string GroupNamed(const std::string& key) {
    const std::size_t tee = key.find('\n');
    const std::size_t gender = key.find('\n', tee + 1);
    const std::string names[] = {key.substr(0, tee), key.substr(tee + 1, gender - tee - 1),
                                 key.substr(gender + 1)};
    const char* what[] = {"course ", "tee ", "gender "};
    std::string text;
    for (std::size_t k = 0; k < 3; ++k) {
        if (!names[k].empty()) {
            text += (text.empty() ? "" : ", ") + std::string(what[k]) + ValidUtf8(names[k]);
        }
    }
    return text;
}

std::string OrderWord(DayOrder order) {
    return order == DayOrder::DayFirst ? "the day first" : "the month first";
}

std::string DatesDisagreeReason(const CardError& error) {
    const DayOrder other =
        error.order == DayOrder::DayFirst ? DayOrder::MonthFirst : DayOrder::DayFirst;
    std::string reason = Where(error) + Quoted(error.text) + " puts " + OrderWord(other) + ", ";
    if (error.otherLine == 0) {
        return reason + "but --dates " + (error.order == DayOrder::DayFirst ? "dmy" : "mdy") +
               " says the dates put " + OrderWord(error.order) +
               ": give the order the export writes, or correct the date";
    }
    return reason + "but " + Quoted(error.otherText) + " on line " +
           std::to_string(error.otherLine) + " puts " + OrderWord(error.order) +
           ": an export writes its dates one way, so one of the two is wrong; correct it";
}

std::string OrderUnknownReason(const CardError& error) {
    const DateReading date = ReadDateText(error.text);
    return Where(error) + Quoted(error.text) + " could be " + DateInWords(date.day) + " or " +
           DateInWords(date.monthFirst) +
           ", and no date of the file has a number above 12 first or second to tell which: "
           "give --dates dmy if the day comes first, or --dates mdy if the month does";
}

} // namespace

std::string CardErrorReason(const CardError& error) {
    switch (error.kind) {
    case CardError::Kind::ReadFailed:
        return LowerFirst(error.reason);
    case CardError::Kind::NotText:
        return "not a scorecard export: it is not a text file";
    case CardError::Kind::Cancelled:
        return "the reading was cancelled";
    case CardError::Kind::Utf16:
        return "a UTF-16 text, which is not read here: export the cards as CSV in UTF-8 or "
               "in the Windows code page";
    case CardError::Kind::MissingHoles:
        return "line " + std::to_string(error.line) + ": the header has no column for " +
               (error.holes.size() == 1 ? "hole " : "holes ") + ListOfNumbers(error.holes) +
               (error.holes.back() > HoleCount
                    ? ": a card with holes past 18 has 36, read as two rounds"
                    : " (columns are found by names such as \"Hole 1\", \"H1\" or \"1\")");
    case CardError::Kind::SameColumn:
        if (MeaningOf(error.columnName).kind == ColumnMeaning::Kind::Handicap) {
            return Where(error) + "a second column of handicaps; the first is column " +
                   std::to_string(error.otherColumn) + ": keep the one to group the cards by";
        }
        return Where(error) + "the header names this column twice; the first is column " +
               std::to_string(error.otherColumn);
    case CardError::Kind::BadQuote:
        return Where(error) + "a double quote out of place: a quoted field must be quoted "
                              "whole, with any quote inside it doubled";
    case CardError::Kind::UnclosedQuote:
        return "line " + std::to_string(error.line) +
               ": the double quote that opens here is never closed";
    case CardError::Kind::LongField:
        // A field closed, with its text, or one still open at the limit.
        if (!error.text.empty()) {
            return Where(error) + Quoted(error.text) +
                   " is longer than 64 KiB, far longer than any field of a card: correct it, "
                   "or shorten it";
        }
        return Where(error) + "the field runs on for more than 64 KiB, far longer than a "
                              "card's; a double quote is probably not closed";
    case CardError::Kind::LongLine:
        return "line " + std::to_string(error.line) +
               ": the line runs on for more than 256 KiB without ending, far longer than a "
               "card's";
    case CardError::Kind::LongRow:
        return "line " + std::to_string(error.line) +
               ": the row that begins here runs on over lines for more than 1 MiB, far longer "
               "than a card's; a double quote is probably not closed";
    case CardError::Kind::FieldCount:
        return "line " + std::to_string(error.line) + ": the row has " +
               std::to_string(error.fields) + " fields where the header has " +
               std::to_string(error.expected) +
               "; a separator inside an unquoted field moves the later entries";
    case CardError::Kind::NotAScore:
        return Where(error) + Quoted(error.text) +
               " is not a score: give the strokes, or leave it empty, -, X or NR for no score";
    case CardError::Kind::NotAHandicap:
        return Where(error) + Quoted(error.text) +
               " is not a handicap: give a number such as 12.4, +1.2 for a plus handicap, or "
               "leave it empty";
    case CardError::Kind::HandicapBeyond: {
        const bool course = IsCourseHandicapName(error.columnName);
        const HandicapBounds bounds = course ? CourseHandicapBounds : IndexBounds;
        return Where(error) + Quoted(error.text) + " is beyond what the handicap rules allow " +
               (course ? "for a course or playing handicap" : "for a Handicap Index") + " (+" +
               FixedText(-bounds.lowest, 1) + " to " + FixedText(bounds.highest, 1) +
               "): give the handicap as the card has it, or leave it empty";
    }
    case CardError::Kind::NotAPar:
        return Where(error) + Quoted(error.text) +
               " is not a par: the row labelled Par gives the pars of the holes, each a whole "
               "number from " +
               std::to_string(LeastPar) + " to " + std::to_string(MostPar);
    case CardError::Kind::ParsDisagree:
        return Where(error) + "this par row disagrees with the one on line " +
               std::to_string(error.otherLine);
    case CardError::Kind::TooManyRounds:
        return "line " + std::to_string(error.line) + ": more than " +
               WithThousands(RoundPool::MaxRounds) + " rounds in all, more than can be pooled";
    case CardError::Kind::TooManyGroups:
        return "line " + std::to_string(error.line) + ": more than " +
               std::to_string(PoolGroups::MostGroups) +
               " courses, tees and genders in all, each of which would need an analysis of "
               "its own; take one with --course, --tee or --gender";
    case CardError::Kind::NoHeader:
        return "no line among the first " + std::to_string(HeaderSearch::MostTitleLines + 1) +
               " names the columns of the holes (such as \"Hole 1\", \"H1\" or \"1\", or "
               "\"Hole\" with \"Strokes\" for a row a hole)";
    case CardError::Kind::HoleBeyond:
        return Where(error) +
               "a column for a hole beyond 36: a card is of 18 holes, or of 36 read as two rounds";
    case CardError::Kind::Shots:
        return "line " + std::to_string(error.line) +
               ": a list of shots, a row a shot, which gives no card's strokes: export the "
               "scorecards instead, a row a card or a row a hole with its strokes";
    case CardError::Kind::NoStrokes:
        return "line " + std::to_string(error.line) +
               ": a row a hole, but no column gives its strokes (\"Strokes\", \"Score\" or "
               "\"Gross\")";
    case CardError::Kind::NoRoundKey:
        return "line " + std::to_string(error.line) +
               ": a row a hole, but no column tells the cards apart: give a column \"Round\", "
               "\"Round ID\" or \"Card\", or both \"Date\" and \"Player\"";
    case CardError::Kind::TooManyStrokes:
        return Where(error) + Quoted(error.text) + " is more strokes than a hole takes (at most " +
               std::to_string(int(MostHoleStrokes)) +
               "): a row of lengths or totals needs a label such as Yards or Total";
    case CardError::Kind::NotAnIndex:
        return Where(error) + Quoted(error.text) +
               " is not a stroke index: the row labelled as the stroke index gives each of 1 "
               "to 18 once";
    case CardError::Kind::IndexesDisagree:
        return Where(error) + "this stroke index row disagrees with the one on line " +
               std::to_string(error.otherLine) + "; give the card in use with --current";
    case CardError::Kind::NotAHole:
        return Where(error) + Quoted(error.text) + " is not a hole of 1 to 18";
    case CardError::Kind::HoleTwice:
        return Where(error) + "hole " + ListOfNumbers(error.holes) + " of card " +
               Quoted(error.key) + " is given twice" +
               (error.otherLine > 0 ? ", first on line " + std::to_string(error.otherLine) : "") +
               (error.otherLine > 0 && error.otherLine == error.line - 1
                    ? ": a hole on two rows one after the other is a list of shots, a row a "
                      "shot, rather than a card's strokes; export the scorecards instead"
                    : "");
    case CardError::Kind::CardLacksHoles:
        return "line " + std::to_string(error.line) + ": card " + Quoted(error.key) +
               " has no row for " + (error.holes.size() == 1 ? "hole " : "holes ") +
               ListOfNumbers(error.holes);
    case CardError::Kind::TooLarge:
        return Where(error) + Quoted(error.text) +
               " is too large to compute: the sum of the hole's or the card's strokes would "
               "overflow";
    case CardError::Kind::SecondParsDiffer:
        return Where(error) + "the par row gives hole " + std::to_string(error.holes.at(1)) +
               " par " + Quoted(error.text) + " where hole " + std::to_string(error.holes.at(0)) +
               " (column " + std::to_string(error.otherColumn) +
               ") has another: a card of 36 holes is read as two rounds of the same 18 holes, "
               "which have the same pars";
    case CardError::Kind::TwoLabels:
        return Where(error) + "the row is labelled " + Quoted(error.text) + " here and " +
               Quoted(error.key) + " in column " + std::to_string(error.otherColumn) +
               ": a row gives pars, lengths or the stroke index, not two of them; correct "
               "the label";
    case CardError::Kind::GroupParsDiffer: {
        const std::string group = GroupNamed(error.key);
        return "line " + std::to_string(error.line) + ": the cards" +
               (group.empty() ? "" : " of " + group) +
               " come under this par row and the one on line " + std::to_string(error.otherLine) +
               ", which differ on hole " + std::to_string(error.holes.at(0)) + " (par " +
               error.text + " and par " + error.otherText +
               "): name each course's par row in the course column, or keep one par row above "
               "the cards of each course";
    }
    case CardError::Kind::NotADate:
        return Where(error) + Quoted(error.text) +
               " is not a date that can be read, or names a day no calendar has: dates are "
               "read as 2019-10-28, 28.10.2019, 28/10/2019 or 10/28/2019 (the year of two "
               "digits or four), 28 Oct 2019 or Oct 28, 2019; correct it, or leave the field "
               "empty where the day is not known";
    case CardError::Kind::DatesDisagree:
        return DatesDisagreeReason(error);
    case CardError::Kind::OrderUnknown:
        return OrderUnknownReason(error);
    }
    return "the scorecards could not be read";
}

} // namespace holecraft
