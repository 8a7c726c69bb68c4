#include "report/CardErrorWords.h"

#include "cards/CardColumns.h"
#include "cards/CardEntries.h"
#include "cards/HeaderSearch.h"
#include "cards/PoolGroups.h"
#include "cards/RowEntries.h"
#include "rounds/RoundPool.h"
#include "text/NumberText.h"
#include "text/Windows1252.h"
#include "text/Worded.h"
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

// The words for each kind of fault, at the place the error names.
class Reason {
public:
    explicit Reason(const CardError& error) : error_(error) {}

    std::string operator()(const CardError::ReadFailed& fault) const {
        return LowerFirst(fault.reason);
    }
    std::string operator()(const CardError::NotText&) const {
        return "not a scorecard export: it is not a text file";
    }
    std::string operator()(const CardError::Cancelled&) const {
        return "the reading was cancelled";
    }
    std::string operator()(const CardError::Utf16&) const {
        return "a UTF-16 text, which is not read here: export the cards as CSV in UTF-8 or "
               "in the Windows code page";
    }
    std::string operator()(const CardError::MissingHoles& fault) const {
        return Line() + ": the header has no column for " +
               (fault.holes.size() == 1 ? "hole " : "holes ") + ListOfNumbers(fault.holes) +
               (fault.holes.back() > HoleCount
                    ? ": a card with holes past 18 has 36, read as two rounds"
                    : " (columns are found by names such as \"Hole 1\", \"H1\" or \"1\")");
    }
    std::string operator()(const CardError::SameColumn& fault) const {
        if (MeaningOf(error_.columnName).kind == ColumnMeaning::Kind::Handicap) {
            return Where(error_) + "a second column of handicaps; the first is column " +
                   std::to_string(fault.firstColumn) + ": keep the one to group the cards by";
        }
        return Where(error_) + "the header names this column twice; the first is column " +
               std::to_string(fault.firstColumn);
    }
    std::string operator()(const CardError::BadQuote&) const {
        return Where(error_) + "a double quote out of place: a quoted field must be quoted "
                               "whole, with any quote inside it doubled";
    }
    std::string operator()(const CardError::UnclosedQuote&) const {
        return Line() + ": the double quote that opens here is never closed";
    }
    std::string operator()(const CardError::LongField&) const {
        // A field closed, with its text, or one still open at the limit.
        if (!error_.text.empty()) {
            return Where(error_) + Quoted(error_.text) +
                   " is longer than 64 KiB, far longer than any field of a card: correct it, "
                   "or shorten it";
        }
        return Where(error_) + "the field runs on for more than 64 KiB, far longer than a "
                               "card's; a double quote is probably not closed";
    }
    std::string operator()(const CardError::LongLine&) const {
        return Line() + ": the line runs on for more than 256 KiB without ending, far longer "
                        "than a card's";
    }
    std::string operator()(const CardError::LongRow&) const {
        return Line() + ": the row that begins here runs on over lines for more than 1 MiB, far "
                        "longer than a card's; a double quote is probably not closed";
    }
    std::string operator()(const CardError::FieldCount& fault) const {
        return Line() + ": the row has " + std::to_string(fault.fields) +
               " fields where the header has " + std::to_string(fault.expected) +
               "; a separator inside an unquoted field moves the later entries";
    }
    std::string operator()(const CardError::NotAScore&) const {
        return Where(error_) + Quoted(error_.text) +
               " is not a score: give the strokes, or leave it empty, -, X or NR for no score";
    }
    std::string operator()(const CardError::NotAHandicap&) const {
        return Where(error_) + Quoted(error_.text) +
               " is not a handicap: give a number such as 12.4, +1.2 for a plus handicap, or "
               "leave it empty";
    }
    std::string operator()(const CardError::HandicapBeyond&) const {
        const bool course = IsCourseHandicapName(error_.columnName);
        const HandicapBounds bounds = course ? CourseHandicapBounds : IndexBounds;
        return Where(error_) + Quoted(error_.text) + " is beyond what the handicap rules allow " +
               (course ? "for a course or playing handicap" : "for a Handicap Index") + " (+" +
               FixedText(-bounds.lowest, 1) + " to " + FixedText(bounds.highest, 1) +
               "): give the handicap as the card has it, or leave it empty";
    }
    std::string operator()(const CardError::NotAPar&) const {
        return Where(error_) + Quoted(error_.text) +
               " is not a par: the row labelled Par gives the pars of the holes, each a whole "
               "number from " +
               std::to_string(LeastPar) + " to " + std::to_string(MostPar);
    }
    std::string operator()(const CardError::ParsDisagree& fault) const {
        return Where(error_) + "this par row disagrees with the one on line " +
               std::to_string(fault.firstLine);
    }
    std::string operator()(const CardError::TooManyRounds&) const {
        return Line() + ": more than " + CountText(RoundPool::MaxRounds) +
               " rounds in all, more than can be pooled";
    }
    std::string operator()(const CardError::TooManyGroups&) const {
        return Line() + ": more than " + std::to_string(PoolGroups::MostGroups) +
               " courses, tees and genders in all, each of which would need an analysis of "
               "its own; take one with --course, --tee or --gender";
    }
    std::string operator()(const CardError::NoHeader&) const {
        return "no line among the first " + std::to_string(HeaderSearch::MostTitleLines + 1) +
               " names the columns of the holes (such as \"Hole 1\", \"H1\" or \"1\", or "
               "\"Hole\" with \"Strokes\" for a row a hole)";
    }
    std::string operator()(const CardError::HoleBeyond&) const {
        return Where(error_) +
               "a column for a hole beyond 36: a card is of 18 holes, or of 36 read as two rounds";
    }
    std::string operator()(const CardError::Shots&) const {
        return Line() + ": a list of shots, a row a shot, which gives no card's strokes: export "
                        "the scorecards instead, a row a card or a row a hole with its strokes";
    }
    std::string operator()(const CardError::NoStrokes&) const {
        return Line() + ": a row a hole, but no column gives its strokes (\"Strokes\", \"Score\" "
                        "or \"Gross\")";
    }
    std::string operator()(const CardError::NoRoundKey&) const {
        return Line() + ": a row a hole, but no column tells the cards apart: give a column "
                        "\"Round\", \"Round ID\" or \"Card\", or both \"Date\" and \"Player\"";
    }
    std::string operator()(const CardError::TooManyStrokes&) const {
        return Where(error_) + Quoted(error_.text) +
               " is more strokes than a hole takes (at most " +
               std::to_string(int(MostHoleStrokes)) +
               "): a row of lengths or totals needs a label such as Yards or Total";
    }
    std::string operator()(const CardError::NotAnIndex&) const {
        return Where(error_) + Quoted(error_.text) +
               " is not a stroke index: the row labelled as the stroke index gives each of 1 "
               "to 18 once";
    }
    std::string operator()(const CardError::IndexesDisagree& fault) const {
        return Where(error_) + "this stroke index row disagrees with the one on line " +
               std::to_string(fault.firstLine) + "; give the card in use with --current";
    }
    std::string operator()(const CardError::NotAHole&) const {
        return Where(error_) + Quoted(error_.text) + " is not a hole of 1 to 18";
    }
    std::string operator()(const CardError::HoleTwice& fault) const {
        return Where(error_) + "hole " + std::to_string(fault.hole) + " of card " +
               Quoted(fault.card) + " is given twice" +
               (fault.firstLine > 0 ? ", first on line " + std::to_string(fault.firstLine) : "") +
               (fault.firstLine > 0 && fault.firstLine == error_.line - 1
                    ? ": a hole on two rows one after the other is a list of shots, a row a "
                      "shot, rather than a card's strokes; export the scorecards instead"
                    : "");
    }
    std::string operator()(const CardError::TooLarge&) const {
        return Where(error_) + Quoted(error_.text) +
               " is too large to compute: the sum of the hole's or the card's strokes would "
               "overflow";
    }
    std::string operator()(const CardError::SecondParsDiffer& fault) const {
        return Where(error_) + "the par row gives hole " + std::to_string(fault.hole + HoleCount) +
               " par " + Quoted(error_.text) + " where hole " + std::to_string(fault.hole) +
               " (column " + std::to_string(fault.frontColumn) +
               ") has another: a card of 36 holes is read as two rounds of the same 18 holes, "
               "which have the same pars";
    }
    std::string operator()(const CardError::TwoLabels& fault) const {
        return Where(error_) + "the row is labelled " + Quoted(error_.text) + " here and " +
               Quoted(fault.firstLabel) + " in column " + std::to_string(fault.firstColumn) +
               ": a row gives pars, lengths or the stroke index, not two of them; correct "
               "the label";
    }
    std::string operator()(const CardError::GroupParsDiffer& fault) const {
        const std::string group = GroupNamed(fault.group);
        return Line() + ": the cards" + (group.empty() ? "" : " of " + group) +
               " come under this par row and the one on line " + std::to_string(fault.otherLine) +
               ", which differ on hole " + std::to_string(fault.hole) + " (par " + fault.par +
               " and par " + fault.otherPar +
               "): name each course's par row in the course column, or keep one par row above "
               "the cards of each course";
    }
    std::string operator()(const CardError::NotADate&) const {
        return Where(error_) + Quoted(error_.text) +
               " is not a date that can be read, or names a day no calendar has: dates are "
               "read as 2019-10-28, 28.10.2019, 28/10/2019 or 10/28/2019 (the year of two "
               "digits or four), 28 Oct 2019 or Oct 28, 2019; correct it, or leave the field "
               "empty where the day is not known";
    }
    std::string operator()(const CardError::DatesDisagree& fault) const {
        const DayOrder other =
            fault.order == DayOrder::DayFirst ? DayOrder::MonthFirst : DayOrder::DayFirst;
        std::string reason =
            Where(error_) + Quoted(error_.text) + " puts " + OrderWord(other) + ", ";
        if (fault.otherLine == 0) {
            return reason + "but --dates " + (fault.order == DayOrder::DayFirst ? "dmy" : "mdy") +
                   " says the dates put " + OrderWord(fault.order) +
                   ": give the order the export writes, or correct the date";
        }
        return reason + "but " + Quoted(fault.otherDate) + " on line " +
               std::to_string(fault.otherLine) + " puts " + OrderWord(fault.order) +
               ": an export writes its dates one way, so one of the two is wrong; correct it";
    }
    std::string operator()(const CardError::OrderUnknown&) const {
        const DateReading date = ReadDateText(error_.text);
        return Where(error_) + Quoted(error_.text) + " could be " + DateInWords(date.day) + " or " +
               DateInWords(date.monthFirst) +
               ", and no date of the file has a number above 12 first or second to tell which: "
               "give --dates dmy if the day comes first, or --dates mdy if the month does";
    }

private:
    std::string Line() const { return "line " + std::to_string(error_.line); }

    const CardError& error_;
};

} // namespace

std::string CardErrorReason(const CardError& error) {
    return std::visit(Reason(error), error.fault);
}

} // namespace holecraft
