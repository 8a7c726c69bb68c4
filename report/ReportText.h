#pragma once

#include "text/Dates.h" // DateText, as every report writes a day

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace holecraft::report {

/// The pieces the analysis is written with, in every format.

using Row = std::vector<std::string>;
using Json = nlohmann::ordered_json;

/// A table of the report, as every format lays it out: a title, a paragraph above it, the
/// headings and rows, and a paragraph explaining it below.
struct ReportTable {
    std::string title{};
    std::string intro{};
    Row headings{};
    std::vector<Row> rows{};
    std::string explanation{};
    bool lastIsNote = false; // the last column is a note, left-aligned
};

/// Notes and paragraphs are wrapped to this many columns.
inline constexpr std::size_t NoteWidth = 100;

/// Figures at least this large are shown by their 15 significant digits, as the sheet shows
/// them, since two decimals of them would be digits without meaning.
inline constexpr double HugeFigure = 1e15;

/// A figure of the analysis as every report and the window's tool tips show it: two
/// decimals, with no "-0.00"; 3e+100 for a huge one; "-" when unknown or not finite.
std::string TwoDecimals(const std::optional<double>& value);
/// The same figure as a reader reads it in a sentence or a table of the text report or the
/// page: with the decimal mark of the user's language.
std::string ReadersFigure(const std::optional<double>& value);
/// A share as a whole percentage: "93%".
std::string Percent(double share);
/// The whole number Percent shows, so that a judgement on a share reads as the share does.
int WholePercent(double share);
/// A par as the sheet would read it: ‹4›, ‹3.5›.
std::string ParText(double par);
/// A whole number, or "-" when unknown.
std::string Text(const std::optional<int>& value);
/// A number for a spreadsheet, as exact as a reader needs; empty when unknown.
std::string CsvNumber(const std::optional<double>& value);
std::string CsvNumber(const std::optional<int>& value);
/// A number, or null when unknown (or not finite).
Json JsonNumber(const std::optional<double>& value);
Json JsonNumber(const std::optional<int>& value);

/// Words broken into lines of at most `width` columns, the first behind `first`, the others
/// behind as many blanks; a word longer than a line stands on its own.
std::string Wrapped(const std::string& text, const std::string& first,
                    std::size_t width = NoteWidth);

/// Columns padded to their widest text, numbers to the right; with `lastIsNote`, the last
/// column to the left and unpadded.
void WriteColumns(std::ostream& out, const Row& headings, const std::vector<Row>& rows,
                  bool lastIsNote);

/// A row of a spreadsheet: the label, a cell per hole and an empty Score cell.
Row HoleRow(const std::string& label, const std::vector<std::string>& holes);
/// A row holding one text after its label, as wide as the hole rows.
Row TextRow(const std::string& label, const std::string& text);

} // namespace holecraft::report
