/*
 * Formats single figures and lays out text, columns and rows for the reports. A missing or
 * non-finite figure becomes "-", an empty cell or a JSON null, depending on the output it is for.
 * Wrapped and WriteColumns measure with TextWidth instead of counting bytes, and HoleRow and
 * TextRow fill up to one shared row width.
 */
#include "report/ReportText.h"

#include "sheet/CellRef.h"
#include "text/NumberText.h"
#include "text/Worded.h"
#include "text/Words.h"

#include <cmath>

namespace holecraft::report {

std::string TwoDecimals(const std::optional<double>& value) {
    // Infinity has to be caught here, since it would also pass the HugeFigure test below.
    if (!value || !std::isfinite(*value)) {
        return "-";
    }
    if (std::fabs(*value) >= HugeFigure) {
        // Two decimals of 3e100 are a hundred digits, all but the first made up.
        return GeneralText(*value, 15);
    }
    // Anything that rounds to zero is made a plain 0.0 first: -0.004 gives "0.00", where its sign
    // would otherwise survive as "-0.00".
    return FixedText(std::fabs(*value) < 0.005 ? 0.0 : *value, 2);
}

std::string ReadersFigure(const std::optional<double>& value) {
    return WithDecimalMark(TwoDecimals(value));
}

// A share of 0.125 gives 12 and 0.375 gives 38. The share must be finite and its percentage fit an
// int, or the cast is undefined.
int WholePercent(double share) {
    // Rounded as printf rounds, to the nearest and halves to even.
    return static_cast<int>(std::nearbyint(share * 100));
}

std::string Percent(double share) {
    return std::to_string(WholePercent(share)) + "%";
}

std::string ParText(double par) {
    return GeneralText(par);
}

std::string Text(const std::optional<int>& value) {
    return value ? std::to_string(*value) : "-";
}

std::string CsvNumber(const std::optional<double>& value) {
    if (!value || !std::isfinite(*value)) {
        return "";
    }
    return GeneralText(*value, 10);
}

std::string CsvNumber(const std::optional<int>& value) {
    return value ? std::to_string(*value) : std::string();
}

// JSON has no notation for infinity or NaN, so both become null like a missing value.
Json JsonNumber(const std::optional<double>& value) {
    return value && std::isfinite(*value) ? Json(*value) : Json(nullptr);
}

Json JsonNumber(const std::optional<int>& value) {
    return value ? Json(*value) : Json(nullptr);
}

// With width 10 and "- " as first, "aaa bbb ccc" fills columns 5 and 9 with two words; the third
// would reach 13 and starts a new line at column 2. An empty text gives just first and a line
// break.
std::string Wrapped(const std::string& text, const std::string& first, std::size_t width) {
    std::string out = first;
    const std::string indent(TextWidth(first), ' ');
    std::size_t column = indent.size();
    bool lineEmpty = true;
    std::size_t start = 0;
    while (start < text.size()) {
        // Without a further blank, find gives npos, which min cuts to the end of the text.
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string word = text.substr(start, end - start);
        start = end + 1;
        // Blanks in a row give empty words, so they shrink to one.
        if (word.empty()) {
            continue;
        }
        // An empty line is never broken again, so an overlong word leaves no blank line before it.
        if (!lineEmpty && column + 1 + TextWidth(word) > width) {
            out += "\n" + indent;
            column = indent.size();
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out += ' ';
            ++column;
        }
        out += word;
        column += TextWidth(word);
        lineEmpty = false;
    }
    return out + "\n";
}

// Every row needs as many cells as the headings: a shorter one is read past its end here, a longer
// one runs past widths below.
void WriteColumns(std::ostream& out, const Row& headings, const std::vector<Row>& rows,
                  bool lastIsNote) {
    std::vector<std::size_t> widths(headings.size());
    for (std::size_t c = 0; c < headings.size(); ++c) {
        widths[c] = TextWidth(headings[c]);
        for (const Row& row : rows) {
            widths[c] = std::max(widths[c], TextWidth(row[c]));
        }
    }
    const auto line = [&](const Row& row) {
        std::string text;
        for (std::size_t c = 0; c < row.size(); ++c) {
            const bool note = lastIsNote && c + 1 == row.size();
            // The width is the column's maximum, so this unsigned subtraction cannot wrap.
            const std::string pad(note ? 0 : widths[c] - TextWidth(row[c]), ' ');
            text += (c == 0 ? "" : "  ") + pad + row[c];
        }
        // For a line of blanks alone, npos + 1 is 0 and the whole text goes.
        text.erase(text.find_last_not_of(' ') + 1);
        out << text << '\n';
    };
    line(headings);
    for (const Row& row : rows) {
        line(row);
    }
}

Row HoleRow(const std::string& label, const std::vector<std::string>& holes) {
    Row row{label};
    row.insert(row.end(), holes.begin(), holes.end());
    // Missing holes become empty cells, and cells beyond this width are cut.
    row.resize(HoleCount + 2); // and the Score column
    return row;
}

Row TextRow(const std::string& label, const std::string& text) {
    Row row{label, text};
    row.resize(HoleCount + 2);
    return row;
}

} // namespace holecraft::report
