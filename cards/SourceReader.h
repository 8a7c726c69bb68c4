#pragma once

#include "calc/Calculate.h"
#include "cards/CardError.h"
#include "cards/PoolGroups.h"
#include "cards/WorkbookSheet.h"
#include "coursefile/CourseError.h"
#include "files/InputFile.h"
#include "rounds/RoundPool.h"
#include "rounds/RoundSource.h"

#include <array>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace holecraft {

using Pars = std::array<double, HoleCount>;

/// Pars and where they came from: a file, with the line of its par row (0 for a course file
/// or a column of pars), or --par.
struct ParsGiven {
    Pars pars{};
    std::string from{};
    int line = 0;
    int overruledLine = 0; // a par row naming no course that the one naming it overrules
};

/// The rounds of every file read so far into one pool, and where the pars came from.
struct PooledRounds {
    std::vector<RoundSource> sources{};
    PoolGroups groups{};
    /// The pars of every course: from --par, or from course files, which name no course.
    std::optional<Pars> pars{};
    std::string parsFrom{}; // the file that gave them first, or "--par"
    /// The pars of a group's own, from par rows of the exports, by the group's place.
    std::vector<std::optional<ParsGiven>> groupPars{};
    /// The card in use, from a row of an export labelled as the stroke index.
    std::optional<std::array<int, HoleCount>> strokeIndex{};
    std::string strokeIndexFrom{};
    // The files read, however they were named, so that no file is pooled twice.
    std::vector<std::pair<FileIdentity, std::string>> files{};
    bool standardInputRead = false;
};

/// Why a file's rounds could not be pooled.
struct SourceError {
    enum class Kind {
        ReadFailed,      // the file could not be opened or read; see reason
        NotEither,       // neither a course file nor a scorecard export; see course
        NotRecognised,   // not shaped as a course file, and no export known; see columns
        Cards,           // a scorecard export that could not be read; see cards
        Calc,            // a course file that CALC stops at; see calc
        SomePars,        // a course file without a positive par on some holes; see holes
        ParsDisagree,    // see hole, value, otherValue (the pars) and otherName
        GivenTwice,      // the same file as one before; see otherName
        TooManyRounds,   // more rounds than a pool may hold
        TooManyGroups,   // a course file's rounds would start a group too many
        IndexesDisagree, // a stroke index row unlike another file's; see hole, value and
                         // otherValue (the indexes), and otherName
        Changed,         // the file was written to while it was read
        Workbook,        // a workbook (.xlsx) whose cards cannot be had; see workbook
        Spreadsheet,     // a spreadsheet of a kind not read; see spreadsheet
        TooLarge,        // a workbook larger than MostWorkbookBytes
    };
    /// For Spreadsheet: what it is.
    enum class Spreadsheet { Xls, Ods };
    Kind kind;
    std::string name;
    std::string reason{};
    std::optional<CourseError> course{};
    std::optional<CardError> cards{};
    std::optional<CalcStop> calc{};
    std::optional<WorkbookFault> workbook{};
    Spreadsheet spreadsheet = Spreadsheet::Xls;
    std::string sheet{}; // for Cards of a workbook: the sheet that holds them
    std::vector<int> holes{};
    std::vector<std::string> columns{}; // for NotRecognised: the fields of the first line
    int hole = 0;
    // Where two files disagree: this file's par or index of the hole, and the one given
    // before, by otherName.
    double value = 0;
    double otherValue = 0;
    std::string otherName{};
};

/// The largest workbook read, all of which is in memory while it is read: a season of a
/// million cards takes about 40 MB.
inline constexpr std::size_t MostWorkbookBytes = std::size_t{1} << 30;

/// A step of pooling a file's rounds, which gives nothing but may refuse the file.
using SourceStep = Result<void, SourceError>;

/// Reads the rounds of one file, a course file or a scorecard export, into the pool; "-" is
/// standard input. A file that is refused leaves the pool as it was.
SourceStep PoolSource(std::string_view name, std::istream& in, PooledRounds& pooled);

} // namespace holecraft
