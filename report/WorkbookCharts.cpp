#include "report/WorkbookCharts.h"
#include "text/Translation.h"

namespace holecraft::report {

namespace {

// A chart over the holes, its title, axes and legend.
lxw_chart* HoleChart(Book& book, uint8_t type, const char* title, const char* axis) {
    lxw_chart* chart = Xlsx().workbook_add_chart(book.Workbook(), type);
    if (chart == nullptr) {
        book.Note(LXW_ERROR_MEMORY_MALLOC_FAILED);
        return nullptr;
    }
    Xlsx().chart_title_set_name(chart, title);
    lxw_chart_font font{};
    font.size = 12;
    font.bold = LXW_TRUE;
    Xlsx().chart_title_set_name_font(chart, &font);
    Xlsx().chart_axis_set_name(chart->x_axis, Translated("Hole"));
    Xlsx().chart_axis_set_name(chart->y_axis, axis);
    return chart;
}

// A series of the chart, its values in the column of the sheet of that name, by hole.
lxw_chart_series* HoleSeries(Book& book, lxw_chart* chart, const std::string& sheet,
                             const std::vector<HoleColumn>& columns, std::string_view values,
                             const char* name) {
    lxw_chart_series* series = Xlsx().chart_add_series(chart, nullptr, nullptr);
    if (series == nullptr) {
        book.Note(LXW_ERROR_MEMORY_MALLOC_FAILED);
        return nullptr;
    }
    const lxw_col_t hole = ColumnNamed(columns, "hole");
    const lxw_col_t value = ColumnNamed(columns, values);
    Xlsx().chart_series_set_categories(series, sheet.c_str(), FirstHoleRow, hole, LastHoleRow,
                                       hole);
    Xlsx().chart_series_set_values(series, sheet.c_str(), FirstHoleRow, value, LastHoleRow, value);
    Xlsx().chart_series_set_name(series, name);
    return series;
}

// Each hole's difficulty as a column, its standard error's cells as error bars: the k-th of
// the columns the bars are set from after the workbook is written.
void DifficultyChart(Book& book, lxw_worksheet* sheet, lxw_row_t row,
                     const std::vector<HoleColumn>& columns, std::vector<std::string>& bars) {
    lxw_chart* chart = HoleChart(book, LXW_CHART_COLUMN,
                                 Translated("Difficulty of each hole, with its standard error"),
                                 Translated("Strokes over par"));
    lxw_chart_series* series = chart ? HoleSeries(book, chart, book.LastName(), columns,
                                                  "difficulty", Translated("Difficulty"))
                                     : nullptr;
    if (series == nullptr) {
        return;
    }
    bars.push_back(ColumnLetters(ColumnNamed(columns, "standardError")));
    Xlsx().chart_series_set_error_bars(series->y_error_bars, LXW_CHART_ERROR_BAR_TYPE_FIXED,
                                       static_cast<double>(bars.size()));
    Xlsx().chart_legend_set_position(chart,
                                     LXW_CHART_LEGEND_NONE); // the title names the one series
    book.Note(Xlsx().worksheet_insert_chart(sheet, row, 0, chart));
}

// Each hole's suggested index with the lowest and highest index of the resamples (the 5th
// and 95th percentiles) above and below it, as points: the holes are no series in time.
void RangeChart(Book& book, lxw_worksheet* sheet, lxw_row_t row,
                const std::vector<HoleColumn>& columns) {
    lxw_chart* chart =
        HoleChart(book, LXW_CHART_LINE,
                  Translated("Suggested index, and the resamples' 5th to 95th percentile"),
                  Translated("Stroke index"));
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
        {"indexLow", Translated("5th percentile"), LXW_CHART_MARKER_CIRCLE, 5},
        {"suggestedIndex", Translated("Suggested index"), LXW_CHART_MARKER_DIAMOND, 9},
        {"indexHigh", Translated("95th percentile"), LXW_CHART_MARKER_CIRCLE, 5},
    };
    lxw_chart_line none{};
    none.none = LXW_TRUE;
    for (const auto& point : points) {
        lxw_chart_series* series =
            HoleSeries(book, chart, book.LastName(), columns, point.column, point.name);
        if (series == nullptr) {
            return;
        }
        Xlsx().chart_series_set_line(series, &none);
        Xlsx().chart_series_set_marker_type(series, point.marker);
        Xlsx().chart_series_set_marker_size(series, point.size);
    }
    Xlsx().chart_axis_set_min(chart->y_axis, 0);
    Xlsx().chart_axis_set_max(chart->y_axis, HoleCount);
    Xlsx().chart_legend_set_position(chart, LXW_CHART_LEGEND_BOTTOM);
    lxw_chart_options taller{};
    taller.x_scale = 1;
    taller.y_scale = 1.25; // room for the legend below the points
    book.Note(Xlsx().worksheet_insert_chart_opt(sheet, row, 0, chart, &taller));
}

} // namespace

lxw_row_t WriteCharts(Book& book, lxw_worksheet* sheet, lxw_row_t row,
                      const std::vector<HoleColumn>& columns, const CourseReport& report,
                      std::vector<std::string>& bars) {
    // In rows of the default height: a chart of the library's default size takes 15 rows, and
    // the taller range chart 18.
    constexpr lxw_row_t ChartRows = 16; // the first chart's height in rows, and a gap
    DifficultyChart(book, sheet, row, columns, bars);
    if (report.stability && report.stability->withSuggestion > 0) {
        RangeChart(book, sheet, row + ChartRows, columns);
        return row + ChartRows + 18;
    }
    return row + 15;
}

} // namespace holecraft::report
