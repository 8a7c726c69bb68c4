#include "report/Workbook.h"

#include "files/ScratchFolder.h"
#include "report/AnalysisReport.h"
#include "report/BasisWords.h"
#include "report/ChartErrorBars.h"
#include "report/CourseOutput.h"
#include "report/SheetNames.h"
#include "report/VerdictWords.h"
#include "sheet/SheetTexts.h"
#include "text/NumberText.h"
#include "text/Windows1252.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <deque>

namespace holecraft::report {

namespace {

// A spreadsheet holds at most 32,767 characters in a cell.
constexpr std::size_t MostCellBytes = 32767;
constexpr lxw_row_t FirstHoleRow = 1;
constexpr lxw_row_t LastHoleRow = HoleCount;

// Text as a cell may hold it: valid UTF-8, cut before the limit at a whole character.
std::string CellText(std::string_view text) {
    std::string cell = ValidUtf8(text);
    if (cell.size() <= MostCellBytes) {
        return cell;
    }
    const std::string more = "\u2026";
    std::size_t at = MostCellBytes - more.size();
    while (at > 0 && (static_cast<unsigned char>(cell[at]) & 0xC0) == 0x80) {
        --at;
    }
    cell.resize(at);
    return cell + more;
}

// Characters, as a column's width counts them.
std::size_t Characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The width of a bold text, which takes a sixth more than the same in the plain font.
std::size_t BoldWidth(std::string_view text) {
    return (Characters(text) * 7 + 5) / 6;
}

// A number as its format shows it, for the width of its column.
std::string Shown(double value, HoleColumn::Kind kind) {
    switch (kind) {
    case HoleColumn::Kind::Whole:
        return FixedText(value, 0);
    case HoleColumn::Kind::Decimal:
        return FixedText(value, 2);
    case HoleColumn::Kind::Share:
        return FixedText(value * 100, 0) + "%";
    case HoleColumn::Kind::General:
        break;
    }
    return GeneralText(value, 10);
}

// The letters of a column from 0: "A", ..., "Z", "AA".
std::string ColumnLetters(lxw_col_t column) {
    char name[8];
    lxw_col_to_name(name, column, LXW_FALSE);
    return name;
}

// The workbook being written: its formats, and the first failure of any cell, which ends it.
class Book {
public:
    explicit Book(lxw_workbook* workbook) : workbook_(workbook) {
        bold_ = workbook_add_format(workbook);
        format_set_bold(bold_);
        boldWhole_ = workbook_add_format(workbook);
        format_set_bold(boldWhole_);
        format_set_num_format(boldWhole_, "0");
        whole_ = NumberFormat("0");
        decimal_ = NumberFormat("0.00");
        share_ = NumberFormat("0%");
    }

    lxw_workbook* Workbook() const { return workbook_; }
    lxw_format* Bold() const { return bold_; }
    lxw_format* BoldWhole() const { return boldWhole_; }

    lxw_format* FormatOf(HoleColumn::Kind kind) const {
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
        return nullptr;
    }

    // A sheet of that name, which the workbook keeps by pointer until it is closed.
    lxw_worksheet* AddSheet(const std::string& name) {
        const std::string& kept = names_.emplace_back(name);
        lxw_worksheet* sheet = workbook_add_worksheet(workbook_, kept.c_str());
        if (sheet == nullptr) {
            Note(LXW_ERROR_SHEETNAME_ALREADY_USED);
        }
        return sheet;
    }

    const std::string& LastName() const { return names_.back(); }

    void Text(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, std::string_view text,
              lxw_format* format = nullptr) {
        if (sheet != nullptr) {
            Note(worksheet_write_string(sheet, row, column, CellText(text).c_str(), format));
        }
    }

    void Number(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, double value,
                lxw_format* format) {
        if (sheet != nullptr) {
            Note(worksheet_write_number(sheet, row, column, value, format));
        }
    }

    void Note(lxw_error error) {
        if (error_ == LXW_NO_ERROR) {
            error_ = error;
        }
    }

    lxw_error Error() const { return error_; }

private:
    lxw_format* NumberFormat(const char* code) {
        lxw_format* format = workbook_add_format(workbook_);
        format_set_num_format(format, code);
        return format;
    }

    lxw_workbook* workbook_;
    lxw_format* bold_;
    lxw_format* boldWhole_;
    lxw_format* whole_;
    lxw_format* decimal_;
    lxw_format* share_;
    std::deque<std::string> names_;
    lxw_error error_ = LXW_NO_ERROR;
};

// Each column as wide as its widest cell, and a little more.
void FitColumns(lxw_worksheet* sheet, const std::vector<std::size_t>& widths) {
    if (sheet == nullptr) {
        return;
    }
    for (std::size_t c = 0; c < widths.size(); ++c) {
        const auto column = static_cast<lxw_col_t>(c);
        worksheet_set_column(sheet, column, column, static_cast<double>(widths[c]) + 2, nullptr);
    }
}

// A row of a card's 18 indexes under the hole numbers; a hole without an index stays empty.
void WriteCard(Book& book, lxw_worksheet* sheet, lxw_row_t row, const NamedCard& card) {
    book.Text(sheet, row, 0, card.name, book.Bold());
    if (!card.card) {
        return;
    }
    for (std::size_t h = 0; h < HoleCount; ++h) {
        if ((*card.card)[h] > 0) {
            book.Number(sheet, row, static_cast<lxw_col_t>(h + 1), (*card.card)[h],
                        book.FormatOf(HoleColumn::Kind::Whole));
        }
    }
}

// The first sheet: for each analysis what it is of, its basis, the verdict on the card in
// use and its cards, under a frozen row of hole numbers.
void WriteSummary(Book& book, lxw_worksheet* sheet, const std::vector<WorkbookPart>& parts) {
    book.Text(sheet, 0, 0, "Hole", book.Bold());
    for (int hole = 1; hole <= HoleCount; ++hole) {
        book.Number(sheet, 0, static_cast<lxw_col_t>(hole), hole, book.BoldWhole());
    }
    std::vector<std::size_t> widths(HoleCount + 1, 2);
    widths[0] = BoldWidth("Hole");
    lxw_row_t row = 1;
    const auto label = [&](const std::string& text) {
        book.Text(sheet, row, 0, text, book.Bold());
        widths[0] = std::max(widths[0], BoldWidth(text));
    };
    for (const WorkbookPart& part : parts) {
        const CourseReport& report = *part.report;
        if (!part.note.empty()) {
            label("Note");
            book.Text(sheet, row++, 1, part.note, book.Bold());
        }
        if (!part.about.empty()) {
            label("Analysis");
            book.Text(sheet, row++, 1, part.about, book.Bold());
        }
        if (report.basis) {
            const GroupKey& group = report.basis->group;
            for (const auto& [name, value] :
                 {std::pair{"Course", &group.course}, std::pair{"Tee", &group.tee},
                  std::pair{"Gender", &group.gender}}) {
                if (!value->empty()) {
                    label(name);
                    book.Text(sheet, row++, 1, *value);
                }
            }
        }
        label("Basis");
        book.Text(sheet, row++, 1, BasisNote(report));
        const auto verdict = CardInUseLines(report);
        for (std::size_t line = 0; line < verdict.size(); ++line) {
            if (line == 0) {
                label("Verdict");
            }
            book.Text(sheet, row++, 1, verdict[line]);
        }
        for (const NamedCard& card : AnalysisCards(report)) {
            widths[0] = std::max(widths[0], BoldWidth(card.name));
            WriteCard(book, sheet, row++, card);
        }
        ++row; // a blank row before the next analysis
    }
    if (sheet != nullptr) {
        worksheet_freeze_panes(sheet, 1, 1);
    }
    FitColumns(sheet, widths);
}

// The index of the column of that name.
lxw_col_t ColumnNamed(const std::vector<HoleColumn>& columns, std::string_view name) {
    const auto found =
        std::find_if(columns.begin(), columns.end(),
                     [name](const HoleColumn& column) { return column.name == name; });
    return static_cast<lxw_col_t>(found - columns.begin());
}

// A chart over the holes, its title, axes and legend.
lxw_chart* HoleChart(Book& book, uint8_t type, const char* title, const char* axis) {
    lxw_chart* chart = workbook_add_chart(book.Workbook(), type);
    if (chart == nullptr) {
        book.Note(LXW_ERROR_MEMORY_MALLOC_FAILED);
        return nullptr;
    }
    chart_title_set_name(chart, title);
    lxw_chart_font font{};
    font.size = 12;
    font.bold = LXW_TRUE;
    chart_title_set_name_font(chart, &font);
    chart_axis_set_name(chart->x_axis, "Hole");
    chart_axis_set_name(chart->y_axis, axis);
    return chart;
}

// A series of the chart, its values in the column of the sheet of that name, by hole.
lxw_chart_series* HoleSeries(Book& book, lxw_chart* chart, const std::string& sheet,
                             const std::vector<HoleColumn>& columns, std::string_view values,
                             const char* name) {
    lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
    if (series == nullptr) {
        book.Note(LXW_ERROR_MEMORY_MALLOC_FAILED);
        return nullptr;
    }
    const lxw_col_t hole = ColumnNamed(columns, "hole");
    const lxw_col_t value = ColumnNamed(columns, values);
    chart_series_set_categories(series, sheet.c_str(), FirstHoleRow, hole, LastHoleRow, hole);
    chart_series_set_values(series, sheet.c_str(), FirstHoleRow, value, LastHoleRow, value);
    chart_series_set_name(series, name);
    return series;
}

// Each hole's difficulty as a column, its standard error's cells as error bars: the k-th of
// the columns the bars are set from after the workbook is written.
void DifficultyChart(Book& book, lxw_worksheet* sheet, lxw_row_t row,
                     const std::vector<HoleColumn>& columns, std::vector<std::string>& bars) {
    lxw_chart* chart =
        HoleChart(book, LXW_CHART_COLUMN, "Difficulty of each hole, with its standard error",
                  "Strokes over par");
    lxw_chart_series* series =
        chart ? HoleSeries(book, chart, book.LastName(), columns, "difficulty", "Difficulty")
              : nullptr;
    if (series == nullptr) {
        return;
    }
    bars.push_back(ColumnLetters(ColumnNamed(columns, "standardError")));
    chart_series_set_error_bars(series->y_error_bars, LXW_CHART_ERROR_BAR_TYPE_FIXED,
                                static_cast<double>(bars.size()));
    chart_legend_set_position(chart, LXW_CHART_LEGEND_NONE); // the title names the one series
    book.Note(worksheet_insert_chart(sheet, row, 0, chart));
}

// Each hole's suggested index with the lowest and highest index of the resamples (the 5th
// and 95th percentiles) above and below it, as points: the holes are no series in time.
void RangeChart(Book& book, lxw_worksheet* sheet, lxw_row_t row,
                const std::vector<HoleColumn>& columns) {
    lxw_chart* chart =
        HoleChart(book, LXW_CHART_LINE,
                  "Suggested index, and the resamples' 5th to 95th percentile", "Stroke index");
    if (chart == nullptr) {
        return;
    }
    const struct {
        const char* column;
        const char* name;
        uint8_t marker;
        uint8_t size;
    } points[] = {
        // Not the library's dash markers: it names them as no spreadsheet knows them.
        {"indexLow", "5th percentile", LXW_CHART_MARKER_CIRCLE, 5},
        {"suggestedIndex", "Suggested index", LXW_CHART_MARKER_DIAMOND, 9},
        {"indexHigh", "95th percentile", LXW_CHART_MARKER_CIRCLE, 5},
    };
    lxw_chart_line none{};
    none.none = LXW_TRUE;
    for (const auto& point : points) {
        lxw_chart_series* series =
            HoleSeries(book, chart, book.LastName(), columns, point.column, point.name);
        if (series == nullptr) {
            return;
        }
        chart_series_set_line(series, &none);
        chart_series_set_marker_type(series, point.marker);
        chart_series_set_marker_size(series, point.size);
    }
    chart_axis_set_min(chart->y_axis, 0);
    chart_axis_set_max(chart->y_axis, HoleCount);
    chart_legend_set_position(chart, LXW_CHART_LEGEND_BOTTOM);
    lxw_chart_options taller{};
    taller.x_scale = 1;
    taller.y_scale = 1.25; // room for the legend below the points
    book.Note(worksheet_insert_chart_opt(sheet, row, 0, chart, &taller));
}

// The charts of an analysis from `row` on: each hole's difficulty with its standard error,
// and where there are resamples the range of indexes they give each hole.
void WriteCharts(Book& book, lxw_worksheet* sheet, lxw_row_t row,
                 const std::vector<HoleColumn>& columns, const CourseReport& report,
                 std::vector<std::string>& bars) {
    DifficultyChart(book, sheet, row, columns, bars);
    if (report.stability && report.stability->withSuggestion > 0) {
        constexpr lxw_row_t ChartRows = 16; // the first chart's height in rows, and a gap
        RangeChart(book, sheet, row + ChartRows, columns);
    }
}

// A sheet of one analysis: the figures of the holes under a frozen heading row, the texts
// below them, and the charts.
void WriteAnalysisSheet(Book& book, lxw_worksheet* sheet, const CourseReport& report,
                        std::vector<std::string>& bars) {
    const auto columns = HoleColumns(report);
    std::vector<std::size_t> widths(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const HoleColumn& column = columns[c];
        const auto at = static_cast<lxw_col_t>(c);
        book.Text(sheet, 0, at, column.name, book.Bold());
        widths[c] = BoldWidth(column.name);
        for (std::size_t h = 0; h < HoleCount; ++h) {
            if (const auto& value = column.values[h]) {
                book.Number(sheet, static_cast<lxw_row_t>(h) + FirstHoleRow, at, *value,
                            book.FormatOf(column.kind));
                widths[c] = std::max(widths[c], Shown(*value, column.kind).size());
            }
        }
    }
    if (sheet != nullptr) {
        worksheet_freeze_panes(sheet, 1, 0);
    }
    FitColumns(sheet, widths);
    lxw_row_t row = LastHoleRow + 2;
    const std::pair<const char*, std::vector<std::string>> sections[] = {
        {"The card in use", CardInUseLines(report)},
        {"Decisions the rounds cannot settle", UnsettledLines(report)},
        {"Notes", AnalysisNotes(report)},
    };
    for (const auto& [heading, lines] : sections) {
        if (lines.empty()) {
            continue;
        }
        book.Text(sheet, row++, 0, heading, book.Bold());
        for (const std::string& line : lines) {
            book.Text(sheet, row++, 0, line);
        }
        ++row;
    }
    if (sheet != nullptr) {
        WriteCharts(book, sheet, row, columns, report, bars);
    }
}

// The workbook written to `path`, with the columns its charts' error bars are still to be
// set from.
Result<std::vector<std::string>, WorkbookProblem>
WriteWorkbook(const std::string& path, const std::string& folder,
              const std::vector<WorkbookPart>& parts) {
    lxw_workbook_options options{};
    std::string tmpdir = folder;
    options.tmpdir = tmpdir.data();
    lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
    if (workbook == nullptr) {
        return WorkbookProblem{lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED)};
    }
    lxw_doc_properties properties{};
    std::string title = "Holecraft: the stroke index from the rounds played";
    properties.title = title.data();
    workbook_set_properties(workbook, &properties);
    Book book(workbook);
    SheetNames names;
    std::vector<std::string> bars;
    WriteSummary(book, book.AddSheet(names.Add("Summary")), parts);
    for (const WorkbookPart& part : parts) {
        WriteAnalysisSheet(book, book.AddSheet(names.Add(part.sheet)), *part.report, bars);
    }
    const lxw_error closed = workbook_close(workbook);
    book.Note(closed);
    if (book.Error() != LXW_NO_ERROR) {
        return WorkbookProblem{lxw_strerror(book.Error())};
    }
    return bars;
}

} // namespace

Result<std::string, WorkbookProblem> WorkbookBytes(const std::vector<WorkbookPart>& parts) {
    auto folder = ScratchFolder::Make();
    if (!folder) {
        return WorkbookProblem{folder.Error().reason};
    }
    const std::string name = "analysis.xlsx";
    const std::string path = folder.Value().PathOf(name);
    auto bars = WriteWorkbook(path, folder.Value().PathOf(""), parts);
    if (!bars) {
        return std::move(bars).Error();
    }
    if (auto set = SetErrorBarsFromCells(path, bars.Value()); !set) {
        return WorkbookProblem{set.Error().reason};
    }
    auto bytes = folder.Value().Read(name);
    if (!bytes) {
        return WorkbookProblem{bytes.Error().reason};
    }
    return std::move(bytes).Value();
}

namespace {

// What a course is called: the name it was loaded by, else its file's.
std::string CourseTitle(const RatedCourse& course) {
    const std::string name = CourseName(course.sheet);
    return name.empty() ? course.file : name;
}

// The last part of a path, for a sheet's name: "meadow.course" of "clubs/meadow.course".
std::string LastPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos || slash + 1 == path.size() ? path : path.substr(slash + 1);
}

// A course's part of the workbook, named after it.
WorkbookPart CoursePart(const std::string& course, const CourseReport& report) {
    return {course.empty() ? "Analysis" : LastPart(course), course, &report};
}

// The workbook of the courses or the pooled analyses given, written whole at the end: a
// workbook is one archive, of no use in part.
class WorkbookOutput : public CourseOutput {
public:
    explicit WorkbookOutput(std::ostream& out) : out_(out) {}

    void Add(const RatedCourse& course) override {
        if (course.report) {
            courses_.push_back({CourseTitle(course), *course.report});
        }
    }

    void Finish() override {
        if (courses_.empty()) {
            problem_ = "no course could be rated, so no workbook was written";
            return;
        }
        std::vector<WorkbookPart> parts;
        for (const auto& [title, report] : courses_) {
            parts.push_back(CoursePart(title, report));
        }
        Write(parts);
    }

    void AddPooled(const std::vector<CourseReport>& reports) override {
        Write(PooledParts(reports));
    }

    std::string Problem() const override { return problem_; }

private:
    void Write(const std::vector<WorkbookPart>& parts) {
        auto bytes = WorkbookBytes(parts);
        if (!bytes) {
            problem_ = "cannot write the workbook: " + bytes.Error().reason;
            return;
        }
        out_ << bytes.Value();
    }

    std::ostream& out_;
    std::deque<std::pair<std::string, CourseReport>> courses_;
    std::string problem_;
};

} // namespace

Result<std::string, WorkbookProblem>
CourseWorkbook(const std::string& course, const CourseReport& report, const std::string& note) {
    WorkbookPart part = CoursePart(course, report);
    part.note = note;
    return WorkbookBytes({part});
}

std::unique_ptr<CourseOutput> MakeWorkbookOutput(std::ostream& out) {
    return std::make_unique<WorkbookOutput>(out);
}

std::vector<WorkbookPart> PooledParts(const std::vector<CourseReport>& reports) {
    std::vector<WorkbookPart> parts;
    const bool one = OnlyUnnamedGroup(reports);
    for (const CourseReport& report : reports) {
        if (one || !report.basis) {
            parts.push_back({"Analysis", "", &report});
            continue;
        }
        const GroupKey& group = report.basis->group;
        std::string sheet;
        for (const std::string* part : {&group.course, &group.tee, &group.gender}) {
            if (!part->empty()) {
                sheet += (sheet.empty() ? "" : ", ") + *part;
            }
        }
        parts.push_back({sheet, GroupWords(group), &report});
    }
    return parts;
}

} // namespace holecraft::report
