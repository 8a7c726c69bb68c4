/*
 * Gives the workbook code its calls into libxlsxwriter through a table of function pointers, so
 * that the library can be loaded while the program runs. One macro lists the functions, and
 * XlsxFunctions turns each entry into a pointer of the same name and type. LoadXlsx gives the
 * table or the reason there is none, and Xlsx() gives the table alone, so a call reads as the
 * library's own with Xlsx(). before it. LoadXlsx must have succeeded before anything calls Xlsx(),
 * which covers every use of Book, as its constructor already makes formats through it.
 */
#pragma once

#include "result/Result.h"

#include <xlsxwriter.h>

#include <string>

namespace holecraft::report {

// The functions of libxlsxwriter that the workbook takes.
#define HOLECRAFT_XLSX_FUNCTIONS(F)                                                                \
    F(lxw_strerror)                                                                                \
    F(lxw_col_to_name)                                                                             \
    F(workbook_new_opt)                                                                            \
    F(workbook_close)                                                                              \
    F(workbook_set_properties)                                                                     \
    F(workbook_add_format)                                                                         \
    F(workbook_add_worksheet)                                                                      \
    F(workbook_add_chart)                                                                          \
    F(format_set_align)                                                                            \
    F(format_set_bold)                                                                             \
    F(format_set_font_color)                                                                       \
    F(format_set_font_size)                                                                        \
    F(format_set_italic)                                                                           \
    F(format_set_num_format)                                                                       \
    F(format_set_text_wrap)                                                                        \
    F(worksheet_fit_to_pages)                                                                      \
    F(worksheet_freeze_panes)                                                                      \
    F(worksheet_merge_range)                                                                       \
    F(worksheet_print_area)                                                                        \
    F(worksheet_repeat_rows)                                                                       \
    F(worksheet_set_column)                                                                        \
    F(worksheet_set_landscape)                                                                     \
    F(worksheet_set_row)                                                                           \
    F(worksheet_write_number)                                                                      \
    F(worksheet_write_string)                                                                      \
    F(worksheet_insert_chart)                                                                      \
    F(worksheet_insert_chart_opt)                                                                  \
    F(chart_add_series)                                                                            \
    F(chart_axis_set_max)                                                                          \
    F(chart_axis_set_min)                                                                          \
    F(chart_axis_set_name)                                                                         \
    F(chart_legend_set_position)                                                                   \
    F(chart_series_set_categories)                                                                 \
    F(chart_series_set_error_bars)                                                                 \
    F(chart_series_set_line)                                                                       \
    F(chart_series_set_marker_size)                                                                \
    F(chart_series_set_marker_type)                                                                \
    F(chart_series_set_name)                                                                       \
    F(chart_series_set_values)                                                                     \
    F(chart_title_set_name)                                                                        \
    F(chart_title_set_name_font)

/// libxlsxwriter, loaded when the first workbook is written rather than when the program
/// starts: with the libraries it brings, it adds more than a MiB to every start of the
/// window, most of which never writes a workbook. Each member is the library's function of
/// that name.
struct XlsxFunctions {
// The operand of decltype is not evaluated, so this takes the function's type from the library's
// header without calling for its symbol when the program is linked. The leading :: names the
// library's global function, not the member of the same name being declared. F(workbook_close),
// for example, becomes a member workbook_close of type pointer to a function that takes a
// lxw_workbook* and returns a lxw_error. Calls through the table are therefore checked against the
// header like direct ones. A member is null until it is set, and must not be called before.
#define HOLECRAFT_XLSX_MEMBER(name) decltype(&::name) name = nullptr;
    // A function the workbook newly needs is added to the list above, and its member follows from
    // that; a call through Xlsx() to one that is not listed does not compile.
    HOLECRAFT_XLSX_FUNCTIONS(HOLECRAFT_XLSX_MEMBER)
#undef HOLECRAFT_XLSX_MEMBER
};

/// The library's functions, loaded at the first call; or why it could not be loaded.
const Result<XlsxFunctions, std::string>& LoadXlsx();

/// The functions, once LoadXlsx has given them.
inline const XlsxFunctions& Xlsx() {
    // This has no way to tell its caller of a failure, so whoever starts a workbook asks LoadXlsx
    // first and stops with its reason if it gives no functions. After that it can be called for
    // each cell, as it only passes on the result LoadXlsx refers to.
    return LoadXlsx().Value();
}

} // namespace holecraft::report
