#pragma once

#include "report/ReportText.h"
#include "season/CourseReport.h"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace holecraft {

/// The analysis of a course, laid out for a committee meeting: where the figures come from,
/// a line per hole (difficulty and its standard error, its rank, side and suggested index,
/// how the index holds over resamples of the rounds, and the index in use with --current),
/// the handicap groups, the score mix, the card in one line, the decisions the rounds cannot
/// settle, and the notes.
void WriteAnalysis(std::ostream& out, const CourseReport& report);

/// The same figures as rows a spreadsheet gains, one per figure across the holes, then the
/// texts a row each; unknown figures are empty.
std::vector<std::vector<std::string>> AnalysisRows(const CourseReport& report);

/// A figure of every hole as a spreadsheet takes it: its name, how it is written (a whole
/// number, two decimals, a share shown as a percentage, or as it comes), and its value for
/// holes 1 to 18, none where the rounds give no figure.
struct HoleColumn {
    enum class Kind { Whole, Decimal, Share, General };
    std::string name;    // the tidy table's, for scripts
    std::string heading; // in words, for a reader
    Kind kind;
    std::array<std::optional<double>, HoleCount> values;
};

/// The figures of the tidy table, a column each, in its order.
std::vector<HoleColumn> HoleColumns(const CourseReport& report);

/// The figures of each hole as a spreadsheet takes them best: a heading row of names, then
/// a row a hole and a column a figure, numbers only, empty where unknown.
std::vector<std::vector<std::string>> TidyRows(const CourseReport& report);

/// Every figure as a number (null where unknown) and every text.
nlohmann::ordered_json AnalysisJson(const CourseReport& report);

/// The line per hole, and the score mix, as tables.
report::ReportTable HoleTable(const CourseReport& report);
report::ReportTable MixTable(const CourseAnalysis& analysis);

/// The sections of the report below the tables, as paragraphs: the decisions the rounds
/// cannot settle, the card in use, the notes.
std::vector<std::string> UnsettledLines(const CourseReport& report);

/// A card of the analysis by its name in the report ("Suggested index"), or nothing where
/// the rounds give none.
struct NamedCard {
    std::string name;
    std::optional<std::array<int, HoleCount>> card;
};

/// The cards as the report lists them: suggested, nine-hole and stroke-play, by need where
/// the handicap groups give one, and the one in use where it is given.
std::vector<NamedCard> AnalysisCards(const CourseReport& report);

/// What the figures rest on, in a sentence or two.
std::string BasisNote(const CourseReport& report);

/// All notes in order: the suggestion's (or why there is none), then those on how sure it
/// is, on the handicap groups and on the sources.
std::vector<std::string> AnalysisNotes(const CourseReport& report);

} // namespace holecraft
