#pragma once

#include "report/AnalysisReport.h"

#include "report/XlsxFunctions.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace holecraft::report {

/// The rows of the holes on a sheet of an analysis, below its two heading rows: the columns'
/// headings in words, then their names in the tidy table, which scripts read.
inline constexpr lxw_row_t HeadingRows = 2;
inline constexpr lxw_row_t FirstHoleRow = HeadingRows;
inline constexpr lxw_row_t LastHoleRow = HeadingRows + HoleCount - 1;

/// Characters of a UTF-8 text, as a column's width counts them.
std::size_t Characters(std::string_view text);

/// The width of a bold text, which takes a sixth more than the same in the plain font.
std::size_t BoldWidth(std::string_view text);

/// A number as its column's format shows it, for the column's width.
std::string Shown(double value, HoleColumn::Kind kind);

/// The letters of a column from 0: "A", ..., "Z", "AA".
std::string ColumnLetters(lxw_col_t column);

/// The place of the column of that name among the columns.
lxw_col_t ColumnNamed(const std::vector<HoleColumn>& columns, std::string_view name);

/// Each column of the sheet as wide as its widest cell, and a little more. Returns the
/// columns' width together, in characters.
std::size_t FitColumns(lxw_worksheet* sheet, const std::vector<std::size_t>& widths);

/// The longest word of a text, as a column of wrapped headings needs it, in bold.
std::size_t LongestWordWidth(std::string_view text);

/// How a sheet stands on paper.
enum class Paper { Portrait, Landscape };

/// The sheet on paper: one page wide, the rows from the top to `lastRow` and the columns to
/// `lastColumn`, with its first `headingRows` rows on every page.
void SetUpPaper(lxw_worksheet* sheet, Paper paper, lxw_row_t headingRows, lxw_row_t lastRow,
                lxw_col_t lastColumn);

/// The workbook being written: its formats, its sheets' names, and the first failure of any
/// cell or sheet, which ends it. Every text is written as a string cell, never a formula.
class Book {
public:
    explicit Book(lxw_workbook* workbook);

    lxw_workbook* Workbook() const { return workbook_; }
    lxw_format* Bold() const { return bold_; }
    lxw_format* BoldWhole() const { return boldWhole_; }
    /// A heading in words, wrapped within its column; a name for scripts beside it, small.
    lxw_format* Heading() const { return heading_; }
    lxw_format* Name() const { return name_; }
    /// The number format of a column of that kind; none for a figure written as it comes.
    lxw_format* FormatOf(HoleColumn::Kind kind) const;

    /// A sheet of that name, the workbook keeping the name until it is closed; none after a
    /// failure, which is noted.
    lxw_worksheet* AddSheet(const std::string& name);
    const std::string& LastName() const { return names_.back(); }

    /// A text cell, in valid UTF-8 and cut to what a cell holds; nothing on no sheet.
    void Text(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, std::string_view text,
              lxw_format* format = nullptr);
    void Number(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, double value,
                lxw_format* format);
    /// A text across the columns `first` to `last` of a row, which together are `width`
    /// characters wide: wrapped within them, the row as tall as its lines (which the
    /// spreadsheet programs do not measure for text across columns).
    void Paragraph(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t first, lxw_col_t last,
                   std::string_view text, std::size_t width, bool bold = false);

    /// Notes the library's answer, keeping the first failure.
    void Note(lxw_error error) {
        if (error_ == LXW_NO_ERROR) {
            error_ = error;
        }
    }
    lxw_error Error() const { return error_; }

private:
    lxw_format* NumberFormat(const char* code);

    lxw_workbook* workbook_;
    lxw_format* bold_;
    lxw_format* boldWhole_;
    lxw_format* heading_;
    lxw_format* name_;
    lxw_format* paragraph_;
    lxw_format* boldParagraph_;
    lxw_format* whole_;
    lxw_format* decimal_;
    lxw_format* share_;
    std::deque<std::string> names_;
    lxw_error error_ = LXW_NO_ERROR;
};

} // namespace holecraft::report
