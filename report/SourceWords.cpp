/*
 * Turns the error that stopped a file's rounds from being pooled into one sentence for the reader.
 * SourceComplaint is the way in: it words a disagreement between two files itself, and puts the
 * file's name before the reason SourceReason gives for the rest. SourceReason picks the sentence
 * by the error's kind and hands course, card, workbook and calc errors on to the words for those.
 * The kind decides which of the error's other fields are read, so the two must be set together.
 */
#include "report/SourceWords.h"

#include "cards/PoolGroups.h"
#include "report/CalcStopWords.h"
#include "report/CardErrorWords.h"
#include "report/CourseErrorWords.h"
#include "report/ReportText.h"
#include "text/Windows1252.h"
#include "text/Worded.h"
#include "text/Words.h"

namespace holecraft::report {

namespace {

// The first few names of a line, quoted: "\"Loch 1\", \"Loch 2\", ... (24 in all)".
std::string ColumnsText(const std::vector<std::string>& columns) {
    // With 24 names, the first six are quoted and ", ... (24 in all)" follows; the total counts
    // the quoted ones too. Six names or fewer get no total, and no names at all give "(none)".
    constexpr std::size_t Shown = 6;
    std::string text;
    for (std::size_t c = 0; c < columns.size() && c < Shown; ++c) {
        text += (c > 0 ? ", \"" : "\"") + ValidUtf8(columns[c]) + "\"";
    }
    if (columns.size() > Shown) {
        text += Worded(", ... (%1 in all)", {std::to_string(columns.size())});
    }
    return text.empty() ? Worded("(none)") : text;
}

// Library and NoCards have advice of their own, while Damaged and OpenDocument leave the switch
// for the general sentence at the end. Each sentence is a fragment that reads on after the file's
// name and a colon.
std::string WorkbookReason(const WorkbookFault& fault) {
    switch (fault.kind) {
    case WorkbookFault::Kind::Library:
        return Worded("a workbook (.xlsx), which cannot be read here: %1; save its sheet of cards "
                      "as CSV from the spreadsheet, and pool that",
                      {fault.reason});
    case WorkbookFault::Kind::NoCards:
        return Worded("a workbook (.xlsx) none of whose sheets holds cards: its sheets are %1, "
                      "where the sheet of cards needs a header naming the holes, such as \"Hole "
                      "1\" to \"Hole 18\"",
                      {ColumnsText(fault.sheets)});
    case WorkbookFault::Kind::Damaged:
    case WorkbookFault::Kind::OpenDocument:
        break;
    }
    return Worded("a workbook (.xlsx) that cannot be read: %1; open it in the spreadsheet and "
                  "save it again, or save its sheet of cards as CSV",
                  {ValidUtf8(fault.reason)});
}

// Expects the detail that belongs to the kind to be present: course for NotEither, cards for
// Cards, workbook for Workbook and calc for Calc are dereferenced without a test. A new kind needs
// its own case here, or it gets the general sentence at the end.
std::string SourceReason(const SourceError& error) {
    using Kind = SourceError::Kind;
    switch (error.kind) {
    case Kind::ReadFailed:
        // The reason is a sentence of its own, so its first letter is lowered to follow "name: ".
        return LowerFirst(error.reason);
    case Kind::NotEither:
        return Worded("%1 (nor is it a scorecard export: its first line does not name columns "
                      "such as \"Hole 1\")",
                      {CourseErrorReason(*error.course)});
    case Kind::Cards:
        // A workbook's lines are the rows of its sheet.
        if (!error.sheet.empty()) {
            // The sheet is named first because a line number alone would not tell which sheet of
            // the workbook it counts in.
            return Worded("sheet \"%1\", %2",
                          {ValidUtf8(error.sheet), CardErrorReason(*error.cards)});
        }
        return CardErrorReason(*error.cards);
    case Kind::Workbook:
        return WorkbookReason(*error.workbook);
    case Kind::Spreadsheet:
        return error.spreadsheet == SourceError::Spreadsheet::Xls
                   ? Worded("an old binary workbook (.xls), which is not read here: save it from "
                            "the spreadsheet as a workbook (.xlsx) or as CSV, and pool that")
                   : Worded("an OpenDocument spreadsheet (.ods), which is not read here: save it "
                            "from the spreadsheet as a workbook (.xlsx) or as CSV, and pool that");
    case Kind::TooLarge:
        // Shifting right by 30 bits divides by 1,073,741,824, so the limit is told in whole GiB,
        // rounded down.
        return Worded("a workbook larger than %1 GiB, more than is read here: save its sheet of "
                      "cards as CSV, which is read in parts",
                      {std::to_string(MostWorkbookBytes >> 30)});
    case Kind::Calc:
        return CalcStopLine(*error.calc);
    case Kind::SomePars:
        // WordedCount fills %1 with the count, which also chooses between the two sentences, and
        // the listed values start at %2. That is why the hole list is %2 although no %1 appears.
        return WordedCount("no par for hole %2, where the file gives the others theirs: give "
                           "every hole its par, or none and the pars with --par",
                           "no par for holes %2, where the file gives the others theirs: give "
                           "every hole its par, or none and the pars with --par",
                           error.holes.size(), {ListOfNumbers(error.holes)});
    case Kind::Changed:
        return Worded("the file changed while it was read, so what was read may be part old and "
                      "part new, or short of rows: read it again once it is written");
    case Kind::GivenTwice: {
        // Standard input redirected from a file is that file, however the two are named.
        const std::string other =
            error.otherName == "-" ? Worded("standard input") : error.otherName;
        // Both names being "-" must be tested before the next branch, which would otherwise say
        // that standard input is the same file as standard input.
        if (error.name == "-" && error.otherName == "-") {
            return Worded("standard input is given twice: give each file once");
        }
        if (error.name == "-") {
            return Worded("standard input is the same file as %1, given before: give each file "
                          "once",
                          {other});
        }
        return Worded("the same file as %1, given before: give each file once", {other});
    }
    case Kind::TooManyRounds:
        return Worded("more than %1 rounds in all, more than can be pooled",
                      {CountText(RoundPool::MaxRounds)});
    case Kind::TooManyGroups:
        return Worded("its rounds would make more than %1 courses, tees and genders in all; take "
                      "one with --course, --tee or --gender",
                      {std::to_string(PoolGroups::MostGroups)});
    case Kind::NotRecognised:
        return Worded("neither a course file (one entry a line) nor a scorecard export known "
                      "here: its first line has the columns %1, where an export needs a header "
                      "naming the holes, such as \"Hole 1\" to \"Hole 18\" for a row a card, or "
                      "\"Hole\" with \"Strokes\" and \"Round\" for a row a hole",
                      {ColumnsText(error.columns)});
    // SourceComplaint words these two before it calls here, so for them the sentence below is
    // never reached from there.
    case Kind::ParsDisagree:
    case Kind::IndexesDisagree:
        break;
    }
    return Worded("its rounds could not be pooled");
}

} // namespace

std::string SourceComplaint(const SourceError& error) {
    // The two disagreements return without the "name: " prefix, because their sentences name both
    // files. The other file and its value come first, then this one: "par 4 in a.csv, par 5 in
    // b.csv".
    if (error.kind == SourceError::Kind::ParsDisagree) {
        return Worded("the pars disagree on hole %1: par %2 in %3, par %4 in %5",
                      {std::to_string(error.hole), WithDecimalMark(ParText(error.otherValue)),
                       error.otherName, WithDecimalMark(ParText(error.value)), error.name});
    }
    if (error.kind == SourceError::Kind::IndexesDisagree) {
        // The values are held in the field that also carries pars, so they are cast to int to
        // print an index as a whole number.
        return Worded("the stroke index rows disagree on hole %1: index %2 in %3, index %4 in "
                      "%5; give the card in use with --current",
                      {std::to_string(error.hole), std::to_string(int(error.otherValue)),
                       error.otherName, std::to_string(int(error.value)), error.name});
    }
    return error.name + ": " + SourceReason(error);
}

} // namespace holecraft::report
