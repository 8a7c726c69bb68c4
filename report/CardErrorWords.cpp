/*
 * Turns a CardError into the sentence that tells the user what is wrong with a file of cards.
 * CardErrorReason visits the error's fault with a Reason, which has an overload for each kind of
 * fault. An overload takes what is special to its kind from the fault, and the line, column and
 * text from the error itself. Faults at one field open with Where, faults of a row or of the
 * header mostly give the line alone through Line, and those of the file as a whole name no place.
 */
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

// Puts the text between quotes as it stands: a quote inside it is not doubled, so the result is
// for reading and not for writing back to a CSV.
std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// "column 9 (\"Hole 7\")", or "column 9" where the header gave it no name.
std::string ColumnText(const CardError& error) {
    if (!error.columnName.empty()) {
        return Worded("column %1 (%2)", {std::to_string(error.column), Quoted(error.columnName)});
    }
    return Worded("column %1", {std::to_string(error.column)});
}

// Ends in a colon and a space, so that a caller appends its sentence directly. Line gives no such
// ending, and the sentences that use it bring their own colon.
std::string Where(const CardError& error) {
    return Worded("line %1, %2: ", {std::to_string(error.line), ColumnText(error)});
}

// "course Oak, tee yellow", as the cards name them, of a group's names apart by line feeds.
std::string GroupNamed(const std::string& key) {
    // The key holds course, tee and gender in that order. The line feeds must be there even where
    // a name is empty, since the position of a name is all that tells which of the three it is.
    const std::size_t tee = key.find('\n');
    const std::size_t gender = key.find('\n', tee + 1);
    // For a key of Oak, Yellow and no gender the line feeds are at 3 and 10: the course is the
    // first 3 characters, the tee the 10 - 3 - 1 = 6 from position 4, and the gender the empty
    // rest.
    const std::string names[] = {key.substr(0, tee), key.substr(tee + 1, gender - tee - 1),
                                 key.substr(gender + 1)};
    // All three are worded here, the empty ones too; the loop below leaves out those without a
    // name.
    const std::string named[] = {Worded("course %1", {ValidUtf8(names[0])}),
                                 Worded("tee %1", {ValidUtf8(names[1])}),
                                 Worded("gender %1", {ValidUtf8(names[2])})};
    std::string text;
    for (std::size_t k = 0; k < 3; ++k) {
        if (!names[k].empty()) {
            // The comma depends on what is already written and not on k, so a group without a
            // course reads "tee Yellow, gender F" with no comma in front.
            text += (text.empty() ? "" : ", ") + named[k];
        }
    }
    // Empty when the key names nothing, which the wording of GroupParsDiffer relies on to choose
    // its sentence.
    return text;
}

std::string OrderWord(DayOrder order) {
    return order == DayOrder::DayFirst ? Worded("the day first") : Worded("the month first");
}

// The words for each kind of fault, at the place the error names.
class Reason {
public:
    explicit Reason(const CardError& error) : error_(error) {}

    std::string operator()(const CardError::ReadFailed& fault) const {
        // The reason arrives already worded; its first letter is lowered to match the other
        // reasons, which start in lower case or with a quoted text.
        return LowerFirst(fault.reason);
    }
    std::string operator()(const CardError::NotText&) const {
        return Worded("not a scorecard export: it is not a text file");
    }
    std::string operator()(const CardError::Cancelled&) const {
        return Worded("the reading was cancelled");
    }
    std::string operator()(const CardError::Utf16&) const {
        return Worded("a UTF-16 text, which is not read here: export the cards as CSV in UTF-8 or "
                      "in the Windows code page");
    }
    std::string operator()(const CardError::MissingHoles& fault) const {
        const std::string holes = ListOfNumbers(fault.holes);
        // The last hole alone decides the wording, so the list must hold at least one hole and run
        // upward. A list ending in 36 takes the sentence on cards of 36 holes; hole 7 alone takes
        // the one on column names.
        if (fault.holes.back() > HoleCount) {
            return WordedCount("%2: the header has no column for hole %3: a card with holes past "
                               "18 has 36, read as two rounds",
                               "%2: the header has no column for holes %3: a card with holes "
                               "past 18 has 36, read as two rounds",
                               fault.holes.size(), {Line(), holes});
        }
        // The count picks between the singular and the plural sentence and takes %1, which neither
        // uses, so the arguments listed start at %2: the line, then the holes.
        return WordedCount("%2: the header has no column for hole %3 (columns are found by names "
                           "such as \"Hole 1\", \"H1\" or \"1\")",
                           "%2: the header has no column for holes %3 (columns are found by "
                           "names such as \"Hole 1\", \"H1\" or \"1\")",
                           fault.holes.size(), {Line(), holes});
    }
    std::string operator()(const CardError::SameColumn& fault) const {
        const std::string first = std::to_string(fault.firstColumn);
        // Two columns can both mean a handicap under different names, so saying that the header
        // names one column twice could be untrue. This sentence asks the user to choose between
        // them instead.
        if (MeaningOf(error_.columnName).kind == ColumnMeaning::Kind::Handicap) {
            return Where(error_) + Worded("a second column of handicaps; the first is column %1: "
                                          "keep the one to group the cards by",
                                          {first});
        }
        return Where(error_) +
               Worded("the header names this column twice; the first is column %1", {first});
    }
    std::string operator()(const CardError::BadQuote&) const {
        return Where(error_) + Worded("a double quote out of place: a quoted field must be "
                                      "quoted whole, with any quote inside it doubled");
    }
    std::string operator()(const CardError::UnclosedQuote&) const {
        // The line is the one where the quote opens, which can be far above the place where the
        // text ran out.
        return Worded("%1: the double quote that opens here is never closed", {Line()});
    }
    std::string operator()(const CardError::LongField&) const {
        // A field closed, with its text, or one still open at the limit.
        if (!error_.text.empty()) {
            // The 64 KiB is written into the sentence and not taken from a constant, as are the
            // sizes in the next two overloads: a change of such a limit has to be repeated in the
            // words.
            return Where(error_) + Worded("%1 is longer than 64 KiB, far longer than any field "
                                          "of a card: correct it, or shorten it",
                                          {Quoted(error_.text)});
        }
        return Where(error_) + Worded("the field runs on for more than 64 KiB, far longer than "
                                      "a card's; a double quote is probably not closed");
    }
    std::string operator()(const CardError::LongLine&) const {
        return Worded("%1: the line runs on for more than 256 KiB without ending, far longer "
                      "than a card's",
                      {Line()});
    }
    std::string operator()(const CardError::LongRow&) const {
        // A quoted field may contain line breaks, so one row can cover many lines; the line given
        // is where the row starts.
        return Worded("%1: the row that begins here runs on over lines for more than 1 MiB, far "
                      "longer than a card's; a double quote is probably not closed",
                      {Line()});
    }
    std::string operator()(const CardError::FieldCount& fault) const {
        // No column is named, because the count alone does not tell where the extra separator is.
        // With 20 columns in a comma-separated file, an unquoted 12,4 makes 21 fields and moves
        // everything after it one column on.
        return Worded("%1: the row has %2 fields where the header has %3; a separator inside an "
                      "unquoted field moves the later entries",
                      {Line(), std::to_string(fault.fields), std::to_string(fault.expected)});
    }
    std::string operator()(const CardError::NotAScore&) const {
        return Where(error_) + Worded("%1 is not a score: give the strokes, or leave it empty, "
                                      "-, X or NR for no score",
                                      {Quoted(error_.text)});
    }
    std::string operator()(const CardError::NotAHandicap&) const {
        return Where(error_) + Worded("%1 is not a handicap: give a number such as 12.4, +1.2 "
                                      "for a plus handicap, or leave it empty",
                                      {Quoted(error_.text)});
    }
    std::string operator()(const CardError::HandicapBeyond&) const {
        // The column's name decides which kind of handicap it holds, and with that both the bounds
        // quoted and the sentence.
        const bool course = IsCourseHandicapName(error_.columnName);
        const HandicapBounds bounds = course ? CourseHandicapBounds : IndexBounds;
        // A plus handicap counts below zero, so the lowest bound is negated and the sentence
        // writes the plus sign itself: a bound of -5 would read +5.0.
        const std::string lowest = DecimalText(-bounds.lowest, 1);
        const std::string highest = DecimalText(bounds.highest, 1);
        return Where(error_) +
               (course ? Worded("%1 is beyond what the handicap rules allow for a course or "
                                "playing handicap (+%2 to %3): give the handicap as the card has "
                                "it, or leave it empty",
                                {Quoted(error_.text), lowest, highest})
                       : Worded("%1 is beyond what the handicap rules allow for a Handicap Index "
                                "(+%2 to %3): give the handicap as the card has it, or leave it "
                                "empty",
                                {Quoted(error_.text), lowest, highest}));
    }
    std::string operator()(const CardError::NotAPar&) const {
        // The range comes from the constants, so the sentence follows them if they change.
        return Where(error_) +
               Worded("%1 is not a par: the row labelled Par gives the pars of "
                      "the holes, each a whole number from %2 to %3",
                      {Quoted(error_.text), std::to_string(LeastPar), std::to_string(MostPar)});
    }
    std::string operator()(const CardError::ParsDisagree& fault) const {
        return Where(error_) + Worded("this par row disagrees with the one on line %1",
                                      {std::to_string(fault.firstLine)});
    }
    std::string operator()(const CardError::TooManyRounds&) const {
        return Worded("%1: more than %2 rounds in all, more than can be pooled",
                      {Line(), CountText(RoundPool::MaxRounds)});
    }
    std::string operator()(const CardError::TooManyGroups&) const {
        return Worded("%1: more than %2 courses, tees and genders in all, each of which would "
                      "need an analysis of its own; take one with --course, --tee or --gender",
                      {Line(), std::to_string(PoolGroups::MostGroups)});
    }
    std::string operator()(const CardError::NoHeader&) const {
        return Worded("no line among the first %1 names the columns of the holes (such as "
                      "\"Hole 1\", \"H1\" or \"1\", or \"Hole\" with \"Strokes\" for a row a "
                      "hole)",
                      {std::to_string(HeaderSearch::MostTitleLines + 1)});
    }
    std::string operator()(const CardError::HoleBeyond&) const {
        return Where(error_) + Worded("a column for a hole beyond 36: a card is of 18 holes, or "
                                      "of 36 read as two rounds");
    }
    std::string operator()(const CardError::Shots&) const {
        return Worded("%1: a list of shots, a row a shot, which gives no card's strokes: export "
                      "the scorecards instead, a row a card or a row a hole with its strokes",
                      {Line()});
    }
    std::string operator()(const CardError::NoStrokes&) const {
        return Worded("%1: a row a hole, but no column gives its strokes (\"Strokes\", "
                      "\"Score\" or \"Gross\")",
                      {Line()});
    }
    std::string operator()(const CardError::NoRoundKey&) const {
        // Date and Player serve only together: a date alone would join the cards of two players on
        // one day, and a player alone the cards of one player on two days.
        return Worded("%1: a row a hole, but no column tells the cards apart: give a column "
                      "\"Round\", \"Round ID\" or \"Card\", or both \"Date\" and \"Player\"",
                      {Line()});
    }
    std::string operator()(const CardError::TooManyStrokes&) const {
        // The cast prints the limit as a whole number; std::to_string would give a floating-point
        // value six decimals.
        return Where(error_) + Worded("%1 is more strokes than a hole takes (at most %2): a row "
                                      "of lengths or totals needs a label such as Yards or Total",
                                      {Quoted(error_.text), std::to_string(int(MostHoleStrokes))});
    }
    std::string operator()(const CardError::NotAnIndex&) const {
        return Where(error_) + Worded("%1 is not a stroke index: the row labelled as the stroke "
                                      "index gives each of 1 to 18 once",
                                      {Quoted(error_.text)});
    }
    std::string operator()(const CardError::IndexesDisagree& fault) const {
        // The place is that of the later row, and firstLine that of the row it is compared with.
        return Where(error_) + Worded("this stroke index row disagrees with the one on line %1; "
                                      "give the card in use with --current",
                                      {std::to_string(fault.firstLine)});
    }
    std::string operator()(const CardError::NotAHole&) const {
        return Where(error_) + Worded("%1 is not a hole of 1 to 18", {Quoted(error_.text)});
    }
    std::string operator()(const CardError::HoleTwice& fault) const {
        const std::string hole = std::to_string(fault.hole);
        const std::string card = Quoted(fault.card);
        const std::string first = std::to_string(fault.firstLine);
        if (fault.firstLine > 0 && fault.firstLine == error_.line - 1) {
            return Where(error_) + Worded("hole %1 of card %2 is given twice, first on line %3: "
                                          "a hole on two rows one after the other is a list of "
                                          "shots, a row a shot, rather than a card's strokes; "
                                          "export the scorecards instead",
                                          {hole, card, first});
        }
        // The two rows are known but not neighbours, so the sentence names the first and draws no
        // conclusion about the kind of file.
        if (fault.firstLine > 0) {
            return Where(error_) + Worded("hole %1 of card %2 is given twice, first on line %3",
                                          {hole, card, first});
        }
        // A first line of 0 stands for none to name, so the sentence leaves it out.
        return Where(error_) + Worded("hole %1 of card %2 is given twice", {hole, card});
    }
    std::string operator()(const CardError::TooLarge&) const {
        return Where(error_) + Worded("%1 is too large to compute: the sum of the hole's or the "
                                      "card's strokes would overflow",
                                      {Quoted(error_.text)});
    }
    // The error's place and text belong to the later hole, while the fault's hole and column
    // belong to the front 18. With 3 as the fault's hole, the sentence sets hole 21 against hole
    // 3.
    std::string operator()(const CardError::SecondParsDiffer& fault) const {
        return Where(error_) +
               Worded("the par row gives hole %1 par %2 where hole %3 (column %4) has another: a "
                      "card of 36 holes is read as two rounds of the same 18 holes, which have "
                      "the same pars",
                      {std::to_string(fault.hole + HoleCount), Quoted(error_.text),
                       std::to_string(fault.hole), std::to_string(fault.frontColumn)});
    }
    // The error holds the label met at its own column, and the fault the one found first, with its
    // column.
    std::string operator()(const CardError::TwoLabels& fault) const {
        return Where(error_) +
               Worded("the row is labelled %1 here and %2 in column %3: a row gives pars, "
                      "lengths or the stroke index, not two of them; correct the label",
                      {Quoted(error_.text), Quoted(fault.firstLabel),
                       std::to_string(fault.firstColumn)});
    }
    std::string operator()(const CardError::GroupParsDiffer& fault) const {
        const std::string group = GroupNamed(fault.group);
        const std::string other = std::to_string(fault.otherLine);
        const std::string hole = std::to_string(fault.hole);
        // Cards that name no course, tee or gender need a sentence of their own, or the text would
        // read "the cards of" with nothing after it. The group takes %2 in the other sentence, so
        // the later places there are one higher than here.
        if (group.empty()) {
            return Worded("%1: the cards come under this par row and the one on line %2, which "
                          "differ on hole %3 (par %4 and par %5): name each course's par row in "
                          "the course column, or keep one par row above the cards of each "
                          "course",
                          {Line(), other, hole, fault.par, fault.otherPar});
        }
        return Worded("%1: the cards of %2 come under this par row and the one on line %3, which "
                      "differ on hole %4 (par %5 and par %6): name each course's par row in the "
                      "course column, or keep one par row above the cards of each course",
                      {Line(), group, other, hole, fault.par, fault.otherPar});
    }
    std::string operator()(const CardError::NotADate&) const {
        return Where(error_) +
               Worded("%1 is not a date that can be read, or names a day no calendar has: dates "
                      "are read as 2019-10-28, 28.10.2019, 28/10/2019 or 10/28/2019 (the year of "
                      "two digits or four), 28 Oct 2019 or Oct 28, 2019; correct it, or leave "
                      "the field empty where the day is not known",
                      {Quoted(error_.text)});
    }
    // The fault's order is the one already settled, by the option or by another date. The date in
    // the error contradicts it, and as there are just two orders it must follow the other one.
    std::string operator()(const CardError::DatesDisagree& fault) const {
        const DayOrder other =
            fault.order == DayOrder::DayFirst ? DayOrder::MonthFirst : DayOrder::DayFirst;
        // A line of 0 means that --dates set the order and no other date did. With dmy given,
        // 10/28/2019 is told as putting the month first where the option says the day comes first.
        if (fault.otherLine == 0) {
            return Where(error_) +
                   Worded("%1 puts %2, but --dates %3 says the dates put %4: give the order the "
                          "export writes, or correct the date",
                          {Quoted(error_.text), OrderWord(other),
                           fault.order == DayOrder::DayFirst ? "dmy" : "mdy",
                           OrderWord(fault.order)});
        }
        return Where(error_) +
               Worded("%1 puts %2, but %3 on line %4 puts %5: an export writes its dates one way, "
                      "so one of the two is wrong; correct it",
                      {Quoted(error_.text), OrderWord(other), Quoted(fault.otherDate),
                       std::to_string(fault.otherLine), OrderWord(fault.order)});
    }
    std::string operator()(const CardError::OrderUnknown&) const {
        // The error carries only the text, so it is read again to get both days it could mean. For
        // 03/04/2019 these are 3 April and 4 March, shown in words so that the user can recognise
        // the right one.
        const DateReading date = ReadDateText(error_.text);
        return Where(error_) +
               Worded("%1 could be %2 or %3, and no date of the file has a number above 12 first "
                      "or second to tell which: give --dates dmy if the day comes first, or "
                      "--dates mdy if the month does",
                      {Quoted(error_.text), DateInWords(date.day), DateInWords(date.monthFirst)});
    }

private:
    std::string Line() const { return Worded("line %1", {std::to_string(error_.line)}); }

    // A reference and not a copy, so the error must outlive the Reason; CardErrorReason makes one
    // just for the length of a single visit.
    const CardError& error_;
};

} // namespace

std::string CardErrorReason(const CardError& error) {
    // std::visit needs a call for each kind the fault can hold, so a kind added to CardError does
    // not compile until Reason has words for it.
    return std::visit(Reason(error), error.fault);
}

} // namespace holecraft
