#pragma once

#include "sheet/CellRef.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace holecraft {

/// What a column of a scorecard export holds, by its name in the header. Names are compared
/// without case and without blanks: "Hole 7", "hole7", "H7" and "7" all name hole 7.
struct ColumnMeaning {
    enum class Kind { Other, Hole, Handicap, Date, Player, Course, Tee, Gender };
    Kind kind = Kind::Other;
    int hole = 0; // 1 to 18, for Hole
};

ColumnMeaning MeaningOf(std::string_view name);

/// A name as names are compared: UTF-8, without blanks, in lower case.
std::string ComparableName(std::string_view name);

/// Whether a label says "Par", without case and blanks.
bool SaysPar(std::string_view label);

/// Where the header puts each column the reader takes, as field positions from 0.
struct CardColumns {
    std::array<int, HoleCount> hole{};
    std::optional<int> handicap;
    std::optional<int> date;
    std::optional<int> player;
    // Cards of different courses, tees or genders are never pooled together.
    std::optional<int> course;
    std::optional<int> tee;
    std::optional<int> gender;
    /// Where a row may say "Par": the Player column, or the first one where there is none
    /// and it holds no hole.
    std::optional<int> label;
    int fieldCount = 0;
};

/// The columns of a header, or why it will not do.
struct ColumnProblem {
    std::vector<int> missingHoles; // no column names these holes
    int column = 0;                // a second column of the same meaning, from 1
    int otherColumn = 0;           // the first one, from 1
};

std::optional<CardColumns> FindColumns(const std::vector<std::string>& header,
                                       ColumnProblem& problem);

/// Whether the first line of a file is the header of a scorecard export: it names at least
/// two columns that the reader knows, and at least nine where it holds bare numbers only.
/// The first line of a course file is a par.
bool IsScorecardHeader(std::string_view firstLine);

/// The separator that the first line uses: a semicolon where it has more of them than
/// commas outside quotes (as European exports write), else a comma. A first line "sep=;"
/// (a spreadsheet's hint) names the separator itself.
char SeparatorOf(std::string_view firstLine);

/// Whether a first line is a spreadsheet's separator hint, "sep=;" or "sep=,".
bool IsSeparatorHint(std::string_view line);

/// The fields of one line, read as the reader reads them.
std::vector<std::string> SplitLine(std::string_view line, char separator);

} // namespace holecraft
