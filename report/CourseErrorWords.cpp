/*
 * Puts course file errors into words at two levels. CourseErrorReason gives a fragment without the
 * file's name, and DescribeCourseError sets that fragment into a full sentence that names what was
 * left unchanged. The two switch on the same kind, so the wording of a fragment must fit the
 * sentence built around it. RatingRefusalReason reuses the fragment when a refusal holds a course
 * error, and otherwise gives the line of the CALC stop.
 */
#include "report/CourseErrorWords.h"

#include "coursefile/CourseFormat.h"
#include "report/CalcStopWords.h"
#include "text/Worded.h"
#include "text/Words.h"

namespace holecraft {

namespace {

// Any character other than a comma or a semicolon is named a tab, so a further separator needs its
// own case.
std::string SeparatorName(char separator) {
    switch (separator) {
    case ',':
        return Worded("a comma");
    case ';':
        return Worded("a semicolon");
    default:
        return Worded("a tab");
    }
}

} // namespace

// Fragments for reading begin with "not a ..." because the caller's sentence puts "is" before
// them. The switch has no default, so a compiler can warn of a kind left out; a value that matches
// no case reaches the last return.
std::string CourseErrorReason(const CourseError& error) {
    switch (error.kind) {
    case CourseError::Kind::Unstorable:
        return Worded("%1 holds a character that a course file cannot store",
                      {CellDescription(error.cell)});
    case CourseError::Kind::Oversized:
        return Worded("its file would be larger than 1 MiB, more than a course file may hold");
    case CourseError::Kind::ReadOnly:
        return Worded("read-only");
    case CourseError::Kind::FolderNotWritable:
        return Worded("the folder \"%1\" does not let you make files in it", {error.folder});
    case CourseError::Kind::FolderMissing:
        return Worded("there is no folder \"%1\"", {error.folder});
    // The reason arrives as a sentence of its own and lands after a colon here, hence the small
    // first letter: "No such file" becomes "no such file".
    case CourseError::Kind::WriteFailed:
    case CourseError::Kind::ReadFailed:
        return LowerFirst(error.reason);
    case CourseError::Kind::TooLarge:
        return Worded("not a course file: it is larger than 1 MiB");
    case CourseError::Kind::NotText:
        return Worded("not a course file: it is not a text file");
    case CourseError::Kind::NotUtf8:
        return Worded("not a course file: it begins as UTF-8 text, but line %1 is not valid UTF-8",
                      {std::to_string(error.line)});
    case CourseError::Kind::UnclosedQuote:
        return Worded("not a complete course file: the double quote that opens on line %1 is "
                      "never closed",
                      {std::to_string(error.line)});
    // The count chooses between the two texts and fills %1, so the list starts at %2. One line
    // read gives "it holds 1 line of the ...". The strokes are the fields left once the pars, one
    // a hole, are taken off.
    case CourseError::Kind::Short:
        return WordedCount("not a complete course file: it holds %1 line of the %2 a course file "
                           "has: %3 pars, then %4 strokes",
                           "not a complete course file: it holds %1 lines of the %2 a course "
                           "file has: %3 pars, then %4 strokes",
                           static_cast<std::uint64_t>(error.linesRead),
                           {std::to_string(CourseFieldCount), std::to_string(HoleCount),
                            std::to_string(CourseFieldCount - HoleCount)});
    case CourseError::Kind::Separated:
        return Worded("not a course file but looks like a scorecard export: line %1 has %2 "
                      "outside double quotes, where a course file holds one entry a line; pool "
                      "it with holecraft-rate --pool",
                      {std::to_string(error.line), SeparatorName(error.separator)});
    case CourseError::Kind::TooManyEntries:
        return Worded("not a course file: it holds %1 entries, more than the %2 of a course file "
                      "(%3 pars, then %4 strokes)",
                      {std::to_string(error.fieldsRead), std::to_string(CourseFieldCount),
                       std::to_string(HoleCount), std::to_string(CourseFieldCount - HoleCount)});
    }
    return Worded("the course file could not be used");
}

// A kind without a case gets the default sentence, which speaks of loading, so a new kind of
// saving error needs a case of its own. For a file that is too large to load, the default gives:
// "a.txt" is not a course file: it is larger than 1 MiB. The sheet was not changed.
std::string DescribeCourseError(const CourseError& error) {
    const std::string file = "\"" + error.path + "\"";
    const std::string reason = CourseErrorReason(error);
    switch (error.kind) {
    case CourseError::Kind::Unstorable:
        return Worded("The course was not saved: %1. Change that entry and save again.", {reason});
    case CourseError::Kind::Oversized:
        return Worded("The course was not saved: %1. No file was changed.", {reason});
    // The sentence says "read-only" itself, so the reason is not used.
    case CourseError::Kind::ReadOnly:
        return Worded("%1 is read-only. No file was changed.", {file});
    case CourseError::Kind::FolderNotWritable:
    case CourseError::Kind::FolderMissing:
    case CourseError::Kind::WriteFailed:
        return Worded("The course could not be saved as %1: %2. No file was changed.",
                      {file, reason});
    case CourseError::Kind::ReadFailed:
        return Worded("The course could not be loaded from %1: %2. The sheet was not changed.",
                      {file, reason});
    default:
        return Worded("%1 is %2. The sheet was not changed.", {file, reason});
    }
}

// std::visit picks the overload for what the refusal holds; an alternative that neither overload
// accepts would not compile.
std::string RatingRefusalReason(const RatingRefusal& refusal) {
    struct Reason {
        std::string operator()(const CourseError& error) const { return CourseErrorReason(error); }
        std::string operator()(const CalcStop& stop) const { return CalcStopLine(stop); }
    };
    return std::visit(Reason{}, refusal);
}

} // namespace holecraft
