/*
 * Turns fixed-size error bars in a workbook's charts into bars that read their sizes from cells.
 * SetErrorBarsFromCells opens the workbook as a zip archive, passes the text of each chart part
 * through WithErrorBarsFromCells and puts the result back in the same entry. The size of a fixed
 * bar serves as a number from 1 that picks a column, and the sheet comes from the values formula
 * that follows the bar. The archive is written only by the final close, so a failure before it
 * discards the changes.
 */
#include "report/ChartErrorBars.h"

#include "report/WorkbookCells.h"
#include "report/ZipFunctions.h"
#include "sheet/CellRef.h"

#include <charconv>
#include <deque>
#include <memory>
#include <string_view>

namespace holecraft::report {

namespace {

constexpr std::string_view BarsOpen = "<c:errBars>";
constexpr std::string_view BarsClose = "</c:errBars>";
// Matched as plain text, not parsed as XML: a bar counts as fixed only when these two elements
// stand side by side in exactly this spelling.
constexpr std::string_view FixedSize = "<c:errValType val=\"fixedVal\"/><c:val val=\"";
constexpr std::string_view ValuesOpen = "<c:val><c:numRef><c:f>";

// The cells of the column on the sheet the series' values name, over the rows of the holes.
std::string Cells(const std::string& column, std::string_view valuesFormula) {
    // The last '!' ends the sheet name, so a quoted name that itself holds one stays whole:
    // 'In!Out'!$B$5:$B$22 gives 'In!Out', quotes included.
    const std::size_t bang = valuesFormula.rfind('!');
    const std::string sheet(valuesFormula.substr(0, bang == std::string_view::npos ? 0 : bang));
    // The rows counted from 1, as a reference names them.
    return "<c:numRef><c:f>" + sheet + "!$" + column + "$" + std::to_string(FirstHoleRow + 1) +
           ":$" + column + "$" + std::to_string(LastHoleRow + 1) + "</c:f></c:numRef>";
}

// The series' values formula after `from`, as the part writes it (its XML escapes kept).
std::string_view ValuesFormula(std::string_view chart, std::size_t from) {
    const std::size_t open = chart.find(ValuesOpen, from);
    if (open == std::string_view::npos) {
        return {};
    }
    const std::size_t start = open + ValuesOpen.size();
    const std::size_t end = chart.find("</c:f>", start);
    return end == std::string_view::npos ? std::string_view{} : chart.substr(start, end - start);
}

} // namespace

std::string WithErrorBarsFromCells(const std::string& chart,
                                   const std::vector<std::string>& columns) {
    std::string out;
    std::size_t at = 0;
    while (true) {
        const std::size_t open = chart.find(BarsOpen, at);
        const std::size_t close = open == std::string::npos ? open : chart.find(BarsClose, open);
        if (close == std::string::npos) {
            break;
        }
        const std::string_view inside(chart.data() + open, close - open);
        const std::size_t fixed = inside.find(FixedSize);
        std::size_t k = 0;
        const char* number =
            fixed == std::string_view::npos ? nullptr : inside.data() + fixed + FixedSize.size();
        // With columns {"G", "H"}, size 2 picks "H", while 0 and 3 are out of range. Bars that
        // fail here, or are not fixed, are copied through unchanged.
        const bool numbered =
            number != nullptr &&
            std::from_chars(number, inside.data() + inside.size(), k).ec == std::errc() && k >= 1 &&
            k <= columns.size();
        const std::size_t end = numbered ? inside.find("/>", fixed + FixedSize.size()) : 0;
        if (!numbered || end == std::string_view::npos) {
            out.append(chart, at, close + BarsClose.size() - at);
            at = close + BarsClose.size();
            continue;
        }
        // A series writes its values after its error bars, so the search starts at the end of this
        // bar; starting at 0 would find the first series' sheet every time.
        const std::string_view values = ValuesFormula(chart, close);
        const std::string cells = Cells(columns[k - 1], values);
        out.append(chart, at, open + fixed - at);
        out += "<c:errValType val=\"cust\"/><c:plus>" + cells + "</c:plus><c:minus>" + cells +
               "</c:minus>";
        // The 2 steps over the "/>" that ends the old value; what followed it inside the bar is
        // kept.
        out.append(inside.substr(end + 2));
        out += BarsClose;
        at = close + BarsClose.size();
    }
    out.append(chart, at);
    return out;
}

Result<void, ErrorBarsProblem> SetErrorBarsFromCells(const std::string& path,
                                                     const std::vector<std::string>& columns) {
    if (const auto& zip = LoadZip(); !zip) {
        return ErrorBarsProblem{zip.Error()};
    }
    int error = 0;
    zip_t* archive = Zip().zip_open(path.c_str(), 0, &error);
    if (archive == nullptr) {
        zip_error_t reason;
        Zip().zip_error_init_with_code(&reason, error);
        ErrorBarsProblem problem{Zip().zip_error_strerror(&reason)};
        Zip().zip_error_fini(&reason);
        return problem;
    }
    // The words belong to the archive, so they are copied before zip_discard frees it. Discarding
    // leaves the file on disk as it was.
    const auto failed = [archive] {
        ErrorBarsProblem problem{Zip().zip_strerror(archive)};
        Zip().zip_discard(archive);
        return problem;
    };
    // The new parts must outlive the archive until it is closed, which writes them.
    std::deque<std::string> parts;
    const zip_int64_t entries = Zip().zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* named = Zip().zip_get_name(archive, index, 0);
        const std::string_view name = named != nullptr ? named : "";
        if (!name.starts_with("xl/charts/chart") || !name.ends_with(".xml")) {
            continue;
        }
        zip_stat_t stat;
        zip_file_t* file = Zip().zip_stat_index(archive, index, 0, &stat) == 0
                               ? Zip().zip_fopen_index(archive, index, 0)
                               : nullptr;
        if (file == nullptr) {
            return failed();
        }
        std::string chart(static_cast<std::size_t>(stat.size), '\0');
        const zip_int64_t read = Zip().zip_fread(file, chart.data(), chart.size());
        Zip().zip_fclose(file);
        if (read != static_cast<zip_int64_t>(chart.size())) {
            return failed();
        }
        // A deque does not move its elements as it grows, so the pointers given to earlier sources
        // stay valid; the 0 below leaves the buffer's ownership here.
        std::string& part = parts.emplace_back(WithErrorBarsFromCells(chart, columns));
        zip_source_t* source = Zip().zip_source_buffer(archive, part.data(), part.size(), 0);
        // The archive takes over the source only when the replacement succeeds; otherwise it must
        // be freed here.
        if (source == nullptr || Zip().zip_file_replace(archive, index, source, 0) != 0) {
            Zip().zip_source_free(source);
            return failed();
        }
    }
    // A failed zip_close leaves the archive open, so failed() can still read its error and discard
    // it.
    if (Zip().zip_close(archive) != 0) {
        return failed();
    }
    return {};
}

} // namespace holecraft::report
