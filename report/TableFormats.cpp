#include "report/CourseOutput.h"
#include "report/SheetRows.h"
#include "report/Workbook.h"

#include "report/AnalysisReport.h"
#include "report/BasisWords.h"
#include "report/HtmlPage.h"
#include "report/ReportText.h"
#include "text/CsvQuoting.h"
#include "text/SafeText.h"
#include "text/Windows1252.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

namespace holecraft {

namespace {

// Width on a terminal: UTF-8 continuation bytes take no column.
std::size_t Columns(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// A JSON string of a UTF-8 text, escaped as the JSON library escapes it. Written by hand
// because a whole course built as a JSON value first costs more than rating it.
void AppendJsonString(std::string& json, std::string_view text) {
    json += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            json += "\\\"";
            break;
        case '\\':
            json += "\\\\";
            break;
        case '\b':
            json += "\\b";
            break;
        case '\f':
            json += "\\f";
            break;
        case '\n':
            json += "\\n";
            break;
        case '\r':
            json += "\\r";
            break;
        case '\t':
            json += "\\t";
            break;
        default:
            if (byte < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
                json += escaped;
            } else {
                json += c;
            }
        }
    }
    json += '"';
}

// The texts of cells as an array on one line.
void AppendTexts(std::string& json, const ScoreSheet& sheet, Group group) {
    json += '[';
    for (int i = 0; i < GroupSize(group); ++i) {
        if (i > 0) {
            json += ',';
        }
        AppendJsonString(json, sheet.Get(group, i));
    }
    json += ']';
}

std::vector<std::vector<std::string>> CourseRows(const RatedCourse& course) {
    auto rows = SheetRows(course.sheet);
    if (course.report) {
        for (auto& row : AnalysisRows(*course.report)) {
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

// In a spreadsheet, a rank such as ‹6/11› would become a date: CSV gives the two numbers
// of each rank a row of their own.
void SplitRanks(std::vector<std::vector<std::string>>& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].front() != "Rank") {
            continue;
        }
        std::vector<std::string> inNine{"Rank in nine"};
        std::vector<std::string> ofEighteen{"Rank of 18"};
        for (std::size_t c = 1; c < rows[r].size(); ++c) {
            const std::string& rank = rows[r][c];
            const std::size_t slash = rank.find('/');
            inNine.push_back(rank.substr(0, slash));
            ofEighteen.push_back(slash == std::string::npos ? "" : rank.substr(slash + 1));
        }
        rows[r] = std::move(inNine);
        rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(r) + 1, std::move(ofEighteen));
        return;
    }
}

// One key to a line, each array on its line, so that a course reads like its sheet.
std::string CourseJsonText(const RatedCourse& course, const std::string& indent) {
    const ScoreSheet& sheet = course.sheet;
    std::string json = "{";
    const auto key = [&](const char* name) {
        json += (json.size() == 1 ? "\n" : ",\n") + indent + "  \"" + name + "\": ";
    };
    key("file");
    AppendJsonString(json, ValidUtf8(course.file));
    key("CName");
    AppendJsonString(json, ValidUtf8(sheet.Get(Group::CName, 0)));
    const std::pair<const char*, Group> before[] = {
        {"Par", Group::Par}, {"HC", Group::HC}, {"Rank", Group::Rank}};
    for (const auto& [name, group] : before) {
        key(name);
        AppendTexts(json, sheet, group);
    }
    key("Strokes");
    json += "[";
    for (int r = 0; r < RoundCount; ++r) {
        json += (r == 0 ? "\n" : ",\n") + indent + "    [";
        for (int h = 1; h <= HoleCount; ++h) {
            if (h > 1) {
                json += ',';
            }
            AppendJsonString(json, sheet.StrokeText(h, r));
        }
        json += ']';
    }
    json += "\n" + indent + "  ]";
    const std::pair<const char*, Group> after[] = {
        {"Score", Group::Score}, {"Avg", Group::Avg}, {"Par_Diff", Group::Par_Diff}};
    for (const auto& [name, group] : after) {
        key(name);
        AppendTexts(json, sheet, group);
    }
    if (course.report) {
        key("analysis");
        json += AnalysisJson(*course.report).dump(-1, ' ', false);
    }
    return json + "\n" + indent + "}";
}

class TableOutput : public CourseOutput {
public:
    TableOutput(std::ostream& out, std::size_t width) : out_(out), width_(width) {}

    void Add(const RatedCourse& course) override {
        if (!first_) {
            out_ << '\n';
        }
        first_ = false;
        out_ << VisibleText(course.sheet.Get(Group::CName, 0)) << "\n\n";
        auto rows = SheetRows(course.sheet);
        for (auto& row : rows) {
            for (std::string& cell : row) {
                cell = VisibleText(cell);
            }
        }
        std::vector<std::size_t> widths(rows.front().size(), 0);
        for (const auto& row : rows) {
            for (std::size_t c = 0; c < row.size(); ++c) {
                widths[c] = std::max(widths[c], Columns(row[c]));
            }
        }
        // Where the rows are wider than the terminal, the holes go in parts that fit, each
        // under the labels again, rather than lines the terminal breaks anywhere.
        std::size_t first = 1;
        while (first < widths.size()) {
            std::size_t end = first + 1;
            std::size_t width = widths[0] + 2 + widths[first];
            while (end < widths.size() && (width_ == 0 || width + 2 + widths[end] <= width_)) {
                width += 2 + widths[end++];
            }
            out_ << (first > 1 ? "\n" : "");
            for (const auto& row : rows) {
                // Labels to the left, cell texts to the right so that the numbers line up.
                std::string line = row[0] + std::string(widths[0] - Columns(row[0]), ' ');
                for (std::size_t c = first; c < end; ++c) {
                    line += "  " + std::string(widths[c] - Columns(row[c]), ' ') + row[c];
                }
                line.erase(line.find_last_not_of(' ') + 1);
                out_ << line << '\n';
            }
            first = end;
        }
        if (course.report) {
            out_ << '\n';
            WriteAnalysis(out_, *course.report);
        }
    }

    void AddPooled(const std::vector<CourseReport>& reports) override {
        for (std::size_t k = 0; k < reports.size(); ++k) {
            out_ << (k == 0 ? "" : "\n");
            WriteAnalysis(out_, reports[k]);
        }
    }

private:
    std::ostream& out_;
    std::size_t width_;
    bool first_ = true;
};

// Whether a field is a number as this program writes one: " 4.39", "-.25", "1e-05".
bool IsPlainNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    if (!text.empty() && text.front() == '-') {
        text.remove_prefix(1);
    }
    const std::size_t mantissa = std::min(text.find_first_of("eE"), text.size());
    std::string_view digits = text.substr(0, mantissa);
    std::string_view exponent = text.substr(std::min(mantissa + 1, text.size()));
    if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
        exponent.remove_prefix(1);
    }
    const auto allDigits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::size_t point = std::min(digits.find('.'), digits.size());
    const std::string_view whole = digits.substr(0, point);
    const std::string_view fraction = digits.substr(std::min(point + 1, digits.size()));
    return whole.size() + fraction.size() > 0 && allDigits(whole) && allDigits(fraction) &&
           (mantissa == text.size() || (!exponent.empty() && allDigits(exponent)));
}

// RFC 4180 fields, each guarded against being run as a formula.
std::string CsvField(const std::string& text) {
    return QuoteField(SpreadsheetText(text), ',');
}

// With decimal commas, the separator is a semicolon and a number's point a comma. Text is
// quoted, but for the first field of a row where it need not be: a spreadsheet that guesses
// the separator of a file takes the character before the first quote that opens a field
// within a line, so the heading row tells it.
std::string DecimalCommaField(const std::string& text, bool first) {
    std::string field = SpreadsheetText(text);
    if (IsPlainNumber(field)) {
        std::replace(field.begin(), field.end(), '.', ',');
        return field;
    }
    return NeedsQuotes(field, ';') || (!first && !field.empty()) ? DoubleQuoted(field) : field;
}

std::string CsvLine(const std::vector<std::string>& row, CsvStyle style) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
        if (!style.decimalComma) {
            line += (c > 0 ? "," : "") + CsvField(row[c]);
        } else {
            line += (c > 0 ? ";" : "") + DecimalCommaField(row[c], c == 0);
        }
    }
    return line + "\r\n";
}

// Rows of every course under one heading row; with several files, a first column tells
// the file of each row, by its name in CSV and by its number in the tidy table.
void WriteCsvRows(std::ostream& out, const std::vector<std::vector<std::string>>& rows,
                  CsvStyle style) {
    for (const auto& row : rows) {
        out << CsvLine(row, style);
    }
}

class CsvOutput : public CourseOutput {
public:
    CsvOutput(std::ostream& out, bool severalFiles, CsvStyle style, bool tidy)
        : out_(out), severalFiles_(severalFiles), style_(style), tidy_(tidy) {}

    void Add(const RatedCourse& course) override {
        ++files_;
        if (tidy_ && !course.report) {
            return;
        }
        auto rows = tidy_ ? TidyRows(*course.report) : CourseRows(course);
        if (!tidy_) {
            SplitRanks(rows);
            rows.front().front() = "Row";
        }
        for (std::size_t r = heading_ ? 0 : 1; r < rows.size(); ++r) {
            if (severalFiles_) {
                const std::string file = tidy_ ? std::to_string(files_) : course.file;
                rows[r].insert(rows[r].begin(), r > 0 ? file : tidy_ ? "file" : "File");
            }
            out_ << CsvLine(rows[r], style_);
        }
        heading_ = false;
    }

    // The analyses under the sheet's heading, each below a row naming its group; in the
    // tidy table, a first column numbering the group.
    void AddPooled(const std::vector<CourseReport>& reports) override {
        const bool one = OnlyUnnamedGroup(reports);
        std::vector<std::vector<std::string>> rows;
        if (!tidy_) {
            auto heading = SheetRows(ScoreSheet{}).front();
            heading.front() = "Row";
            rows.push_back(std::move(heading));
        }
        for (std::size_t k = 0; k < reports.size(); ++k) {
            const CourseReport& report = reports[k];
            if (tidy_) {
                auto tidy = TidyRows(report);
                for (std::size_t r = k == 0 ? 0 : 1; r < tidy.size(); ++r) {
                    if (!one) {
                        tidy[r].insert(tidy[r].begin(), r == 0 ? "group" : std::to_string(k + 1));
                    }
                    rows.push_back(std::move(tidy[r]));
                }
                continue;
            }
            if (!one) {
                rows.push_back(holecraft::report::TextRow(
                    "Group", holecraft::report::GroupWords(report.basis->group)));
            }
            auto analysis = AnalysisRows(report);
            rows.insert(rows.end(), analysis.begin(), analysis.end());
        }
        WriteCsvRows(out_, rows, style_);
    }

private:
    std::ostream& out_;
    bool severalFiles_;
    CsvStyle style_;
    bool tidy_;
    bool heading_ = true;
    int files_ = 0;
};

// One course as an object, or several as an array that is opened before the first and
// closed after the last, whatever could be rated.
class JsonOutput : public CourseOutput {
public:
    JsonOutput(std::ostream& out, bool severalFiles) : out_(out), severalFiles_(severalFiles) {}

    void Add(const RatedCourse& course) override {
        if (!severalFiles_) {
            out_ << CourseJsonText(course, "") << '\n';
            return;
        }
        out_ << (count_ == 0 ? "[\n  " : ",\n  ") << CourseJsonText(course, "  ");
        ++count_;
    }

    void Finish() override {
        if (severalFiles_) {
            out_ << (count_ == 0 ? "[]\n" : "\n]\n");
        }
    }

    // One shape whatever the cards name: the version of the shape, and an array of the
    // analyses, one a course, tee and gender (one alone where the cards name none), so that a
    // script reads every pool the same way.
    void AddPooled(const std::vector<CourseReport>& reports) override {
        nlohmann::ordered_json analyses = nlohmann::ordered_json::array();
        for (const CourseReport& report : reports) {
            analyses.push_back(AnalysisJson(report));
        }
        out_ << nlohmann::ordered_json{{"formatVersion", PooledJsonVersion}, {"analyses", analyses}}
                    .dump(2)
             << '\n';
    }

private:
    std::ostream& out_;
    bool severalFiles_;
    int count_ = 0;
};

} // namespace

bool OnlyUnnamedGroup(const std::vector<CourseReport>& reports) {
    return reports.size() == 1 && (!reports.front().basis || reports.front().basis->group.Empty());
}

std::string WritePooledAnalyses(OutputFormat format, std::ostream& out,
                                const std::vector<CourseReport>& reports, CsvStyle style) {
    const auto output = MakeOutput(format, out, false, style);
    output->AddPooled(reports);
    return output->Problem();
}

std::unique_ptr<CourseOutput> MakeOutput(OutputFormat format, std::ostream& out, bool severalFiles,
                                         CsvStyle style, std::size_t tableWidth) {
    switch (format) {
    case OutputFormat::Csv:
    case OutputFormat::Tidy:
        return std::make_unique<CsvOutput>(out, severalFiles, style, format == OutputFormat::Tidy);
    case OutputFormat::Json:
        return std::make_unique<JsonOutput>(out, severalFiles);
    case OutputFormat::Html:
        return MakeHtmlOutput(out);
    case OutputFormat::Xlsx:
        return report::MakeWorkbookOutput(out);
    case OutputFormat::Table:
        break;
    }
    return std::make_unique<TableOutput>(out, tableWidth);
}

} // namespace holecraft
