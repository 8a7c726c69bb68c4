#pragma once

#include "cards/CardError.h"
#include "result/Result.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace holecraft {

/// What the lines above an export's first row told: the header's fields, the separator, how
/// many lines there were, the header's among them, and where the header's line ends.
struct ExportHeader {
    std::vector<std::string> fields{};
    char separator = ',';
    int lines = 0;
    std::size_t end = 0; // bytes from the file's start, the header's line end with them
    bool loneCarriageReturns = false; // the header's line ends with a CR without a LF
};

/// Whether a line of an export ends a line above the first row, or is its header.
enum class LineAbove { Passed, Header };

/// Finds an export's header line by line: a UTF-8 byte order mark and a spreadsheet's
/// separator hint ("sep=;") on the first line, then blank lines and titles, then the line
/// that names the columns, split by the same quoting rule as every row below it.
class HeaderSearch {
public:
    /// Lines above the header that name no columns (a title, say) are passed over, as many
    /// as this; then the file is taken to be no export.
    static constexpr int MostTitleLines = 10;

    /// The next line, with its end; a refusal of the file where the line shows it is none.
    Result<LineAbove, CardError> Take(std::string_view line);
    /// Why the file has no header, where it ends before one.
    CardError AtEnd() const;

    /// Once Take() has given LineAbove::Header.
    const ExportHeader& Header() const { return header_; }

private:
    ExportHeader header_;
    bool first_ = true;
    bool hinted_ = false; // the separator, by a first line "sep=;"
    int titleLines_ = 0;  // lines above the header that name no columns
};

/// The separator that a header line uses: a tab or a semicolon where it has more of them
/// than commas outside quotes (as European exports write), else a comma. A line "sep=;" (a
/// spreadsheet's hint) names the separator itself.
char SeparatorOf(std::string_view line);

/// Whether a first line is a spreadsheet's separator hint, "sep=;", "sep=," or a tab.
bool IsSeparatorHint(std::string_view line);

/// The fields of one line, quoted as every row is: a quoted field quoted whole, a quote in
/// it doubled. Where the quotes are amiss, the field (from 0) where they go amiss.
Result<std::vector<std::string>, std::size_t> SplitLine(std::string_view line, char separator);

/// The header of an export, from as much of its start as `start` holds; none where the start
/// gives no whole header line, or anything before it is amiss.
std::optional<ExportHeader> FindHeader(std::string_view start);

/// Whether a file that begins with these bytes is a scorecard export rather than a course
/// file: its first line names its columns (or is a spreadsheet's separator hint).
bool LooksLikeScorecards(std::string_view start);

/// Where the line that begins `bytes` ends: at its line feed, or at a carriage return alone;
/// npos where it does not end within them.
std::size_t LineEnd(std::string_view bytes);

} // namespace holecraft
