/*
 * Measures and writes the cells of a workbook's sheets through libxlsxwriter. The free functions
 * work out how many characters wide a figure or heading is, set the columns' widths and lay a
 * sheet out for printing; Book writes the cells, in formats made once in its constructor. Book
 * passes the library's answers for its sheets and cells to Note, which keeps the first error, so a
 * caller can write a whole sheet and ask Error() at the end. A sheet that could not be added is
 * null, and the functions that take a sheet then leave it alone.
 */
#include "report/WorkbookCells.h"

#include "text/NumberText.h"
#include "text/SafeText.h"

#include <algorithm>

namespace holecraft::report {

namespace {

// A spreadsheet holds at most 32,767 characters in a cell.
constexpr std::size_t MostCellBytes = 32767;

// Text as a cell may hold it: valid UTF-8 of characters XML allows, cut before the limit at
// a whole character.
std::string CellText(std::string_view text) {
    std::string cell = XmlText(text);
    // The limit is in characters and the size in bytes, which are never fewer, so a text that
    // passes here fits its cell.
    if (cell.size() <= MostCellBytes) {
        return cell;
    }
    const std::string more = "\u2026";
    std::size_t at = MostCellBytes - more.size();
    // A byte of the form 10xxxxxx continues a character, so the cut moves back to that character's
    // first byte and drops it whole. With a three-byte character at 32763 to 32765, the cut goes
    // from 32764 to 32763, and the ellipsis's three bytes bring the text to 32766.
    while (at > 0 && (static_cast<unsigned char>(cell[at]) & 0xC0) == 0x80) {
        --at;
    }
    cell.resize(at);
    return cell + more;
}

} // namespace

std::size_t Characters(std::string_view text) {
    // Counts only the bytes that start a character, so an accented letter of two bytes counts
    // once.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::size_t BoldWidth(std::string_view text) {
    // Seven sixths, rounded up: 10 characters give 75 / 6 = 12, and an empty text gives 0.
    return (Characters(text) * 7 + 5) / 6;
}

std::string Shown(double value, HoleColumn::Kind kind) {
    switch (kind) {
    case HoleColumn::Kind::Whole:
        return FixedText(value, 0);
    case HoleColumn::Kind::Decimal:
        return FixedText(value, 2);
    case HoleColumn::Kind::Share:
        // The cell format "0%" multiplies by 100 itself, so the cell holds the plain share and
        // only this text is scaled: 0.25 is measured as "25%".
        return FixedText(value * 100, 0) + "%";
    case HoleColumn::Kind::General:
        break;
    }
    return GeneralText(value, 10);
}

std::string ColumnLetters(lxw_col_t column) {
    char name[8];
    Xlsx().lxw_col_to_name(name, column, LXW_FALSE);
    return name;
}

lxw_col_t ColumnNamed(const std::vector<HoleColumn>& columns, std::string_view name) {
    const auto found =
        std::find_if(columns.begin(), columns.end(),
                     [name](const HoleColumn& column) { return column.name == name; });
    // A name that is not among the columns gives columns.size(), one past the last, so callers
    // must pass one that is there.
    return static_cast<lxw_col_t>(found - columns.begin());
}

std::size_t FitColumns(lxw_worksheet* sheet, const std::vector<std::size_t>& widths) {
    std::size_t together = 0;
    for (std::size_t c = 0; c < widths.size(); ++c) {
        const auto column = static_cast<lxw_col_t>(c);
        together += widths[c] + 2;
        // The sum is made without a sheet too, so the width returned does not depend on whether
        // the sheet could be added.
        if (sheet != nullptr) {
            Xlsx().worksheet_set_column(sheet, column, column, static_cast<double>(widths[c]) + 2,
                                        nullptr);
        }
    }
    return together;
}

std::size_t LongestWordWidth(std::string_view text) {
    std::size_t longest = 0;
    while (!text.empty()) {
        // After the last space find gives npos, which min turns into the end of the text, so the
        // last word counts too. "Standard error" has words of 8 and 5 characters, 10 and 6 wide in
        // bold, and gives 10.
        const std::size_t end = std::min(text.find(' '), text.size());
        longest = std::max(longest, BoldWidth(text.substr(0, end)));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return longest;
}

void SetUpPaper(lxw_worksheet* sheet, Paper paper, lxw_row_t headingRows, lxw_row_t lastRow,
                lxw_col_t lastColumn) {
    if (sheet == nullptr) {
        return;
    }
    if (paper == Paper::Landscape) {
        Xlsx().worksheet_set_landscape(sheet);
    }
    Xlsx().worksheet_fit_to_pages(sheet, 1, 0); // as many pages tall as it takes
    // Both rows are counted from 0 and included, so two heading rows are 0 to 1. headingRows must
    // be at least 1, as the row type is unsigned and 0 - 1 would wrap round.
    Xlsx().worksheet_repeat_rows(sheet, 0, headingRows - 1);
    Xlsx().worksheet_print_area(sheet, 0, 0, lastRow, lastColumn);
}

Book::Book(lxw_workbook* workbook) : workbook_(workbook) {
    // The workbook owns its formats and frees them when it is closed, so Book never frees them and
    // they must not be used after that.
    bold_ = Xlsx().workbook_add_format(workbook);
    Xlsx().format_set_bold(bold_);
    boldWhole_ = Xlsx().workbook_add_format(workbook);
    Xlsx().format_set_bold(boldWhole_);
    Xlsx().format_set_num_format(boldWhole_, "0");
    heading_ = Xlsx().workbook_add_format(workbook);
    Xlsx().format_set_bold(heading_);
    Xlsx().format_set_text_wrap(heading_);
    Xlsx().format_set_align(heading_, LXW_ALIGN_VERTICAL_TOP);
    name_ = Xlsx().workbook_add_format(workbook);
    Xlsx().format_set_italic(name_);
    Xlsx().format_set_font_size(name_, 8);
    Xlsx().format_set_font_color(name_, LXW_COLOR_GRAY);
    paragraph_ = Xlsx().workbook_add_format(workbook);
    Xlsx().format_set_text_wrap(paragraph_);
    Xlsx().format_set_align(paragraph_, LXW_ALIGN_VERTICAL_TOP);
    boldParagraph_ = Xlsx().workbook_add_format(workbook);
    Xlsx().format_set_bold(boldParagraph_);
    Xlsx().format_set_text_wrap(boldParagraph_);
    Xlsx().format_set_align(boldParagraph_, LXW_ALIGN_VERTICAL_TOP);
    whole_ = NumberFormat("0");
    decimal_ = NumberFormat("0.00");
    share_ = NumberFormat("0%");
}

lxw_format* Book::NumberFormat(const char* code) {
    lxw_format* format = Xlsx().workbook_add_format(workbook_);
    Xlsx().format_set_num_format(format, code);
    return format;
}

lxw_format* Book::FormatOf(HoleColumn::Kind kind) const {
    switch (kind) {
    case HoleColumn::Kind::Whole:
        return whole_;
    case HoleColumn::Kind::Decimal:
        return decimal_;
    case HoleColumn::Kind::Share:
        return share_;
    case HoleColumn::Kind::General:
        break;
    }
    // A null format leaves the cell in the workbook's default one.
    return nullptr;
}

lxw_worksheet* Book::AddSheet(const std::string& name) {
    // A deque does not move its elements as it grows at the end, so the pointer from c_str() stays
    // good while further sheets are added.
    const std::string& kept = names_.emplace_back(name);
    lxw_worksheet* sheet = Xlsx().workbook_add_worksheet(workbook_, kept.c_str());
    if (sheet == nullptr) {
        // The library answers a failure with null alone and no code, so this one error stands for
        // any reason the sheet was refused.
        Note(LXW_ERROR_SHEETNAME_ALREADY_USED);
    }
    return sheet;
}

void Book::Text(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, std::string_view text,
                lxw_format* format) {
    if (sheet != nullptr) {
        Note(Xlsx().worksheet_write_string(sheet, row, column, CellText(text).c_str(), format));
    }
}

void Book::Paragraph(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t first, lxw_col_t last,
                     std::string_view text, std::size_t width, bool bold) {
    if (sheet == nullptr) {
        return;
    }
    // A column's width counts the widest digits, and a line of wrapped text holds about a
    // quarter more characters of words than that, less those that do not fit at a line's end;
    // a line is 15 points tall.
    const std::size_t perLine = std::max<std::size_t>(width * 5 / 4, 1);
    // Rounded up, and at least one line for an empty text. At a width of 80 a line holds 100
    // characters, so 250 take 349 / 100 = 3 lines and the row is 45 points tall.
    const std::size_t lines = std::max<std::size_t>((Characters(text) + perLine - 1) / perLine, 1);
    // The library refuses to merge a single cell, so `last` must lie beyond `first`.
    Note(Xlsx().worksheet_merge_range(sheet, row, first, row, last, CellText(text).c_str(),
                                      bold ? boldParagraph_ : paragraph_));
    if (lines > 1) {
        Note(Xlsx().worksheet_set_row(sheet, row, 15.0 * static_cast<double>(lines), nullptr));
    }
}

void Book::Number(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, double value,
                  lxw_format* format) {
    if (sheet != nullptr) {
        Note(Xlsx().worksheet_write_number(sheet, row, column, value, format));
    }
}

} // namespace holecraft::report
