#include "report/CourseErrorWords.h"

#include "coursefile/CourseFormat.h"
#include "report/CalcStopWords.h"
#include "text/Words.h"

namespace holecraft {

namespace {

std::string SeparatorName(char separator) {
    switch (separator) {
    case ',':
        return "a comma";
    case ';':
        return "a semicolon";
    default:
        return "a tab";
    }
}

} // namespace

std::string CourseErrorReason(const CourseError& error) {
    switch (error.kind) {
    case CourseError::Kind::Unstorable:
        return CellDescription(error.cell) + " holds a character that a course file cannot store";
    case CourseError::Kind::Oversized:
        return "its file would be larger than 1 MiB, more than a course file may hold";
    case CourseError::Kind::ReadOnly:
        return "read-only";
    case CourseError::Kind::FolderNotWritable:
        return "the folder \"" + error.folder + "\" does not let you make files in it";
    case CourseError::Kind::FolderMissing:
        return "there is no folder \"" + error.folder + "\"";
    case CourseError::Kind::WriteFailed:
    case CourseError::Kind::ReadFailed:
        return LowerFirst(error.reason);
    case CourseError::Kind::TooLarge:
        return "not a course file: it is larger than 1 MiB";
    case CourseError::Kind::NotText:
        return "not a course file: it is not a text file";
    case CourseError::Kind::NotUtf8:
        return "not a course file: it begins as UTF-8 text, but line " +
               std::to_string(error.line) + " is not valid UTF-8";
    case CourseError::Kind::UnclosedQuote:
        return "not a complete course file: the double quote that opens on line " +
               std::to_string(error.line) + " is never closed";
    case CourseError::Kind::Short:
        return "not a complete course file: it holds " + std::to_string(error.linesRead) +
               (error.linesRead == 1 ? " line" : " lines") + " of the " +
               std::to_string(CourseFieldCount) +
               " a course file has: " + std::to_string(HoleCount) + " pars, then " +
               std::to_string(CourseFieldCount - HoleCount) + " strokes";
    case CourseError::Kind::Separated:
        return "not a course file but looks like a scorecard export: line " +
               std::to_string(error.line) + " has " + SeparatorName(error.separator) +
               " outside double quotes, where a course file holds one entry a line; pool it "
               "with holecraft-rate --pool";
    case CourseError::Kind::TooManyEntries:
        return "not a course file: it holds " + std::to_string(error.fieldsRead) +
               " entries, more than the " + std::to_string(CourseFieldCount) +
               " of a course file (" + std::to_string(HoleCount) + " pars, then " +
               std::to_string(CourseFieldCount - HoleCount) + " strokes)";
    }
    return "the course file could not be used";
}

std::string DescribeCourseError(const CourseError& error) {
    const std::string file = "\"" + error.path + "\"";
    const std::string reason = CourseErrorReason(error);
    switch (error.kind) {
    case CourseError::Kind::Unstorable:
        return "The course was not saved: " + reason + ". Change that entry and save again.";
    case CourseError::Kind::Oversized:
        return "The course was not saved: " + reason + ". No file was changed.";
    case CourseError::Kind::ReadOnly:
        return file + " is read-only. No file was changed.";
    case CourseError::Kind::FolderNotWritable:
    case CourseError::Kind::FolderMissing:
    case CourseError::Kind::WriteFailed:
        return "The course could not be saved as " + file + ": " + reason +
               ". No file was changed.";
    case CourseError::Kind::ReadFailed:
        return "The course could not be loaded from " + file + ": " + reason +
               ". The sheet was not changed.";
    default:
        return file + " is " + reason + ". The sheet was not changed.";
    }
}

std::string RatingRefusalReason(const RatingRefusal& refusal) {
    struct Reason {
        std::string operator()(const CourseError& error) const { return CourseErrorReason(error); }
        std::string operator()(const CalcStop& stop) const { return CalcStopLine(stop); }
    };
    return std::visit(Reason{}, refusal);
}

} // namespace holecraft
