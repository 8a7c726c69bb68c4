/*
 * Draws three SVG charts from a course report, each as markup that the page can add. A chart
 * function first returns nothing if the report lacks its values, then makes a Chart, which writes
 * the frame and the hole numbers at once. Axis must come next, since it sets the scale by which Y,
 * Bar and Dot place values. Marks follow hole by hole, later ones painted over earlier ones, and
 * Done closes the svg element and hands the markup over.
 */
#include "report/PageCharts.h"

#include "report/ReportText.h"
#include "text/NumberText.h"
#include "text/Worded.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace holecraft::report {

namespace {

// The plot area inside a chart 720 wide: room on the left for the axis and its label, below
// for the hole numbers.
constexpr double Width = 720;
constexpr double Left = 64;
constexpr double Right = 712;
constexpr double Top = 28; // below the legend
// With 18 holes a slot is (712 - 64) / 18 = 36 units wide, so bars 14 wide stand 22 apart.
constexpr double Slot = (Right - Left) / HoleCount;

std::string Number(double value) {
    return FixedText(value, 1);
}

// Holes count from 1, and the half puts a mark in the middle of its slot: hole 1 at 64 + 0.5 * 36
// = 82, hole 18 at 694.
double HoleX(int hole) {
    return Left + (hole - 0.5) * Slot;
}

// A step for the axis's ticks that gives four to eight of them.
double TickStep(double span) {
    for (const double step : {0.05, 0.1, 0.2, 0.25, 0.5, 1.0, 2.0, 5.0, 10.0, 20.0, 50.0}) {
        // The first step that fits wins, so the list must stay in rising order: a span of 1.0
        // needs 20 steps of 0.05 and 10 of 0.1, so 0.2 is taken.
        if (span / step <= 8) {
            return step;
        }
    }
    // Spans over 400 fit no step in the list and take a power of ten: 500 / 8 = 62.5, whose
    // logarithm rounds up to 2, gives 100.
    return std::pow(10, std::ceil(std::log10(span / 8)));
}

struct AxisRange {
    double low;
    double high;
    double step;
};

// The values' range widened to whole ticks, with room above for the labels and the legend.
AxisRange RangeOf(double low, double high, double leastSpan) {
    // The least span keeps the range from shrinking to nothing when all values are equal, which
    // would make Y divide by zero. For 4.0 to 5.0 the span is 1 and the step 0.2, so the low end,
    // 3.95, goes down to 3.8 and the high end, 5.15, up to 5.2.
    const double span = std::max(high - low, leastSpan);
    const double step = TickStep(span);
    return {std::floor((low - span * 0.05) / step) * step,
            std::ceil((high + span * 0.15) / step) * step, step};
}

// A chart's frame: the svg element with its title and description, the patterns that tell
// open holes from settled ones, and the hole numbers along the bottom.
class Chart {
public:
    // `top` leaves room below the legend for the labels over the highest bars.
    Chart(std::string id, double height, std::string_view title, std::string_view desc,
          double top = Top)
        : id_(std::move(id)), top_(top), bottom_(height - 40) {
        // The svg element stays open from here until Done. The hatching pattern's id is made from
        // id_, and Bar refers to it by the same name, so the two must change together.
        svg_.Open("svg", {{"xmlns", "http://www.w3.org/2000/svg"},
                          {"class", "chart"},
                          {"id", id_},
                          {"viewBox", "0 0 " + Number(Width) + " " + Number(height)},
                          {"role", "img"}})
            .Element("title", title)
            .Element("desc", desc)
            .Open("defs")
            .Open("pattern", {{"id", id_ + "-open"},
                              {"width", "6"},
                              {"height", "6"},
                              {"patternUnits", "userSpaceOnUse"},
                              {"patternTransform", "rotate(45)"}})
            .Empty("rect", {{"width", "6"}, {"height", "6"}, {"fill", "#fbe3d6"}})
            .Empty("line", {{"x1", "0"},
                            {"y1", "0"},
                            {"x2", "0"},
                            {"y2", "6"},
                            {"stroke", "#b5451b"},
                            {"stroke-width", "2.5"}})
            .Close("pattern")
            .Close("defs");
        // The hole numbers and the bottom line depend on bottom_ alone, so they can be drawn
        // before Axis sets a scale. The 40 units below bottom_ hold the numbers at 16 and the word
        // at 34.
        for (int hole = 1; hole <= HoleCount; ++hole) {
            svg_.Element("text", std::to_string(hole),
                         {{"class", "hole"},
                          {"x", Number(HoleX(hole))},
                          {"y", Number(bottom_ + 16)},
                          {"text-anchor", "middle"}});
        }
        svg_.Element("text", Worded("Hole"),
                     {{"class", "axis-label"},
                      {"x", Number((Left + Right) / 2)},
                      {"y", Number(bottom_ + 34)},
                      {"text-anchor", "middle"}});
        svg_.Empty("line", {{"class", "axis"},
                            {"x1", Number(Left)},
                            {"y1", Number(bottom_)},
                            {"x2", Number(Right)},
                            {"y2", Number(bottom_)}});
    }

    double Bottom() const { return bottom_; }

    // A vertical axis from `low` at the bottom to `high` at the top (or the other way round,
    // with `downwards`), its ticks and its label.
    void Axis(double low, double high, double step, std::string_view label, bool downwards,
              bool wholeTicks = false) {
        // Y reads these three, so they are set before the first tick is placed.
        low_ = low;
        high_ = high;
        downwards_ = downwards;
        // The 1e-9 keeps the ticks at both ends despite rounding: low / step may come out a hair
        // above a whole number, and tick gathers error with each addition. From 0.5 to 18.5 with
        // step 1, the ticks run from 1 to 18.
        for (double tick = std::ceil(low / step - 1e-9) * step; tick <= high + 1e-9; tick += step) {
            const double y = Y(tick);
            svg_.Empty("line", {{"class", "grid"},
                                {"x1", Number(Left)},
                                {"y1", Number(y)},
                                {"x2", Number(Right)},
                                {"y2", Number(y)}});
            svg_.Element("text", DecimalText(tick, wholeTicks ? 0 : 2),
                         {{"class", "tick"},
                          {"x", Number(Left - 6)},
                          {"y", Number(y + 4)},
                          {"text-anchor", "end"}});
        }
        svg_.Element(
            "text", label,
            {{"class", "axis-label"},
             {"transform", "translate(14 " + Number((top_ + bottom_) / 2) + ") rotate(-90)"},
             {"text-anchor", "middle"}});
        svg_.Empty("line", {{"class", "axis"},
                            {"x1", Number(Left)},
                            {"y1", Number(top_)},
                            {"x2", Number(Left)},
                            {"y2", Number(bottom_)}});
    }

    // In SVG y grows downwards, so a larger value gets a smaller y unless downwards_ is set. With
    // top_ 28 and bottom_ 260 the middle of the range lands at 144 either way. The two ends of the
    // range must differ.
    double Y(double value) const {
        const double share = (value - low_) / (high_ - low_);
        return downwards_ ? top_ + share * (bottom_ - top_) : bottom_ - share * (bottom_ - top_);
    }

    // A bar from one value to another over a hole, solid where the hole is settled and
    // hatched where it is open.
    void Bar(int hole, double from, double to, bool open) {
        // A rect takes its upper edge and a height, whichever way the axis runs, hence the smaller
        // y and the absolute difference. The least height of 2 keeps a bar visible where both
        // values are equal, as for a hole without a standard error.
        const double top = std::min(Y(from), Y(to));
        const double height = std::max(std::fabs(Y(from) - Y(to)), 2.0);
        svg_.Empty("rect", {{"class", open ? "bar open" : "bar settled"},
                            {"data-hole", std::to_string(hole)},
                            {"x", Number(HoleX(hole) - 7)},
                            {"y", Number(top)},
                            {"width", "14"},
                            {"height", Number(height)},
                            {"fill", open ? "url(#" + id_ + "-open)" : std::string("#1f4e8c")},
                            {"stroke", open ? "#b5451b" : "#1f4e8c"}});
    }

    // A hole's value as a black dot.
    void Dot(int hole, double value) {
        svg_.Empty("circle", {{"class", "value"},
                              {"cx", Number(HoleX(hole))},
                              {"cy", Number(Y(value))},
                              {"r", "3"},
                              {"fill", "#000"}});
    }

    // Unlike Bar and Dot this takes a y coordinate, not a value: callers get it from Y and move it
    // up a few units to clear the bar.
    void Label(int hole, double y, std::string_view text) {
        svg_.Element("text", text,
                     {{"class", "label"},
                      {"data-hole", std::to_string(hole)},
                      {"x", Number(HoleX(hole))},
                      {"y", Number(y)},
                      {"text-anchor", "middle"}});
    }

    // Gives access to the open svg element for marks that Chart has no method for, such as the
    // legends and the symbols of the groups.
    Markup& Svg() { return svg_; }

    // The markup is moved out, so this is the last call on a Chart.
    Markup Done() {
        svg_.Close("svg");
        return std::move(svg_);
    }

private:
    std::string id_;
    double top_;
    double bottom_;
    double low_ = 0;
    double high_ = 1;
    bool downwards_ = false;
    Markup svg_;
};

// A square for settled holes and a hatched one for open holes, each with its words.
void Legend(Markup& svg, std::string_view settled, std::string_view open) {
    // The squares repeat the colours of Bar, with one slanted line for its hatching, so a change
    // of colour there is needed here too. They lie between y 6 and 18, above the plot area.
    svg.Open("g", {{"class", "legend"}})
        .Empty("rect", {{"x", Number(Left + 4)},
                        {"y", "6"},
                        {"width", "12"},
                        {"height", "12"},
                        {"fill", "#1f4e8c"}})
        .Element("text", settled, {{"x", Number(Left + 22)}, {"y", "16"}})
        .Empty("rect", {{"x", Number(Left + 330)},
                        {"y", "6"},
                        {"width", "12"},
                        {"height", "12"},
                        {"fill", "#fbe3d6"},
                        {"stroke", "#b5451b"}})
        .Empty("line", {{"x1", Number(Left + 330)},
                        {"y1", "18"},
                        {"x2", Number(Left + 342)},
                        {"y2", "6"},
                        {"stroke", "#b5451b"},
                        {"stroke-width", "2"}})
        .Element("text", open, {{"x", Number(Left + 348)}, {"y", "16"}})
        .Close("g");
}

} // namespace

bool IndexOpen(const CourseReport& report, int hole) {
    // Without a suggestion there is no index to call settled, so each hole counts as open.
    if (!report.analysis.suggestion) {
        return true;
    }
    // An unsettled step opens two holes: the one it took and the runner-up.
    for (const AllocationStep& step : report.analysis.suggestion->steps) {
        if (!step.settled && (step.hole == hole || step.runnerUp == hole)) {
            return true;
        }
    }
    // If no resample gave a suggestion, the steps alone decide. StabilityChart and PoolNotes
    // compare the same whole percents, so a hole cannot pass in one place and fail in another by a
    // fraction of a percent.
    if (report.stability && report.stability->withSuggestion > 0) {
        const double holds = report.stability->holes[static_cast<std::size_t>(hole - 1)].holds;
        return WholePercent(holds) < WholePercent(StableShare);
    }
    return false;
}

std::optional<Markup> DifficultyChart(const CourseReport& report) {
    const auto& holes = report.analysis.holes;
    // The range starts inverted, so the first usable hole sets both ends. If there is none, low
    // stays above high and the chart is left out.
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (const HoleFigures& hole : holes) {
        if (hole.difficulty && std::isfinite(*hole.difficulty)) {
            // The range takes in the ends of the bars and not just the dots, so that the bars stay
            // inside the plot area. A missing standard error counts as 0.
            const double error = hole.standardError.value_or(0);
            low = std::min(low, *hole.difficulty - error);
            high = std::max(high, *hole.difficulty + error);
        }
    }
    if (!(low <= high)) {
        return std::nullopt;
    }
    const AxisRange range = RangeOf(low, high, 0.1);
    Chart chart("difficulty", 300,
                Worded("Difficulty of each hole, with one standard error either side"),
                Worded("For each hole in course order, its difficulty in strokes over par as a "
                       "dot, a bar one standard error either side of it, and its suggested index "
                       "above. Bars that overlap are decisions the rounds cannot settle; hatched "
                       "bars mark holes whose index is open."));
    chart.Axis(range.low, range.high, range.step, Worded("Difficulty (strokes over par)"), false);
    Legend(chart.Svg(), Worded("settled index"),
           Worded("open: a decision on this hole is not settled"));
    const auto& suggestion = report.analysis.suggestion;
    for (const HoleFigures& hole : holes) {
        // The same test as in the loop above: a hole that had no part in the range has no place on
        // the axis.
        if (!hole.difficulty || !std::isfinite(*hole.difficulty)) {
            continue;
        }
        const double value = *hole.difficulty;
        const double error = hole.standardError.value_or(0);
        chart.Bar(hole.hole, value - error, value + error, IndexOpen(report, hole.hole));
        chart.Dot(hole.hole, value);
        if (suggestion) {
            chart.Label(hole.hole, chart.Y(value + error) - 5,
                        std::to_string(suggestion->index[static_cast<std::size_t>(hole.hole - 1)]));
        }
    }
    return chart.Done();
}

std::optional<Markup> StabilityChart(const CourseReport& report) {
    // The dots need the suggestion, and the bars need percentiles, which exist if at least one
    // resample gave an index.
    if (!report.stability || report.stability->withSuggestion == 0 || !report.analysis.suggestion) {
        return std::nullopt;
    }
    // The extra 14 units at the top keep the labels clear of the legend: a bar from index 1 starts
    // at about y 43, so its label stands at 39, where it would otherwise stand at 25.
    Chart chart("stability", 300, Worded("How each index holds over the resamples"),
                Worded("For each hole in course order, the range of the indexes the resamples "
                       "give it (5th to 95th percentile) as a bar, its suggested index as a dot, "
                       "and above the bar the share of resamples that keep it. Index 1 is at the "
                       "top. Hatched bars hold in fewer than 60% of the resamples."),
                Top + 14);
    // The axis runs half an index past 1 and 18, so that bars widened by 0.4 still fit: they reach
    // from 0.6 to 18.4 at most.
    chart.Axis(0.5, 18.5, 1, Worded("Index given by the resamples"), true, true);
    Legend(chart.Svg(), Worded("holds in 60% or more"), Worded("holds in fewer than 60%"));
    for (int hole = 1; hole <= HoleCount; ++hole) {
        const HoleStability& figures = report.stability->holes[static_cast<std::size_t>(hole - 1)];
        // This test looks at the resamples alone, so a hole can be solid here and hatched in the
        // difficulty chart, where an unsettled step opens it too. The legend and the description
        // name 60%, so their words must follow StableShare.
        const bool open = WholePercent(figures.holds) < WholePercent(StableShare);
        // The 0.4 gives a range of one index a bar to see: 7 to 7 is drawn from 6.6 to 7.4, and 3
        // to 5 from 2.6 to 5.4.
        chart.Bar(hole, figures.low - 0.4, figures.high + 0.4, open);
        const int index = report.analysis.suggestion->index[static_cast<std::size_t>(hole - 1)];
        chart.Dot(hole, index);
        // Index 1 is at the top, so the low percentile is the upper end of the bar and the label
        // goes by it.
        chart.Label(hole, chart.Y(figures.low - 0.4) - 4, Percent(figures.holds));
    }
    return chart.Done();
}

std::optional<Markup> GroupsChart(const CourseReport& report) {
    if (!report.groups) {
        return std::nullopt;
    }
    const auto& holes = report.groups->holes;
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (const GroupHole& hole : holes) {
        // A hole with one mean still widens the range, because its single symbol is drawn below.
        for (const auto& mean : {hole.lowMean, hole.highMean}) {
            if (mean) {
                low = std::min(low, *mean);
                high = std::max(high, *mean);
            }
        }
    }
    if (!(low <= high)) {
        return std::nullopt;
    }
    const AxisRange range = RangeOf(low, high, 0.5);
    Chart chart("groups", 260, Worded("Mean strokes of the low and the high handicap group"),
                Worded("For each hole in course order, the low group's mean strokes as an open "
                       "circle and the high group's as a filled square, joined by a line: the "
                       "longer the line, the more strokes the hole costs the higher handicaps."));
    chart.Axis(range.low, range.high, range.step, Worded("Mean strokes"), false);
    // This chart tells groups apart by shape, not settled from open holes, so it writes its own
    // legend in place of Legend.
    chart.Svg()
        .Open("g", {{"class", "legend"}})
        .Empty("circle", {{"cx", Number(Left + 10)},
                          {"cy", "12"},
                          {"r", "4"},
                          {"fill", "#fff"},
                          {"stroke", "#000"}})
        .Element("text", Worded("low group"), {{"x", Number(Left + 22)}, {"y", "16"}})
        .Empty("rect", {{"x", Number(Left + 150)},
                        {"y", "8"},
                        {"width", "8"},
                        {"height", "8"},
                        {"fill", "#1f4e8c"}})
        .Element("text", Worded("high group"), {{"x", Number(Left + 164)}, {"y", "16"}})
        .Close("g");
    for (int hole = 1; hole <= HoleCount; ++hole) {
        const GroupHole& figures = holes[static_cast<std::size_t>(hole - 1)];
        const double x = HoleX(hole);
        // The line goes in first, so that the symbols cover its ends; drawn later, it would cross
        // the white inside of the circle.
        if (figures.lowMean && figures.highMean) {
            chart.Svg().Empty("line", {{"class", "gap"},
                                       {"x1", Number(x)},
                                       {"y1", Number(chart.Y(*figures.lowMean))},
                                       {"x2", Number(x)},
                                       {"y2", Number(chart.Y(*figures.highMean))},
                                       {"stroke", "#555"}});
        }
        if (figures.lowMean) {
            chart.Svg().Empty("circle", {{"class", "low"},
                                         {"cx", Number(x)},
                                         {"cy", Number(chart.Y(*figures.lowMean))},
                                         {"r", "4"},
                                         {"fill", "#fff"},
                                         {"stroke", "#000"}});
        }
        if (figures.highMean) {
            // A rect is placed by its corner, so half its side of 8 comes off both coordinates to
            // centre it on the value.
            chart.Svg().Empty("rect", {{"class", "high"},
                                       {"x", Number(x - 4)},
                                       {"y", Number(chart.Y(*figures.highMean) - 4)},
                                       {"width", "8"},
                                       {"height", "8"},
                                       {"fill", "#1f4e8c"}});
        }
    }
    return chart.Done();
}

} // namespace holecraft::report
