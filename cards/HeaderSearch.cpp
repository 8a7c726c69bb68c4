#include "cards/HeaderSearch.h"

#include "cards/CardColumns.h"
#include "coursefile/CourseFormat.h"
#include "text/Blanks.h"

#include <csv.h>

#include <algorithm>
#include <cstring>

namespace holecraft {

namespace {

bool IsUtf16(std::string_view start) {
    return start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF");
}

struct Split {
    std::vector<std::string> fields;
};

void AddField(void* text, std::size_t size, void* split) {
    static_cast<Split*>(split)->fields.emplace_back(static_cast<const char*>(text),
                                                    text ? size : 0);
}

void EndRow(int, void*) {}

// Whether the fields of a line, split by the separator it seems to use, are a header.
bool IsHeaderLine(std::string_view line) {
    const auto fields = SplitLine(line, SeparatorOf(line));
    return fields && IsScorecardHeader(fields.Value());
}

// Whether a line whose quotes are amiss would name the columns without its quotes, which
// tells a header with a stray quote from a title that quotes a name.
bool NamesColumnsUnquoted(std::string_view line, char separator) {
    std::string unquoted(line);
    std::erase(unquoted, '"');
    const auto fields = SplitLine(unquoted, separator);
    return fields && IsScorecardHeader(fields.Value());
}

} // namespace

bool IsSeparatorHint(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    return line == "sep=;" || line == "sep=," || line == "sep=\t";
}

char SeparatorOf(std::string_view line) {
    if (IsSeparatorHint(line)) {
        return line[4];
    }
    std::size_t commas = 0;
    std::size_t semicolons = 0;
    std::size_t tabs = 0;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted) {
            commas += c == ',' ? 1 : 0;
            semicolons += c == ';' ? 1 : 0;
            tabs += c == '\t' ? 1 : 0;
        }
    }
    if (tabs > commas && tabs > semicolons) {
        return '\t';
    }
    return semicolons > commas ? ';' : ',';
}

Result<std::vector<std::string>, std::size_t> SplitLine(std::string_view line, char separator) {
    csv_parser parser{};
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        return std::size_t{0};
    }
    csv_set_delim(&parser, static_cast<unsigned char>(separator));
    Split split;
    const bool whole =
        csv_parse(&parser, line.data(), line.size(), AddField, EndRow, &split) == line.size() &&
        csv_fini(&parser, AddField, EndRow, &split) == 0;
    csv_free(&parser);
    if (!whole) {
        return split.fields.size();
    }
    return std::move(split.fields);
}

Result<LineAbove, CardError> HeaderSearch::Take(std::string_view line) {
    ++header_.lines;
    if (first_) {
        first_ = false;
        if (IsUtf16(line)) {
            return CardError{CardError::Utf16{}};
        }
        if (line.starts_with(Utf8ByteOrderMark)) {
            line.remove_prefix(Utf8ByteOrderMark.size());
        }
        if (IsSeparatorHint(line)) {
            hinted_ = true;
            header_.separator = SeparatorOf(line);
            return LineAbove::Passed;
        }
    }
    if (std::memchr(line.data(), '\0', line.size()) != nullptr) {
        return CardError{CardError::NotText{}};
    }
    line = WithoutBlanks(line, LineBlanks);
    if (line.empty()) {
        return LineAbove::Passed; // blank lines above the header
    }
    const char separator = hinted_ ? header_.separator : SeparatorOf(line);
    auto fields = SplitLine(line, separator);
    if (!fields && NamesColumnsUnquoted(line, separator)) {
        // The header is split by the rule of every row, and refused as a row would be.
        CardError error{CardError::BadQuote{}};
        error.line = header_.lines;
        error.column = static_cast<int>(fields.Error()) + 1;
        return error;
    }
    if (!fields || !IsScorecardHeader(fields.Value())) {
        // A title above the header, as some exports write, names no columns.
        if (++titleLines_ > MostTitleLines) {
            return CardError{CardError::NoHeader{}};
        }
        return LineAbove::Passed;
    }
    header_.separator = separator;
    header_.fields = std::move(fields).Value();
    return LineAbove::Header;
}

CardError HeaderSearch::AtEnd() const {
    // Title lines above and no header among them: no header. Else the first line is the
    // header, without a column of any hole.
    CardError error{CardError::NoHeader{}};
    if (titleLines_ == 0) {
        CardError::MissingHoles missing;
        for (int h = 1; h <= HoleCount; ++h) {
            missing.holes.push_back(h);
        }
        error.fault = std::move(missing);
    }
    error.line = 1;
    return error;
}

std::size_t LineEnd(std::string_view bytes) {
    // Two searches for one byte each are much faster than one for either of two.
    const void* found = std::memchr(bytes.data(), '\n', bytes.size());
    const std::size_t newline =
        found ? static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data())
              : std::string_view::npos;
    const std::size_t before = std::min(newline, bytes.size());
    const void* carriage = std::memchr(bytes.data(), '\r', before);
    if (!carriage) {
        return newline;
    }
    const auto at = static_cast<std::size_t>(static_cast<const char*>(carriage) - bytes.data());
    return at + 1 == newline ? newline : at; // CR LF, or a CR alone
}

std::optional<ExportHeader> FindHeader(std::string_view start) {
    HeaderSearch search;
    std::size_t at = 0;
    while (at < start.size()) {
        const std::size_t end = LineEnd(start.substr(at));
        // A carriage return last may be the first half of a CR LF that the start cuts.
        if (end == std::string_view::npos ||
            (start[at + end] == '\r' && at + end + 1 == start.size())) {
            return std::nullopt;
        }
        const auto taken = search.Take(start.substr(at, end + 1));
        at += end + 1;
        if (!taken) {
            return std::nullopt;
        }
        if (taken.Value() == LineAbove::Header) {
            ExportHeader header = search.Header();
            header.end = at;
            header.loneCarriageReturns = start[at - 1] == '\r';
            return header;
        }
    }
    return std::nullopt;
}

bool LooksLikeScorecards(std::string_view start) {
    if (IsUtf16(start)) {
        return true;
    }
    if (start.starts_with(Utf8ByteOrderMark)) {
        start.remove_prefix(Utf8ByteOrderMark.size());
    }
    // The header may stand below a title or blank lines.
    for (int lines = 0; lines <= HeaderSearch::MostTitleLines && !start.empty();) {
        const std::size_t end = std::min(start.find_first_of("\r\n"), start.size());
        const std::string_view line = WithoutBlanks(start.substr(0, end), LineBlanks);
        if ((lines == 0 && IsSeparatorHint(line)) || IsHeaderLine(line)) {
            return true;
        }
        lines += line.empty() ? 0 : 1;
        start.remove_prefix(std::min(end + 1, start.size()));
    }
    return false;
}

} // namespace holecraft
