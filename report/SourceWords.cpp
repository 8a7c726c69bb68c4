#include "report/SourceWords.h"

#include "cards/PoolGroups.h"
#include "report/CalcStopWords.h"
#include "report/CardErrorWords.h"
#include "report/CourseErrorWords.h"
#include "report/ReportText.h"
#include "text/Windows1252.h"
#include "text/Words.h"

namespace holecraft::report {

namespace {

// The first few names of a line, quoted: "\"Loch 1\", \"Loch 2\", ... (24 in all)".
std::string ColumnsText(const std::vector<std::string>& columns) {
    constexpr std::size_t Shown = 6;
    std::string text;
    for (std::size_t c = 0; c < columns.size() && c < Shown; ++c) {
        text += (c > 0 ? ", \"" : "\"") + ValidUtf8(columns[c]) + "\"";
    }
    if (columns.size() > Shown) {
        text += ", ... (" + std::to_string(columns.size()) + " in all)";
    }
    return text.empty() ? "(none)" : text;
}

std::string WorkbookReason(const WorkbookFault& fault) {
    switch (fault.kind) {
    case WorkbookFault::Kind::Library:
        return "a workbook (.xlsx), which cannot be read here: " + fault.reason +
               "; save its sheet of cards as CSV from the spreadsheet, and pool that";
    case WorkbookFault::Kind::NoCards:
        return "a workbook (.xlsx) none of whose sheets holds cards: its sheets are " +
               ColumnsText(fault.sheets) +
               ", where the sheet of cards needs a header naming the holes, such as \"Hole 1\" "
               "to \"Hole 18\"";
    case WorkbookFault::Kind::Damaged:
    case WorkbookFault::Kind::OpenDocument:
        break;
    }
    return "a workbook (.xlsx) that cannot be read: " + ValidUtf8(fault.reason) +
           "; open it in the spreadsheet and save it again, or save its sheet of cards as CSV";
}

std::string SourceReason(const SourceError& error) {
    using Kind = SourceError::Kind;
    switch (error.kind) {
    case Kind::ReadFailed:
        return LowerFirst(error.reason);
    case Kind::NotEither:
        return CourseErrorReason(*error.course) +
               " (nor is it a scorecard export: its first line does not name columns such as "
               "\"Hole 1\")";
    case Kind::Cards:
        // A workbook's lines are the rows of its sheet.
        return (error.sheet.empty() ? std::string()
                                    : "sheet \"" + ValidUtf8(error.sheet) + "\", ") +
               CardErrorReason(*error.cards);
    case Kind::Workbook:
        return WorkbookReason(*error.workbook);
    case Kind::Spreadsheet:
        return std::string(error.spreadsheet == SourceError::Spreadsheet::Xls
                               ? "an old binary workbook (.xls)"
                               : "an OpenDocument spreadsheet (.ods)") +
               ", which is not read here: save it from the spreadsheet as a workbook (.xlsx) "
               "or as CSV, and pool that";
    case Kind::TooLarge:
        return "a workbook larger than " + std::to_string(MostWorkbookBytes >> 30) +
               " GiB, more than is read here: save its sheet of cards as CSV, which is read "
               "in parts";
    case Kind::Calc:
        return CalcStopLine(*error.calc);
    case Kind::SomePars:
        return std::string("no par for ") + (error.holes.size() == 1 ? "hole " : "holes ") +
               ListOfNumbers(error.holes) +
               ", where the file gives the others theirs: give every hole its par, or none "
               "and the pars with --par";
    case Kind::Changed:
        return "the file changed while it was read, so what was read may be part old and part "
               "new, or short of rows: read it again once it is written";
    case Kind::GivenTwice: {
        // Standard input redirected from a file is that file, however the two are named.
        const std::string other =
            error.otherName == "-" ? std::string("standard input") : error.otherName;
        if (error.name == "-" && error.otherName == "-") {
            return "standard input is given twice: give each file once";
        }
        if (error.name == "-") {
            return "standard input is the same file as " + other +
                   ", given before: give each file once";
        }
        return "the same file as " + other + ", given before: give each file once";
    }
    case Kind::TooManyRounds:
        return "more than " + WithThousands(RoundPool::MaxRounds) +
               " rounds in all, more than can be pooled";
    case Kind::TooManyGroups:
        return "its rounds would make more than " + std::to_string(PoolGroups::MostGroups) +
               " courses, tees and genders in all; take one with --course, --tee or --gender";
    case Kind::NotRecognised:
        return "neither a course file (one entry a line) nor a scorecard export known here: its "
               "first line has the columns " +
               ColumnsText(error.columns) +
               ", where an export needs a header naming the holes, such as \"Hole 1\" to "
               "\"Hole 18\" for a row a card, or \"Hole\" with \"Strokes\" and \"Round\" for a "
               "row a hole";
    case Kind::ParsDisagree:
    case Kind::IndexesDisagree:
        break;
    }
    return "its rounds could not be pooled";
}

} // namespace

std::string SourceComplaint(const SourceError& error) {
    if (error.kind == SourceError::Kind::ParsDisagree) {
        return "the pars disagree on hole " + std::to_string(error.hole) + ": par " +
               ParText(error.otherValue) + " in " + error.otherName + ", par " +
               ParText(error.value) + " in " + error.name;
    }
    if (error.kind == SourceError::Kind::IndexesDisagree) {
        return "the stroke index rows disagree on hole " + std::to_string(error.hole) + ": index " +
               std::to_string(int(error.otherValue)) + " in " + error.otherName + ", index " +
               std::to_string(int(error.value)) + " in " + error.name +
               "; give the card in use with --current";
    }
    return error.name + ": " + SourceReason(error);
}

} // namespace holecraft::report
