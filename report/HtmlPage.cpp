#include "report/HtmlPage.h"

#include "report/AnalysisReport.h"
#include "report/BasisWords.h"
#include "report/PageCharts.h"
#include "report/PoolReport.h"
#include "report/SheetRows.h"
#include "report/VerdictWords.h"
#include "text/HtmlText.h"

namespace holecraft {

namespace {

using report::ReportTable;

// Print in black and white reads the same: open indexes are hatched and marked with a "?",
// changed ones outlined and marked with a "*".
constexpr const char* Style = R"(
body { font-family: "DejaVu Sans", Arial, sans-serif; font-size: 10pt; color: #111;
       max-width: 190mm; margin: 0 auto; padding: 6mm; }
h1 { font-size: 15pt; margin: 0 0 2mm; }
h2 { font-size: 13pt; margin: 5mm 0 1mm; border-bottom: 1px solid #444; }
h3 { font-size: 10.5pt; margin: 3mm 0 1mm; }
p, ul { margin: 1mm 0; }
ul { padding-left: 5mm; }
table { border-collapse: collapse; margin: 1mm 0; }
th, td { border: 1px solid #999; padding: 0 3px; text-align: right; }
th { background: #eee; }
td.note, th.note { text-align: left; }
table.card { width: 100%; table-layout: fixed; }
table.card th, table.card td { text-align: center; padding: 0; }
table.card tr > th:first-child { width: 16mm; text-align: left; padding: 0 2px; }
td.open { background: repeating-linear-gradient(45deg, #fbe3d6 0 3px, #fff 3px 6px); }
td.changed { font-weight: bold; outline: 2px solid #000; outline-offset: -2px; }
.mark { font-size: 75%; vertical-align: super; }
figure { margin: 2mm 0; }
figcaption { font-size: 85%; }
svg.chart { width: 100%; height: auto; display: block; }
svg.chart text { font-size: 11px; font-family: "DejaVu Sans", Arial, sans-serif; }
svg.chart .grid { stroke: #ddd; }
svg.chart .axis { stroke: #000; }
svg.chart .label { font-size: 10px; }
.side { display: flex; gap: 4mm; align-items: flex-start; }
.side > div { flex: 1; }
.explain { font-size: 85%; }
@page { size: A4 portrait; margin: 9mm; }
@media print {
  body { font-size: 7pt; max-width: none; padding: 0; }
  h1 { font-size: 11pt; }
  h2 { font-size: 9pt; margin-top: 2mm; }
  h3 { font-size: 7.5pt; margin: 1.5mm 0 0.5mm; }
  table { font-size: 6.5pt; }
  figure { break-inside: avoid; margin: 1mm 0; }
  svg.chart { max-height: 50mm; }
  .side { break-inside: avoid; }
}
)";

std::string Escaped(const std::string& text) {
    return HtmlText(text);
}

void Begin(std::ostream& out, const std::string& title) {
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>"
        << Escaped(title) << "</title>\n<style>" << Style << "</style>\n</head>\n<body>\n<h1>"
        << Escaped(title) << "</h1>\n";
}

void End(std::ostream& out) {
    out << "</body>\n</html>\n";
}

void WriteTable(std::ostream& out, const ReportTable& table) {
    if (!table.title.empty()) {
        out << "<h3>" << Escaped(table.title) << "</h3>\n";
    }
    if (!table.intro.empty()) {
        out << "<p>" << Escaped(table.intro) << "</p>\n";
    }
    out << "<table class=\"figures\">\n<thead><tr>";
    for (std::size_t c = 0; c < table.headings.size(); ++c) {
        const bool note = table.lastIsNote && c + 1 == table.headings.size();
        out << (note ? "<th class=\"note\">" : "<th>") << Escaped(table.headings[c]) << "</th>";
    }
    out << "</tr></thead>\n<tbody>\n";
    for (const auto& row : table.rows) {
        out << "<tr>";
        for (std::size_t c = 0; c < row.size(); ++c) {
            const bool note = table.lastIsNote && c + 1 == row.size();
            out << (note ? "<td class=\"note\">" : "<td>") << Escaped(row[c]) << "</td>";
        }
        out << "</tr>\n";
    }
    out << "</tbody>\n</table>\n";
    if (!table.explanation.empty()) {
        out << "<p class=\"explain\">" << Escaped(table.explanation) << "</p>\n";
    }
}

void WriteList(std::ostream& out, const std::string& title, const std::vector<std::string>& items) {
    if (items.empty()) {
        return;
    }
    out << "<h3>" << Escaped(title) << "</h3>\n<ul>\n";
    for (const std::string& item : items) {
        out << "<li>" << Escaped(item) << "</li>\n";
    }
    out << "</ul>\n";
}

void WriteFigure(std::ostream& out, const std::optional<std::string>& svg,
                 const std::string& caption) {
    if (svg) {
        out << "<figure>\n"
            << *svg << "\n<figcaption>" << Escaped(caption) << "</figcaption>\n</figure>\n";
    }
}

// The card as a row of 18 boxes: the suggestion (open indexes hatched and marked), its
// nine-hole form, the card by need, and the card in use with each change marked.
void WriteCard(std::ostream& out, const CourseReport& report) {
    const auto& suggestion = report.analysis.suggestion;
    if (!suggestion) {
        return;
    }
    out << "<h3>The card</h3>\n<table class=\"card\">\n<tr><th>Hole</th>";
    for (int hole = 1; hole <= HoleCount; ++hole) {
        out << "<th>" << hole << "</th>";
    }
    out << "</tr>\n<tr><th>Suggested</th>";
    for (int hole = 1; hole <= HoleCount; ++hole) {
        const bool open = report::IndexOpen(report, hole);
        out << (open ? "<td class=\"open\">" : "<td>")
            << suggestion->index[static_cast<std::size_t>(hole - 1)]
            << (open ? "<span class=\"mark\">?</span>" : "") << "</td>";
    }
    out << "</tr>\n";
    const auto row = [&](const char* label, const std::array<int, HoleCount>& card) {
        out << "<tr><th>" << label << "</th>";
        for (const int index : card) {
            out << "<td>" << index << "</td>";
        }
        out << "</tr>\n";
    };
    row("Nine-hole", *report::SuggestedNineHoleCard(report.analysis));
    if (report.groups && report.groups->hasCard) {
        std::array<int, HoleCount> need{};
        for (std::size_t h = 0; h < HoleCount; ++h) {
            need[h] = report.groups->holes[h].index.value_or(0);
        }
        row("By need", need);
    }
    if (report.current) {
        out << "<tr><th>In use</th>";
        for (std::size_t h = 0; h < HoleCount; ++h) {
            const bool changed = (*report.current)[h] != suggestion->index[h];
            out << (changed ? "<td class=\"changed\">" : "<td>") << (*report.current)[h]
                << (changed ? "<span class=\"mark\">*</span>" : "") << "</td>";
        }
        out << "</tr>\n";
    }
    out << "</table>\n<p class=\"explain\">A ? and hatching mark an index the rounds do not "
           "settle."
        << (report.current ? " A * and a frame mark an index of the card in use that the "
                             "suggestion would change."
                           : "")
        << "</p>\n";
}

void WriteAnalysisSection(std::ostream& out, const CourseReport& report) {
    const std::string group = report.basis ? report::GroupWords(report.basis->group) : "";
    out << "<section class=\"analysis\">\n<h2>Analysis" << (group.empty() ? "" : ": " + group)
        << "</h2>\n<p class=\"basis\">" << Escaped(BasisNote(report)) << "</p>\n";
    WriteCard(out, report);
    WriteFigure(out, report::DifficultyChart(report),
                "Difficulty of each hole (strokes over par) with one standard error either side, "
                "labelled with its suggested index. Where two bars overlap, the rounds cannot "
                "tell which hole plays harder.");
    WriteFigure(out, report::StabilityChart(report),
                "The indexes the resamples give each hole, 5th to 95th percentile, and the share "
                "that keep its suggested index.");
    WriteFigure(out, report::GroupsChart(report),
                "Mean strokes of the low and the high handicap group on each hole.");
    WriteTable(out, HoleTable(report));
    out << "<div class=\"side\">\n";
    if (const auto groups = report::GroupTable(report)) {
        out << "<div>\n";
        WriteTable(out, *groups);
        out << "</div>\n";
    }
    out << "<div>\n";
    WriteTable(out, MixTable(report.analysis));
    out << "</div>\n</div>\n";
    WriteList(out, "The card in use", report::CardInUseLines(report));
    WriteList(out, "Decisions the rounds cannot settle", UnsettledLines(report));
    WriteList(out, "Notes", AnalysisNotes(report));
    out << "</section>\n";
}

void WriteSheet(std::ostream& out, const RatedCourse& course) {
    const auto rows = SheetRows(course.sheet);
    out << "<section class=\"sheet\">\n<h2>" << Escaped(course.sheet.Get(Group::CName, 0))
        << "</h2>\n<table class=\"figures\">\n";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        out << "<tr>";
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const char* cell = r == 0 || c == 0 ? "th" : "td";
            out << "<" << cell << ">" << Escaped(rows[r][c]) << "</" << cell << ">";
        }
        out << "</tr>\n";
    }
    out << "</table>\n</section>\n";
}

class HtmlOutput : public CourseOutput {
public:
    explicit HtmlOutput(std::ostream& out) : out_(out) {}

    void Add(const RatedCourse& course) override {
        Start();
        WriteSheet(out_, course);
        if (course.report) {
            WriteAnalysisSection(out_, *course.report);
        }
    }

    void Finish() override {
        if (!started_) {
            Start();
            out_ << "<p>No course was rated.</p>\n";
        }
        End(out_);
    }

    // A page of the analyses alone, one section a course, tee and gender.
    void AddPooled(const std::vector<CourseReport>& reports) override {
        Begin(out_, "Holecraft: the stroke index from the rounds played");
        for (const CourseReport& report : reports) {
            WriteAnalysisSection(out_, report);
        }
        End(out_);
    }

private:
    void Start() {
        if (!started_) {
            Begin(out_, "Holecraft: rating of the holes");
            started_ = true;
        }
    }

    std::ostream& out_;
    bool started_ = false;
};

} // namespace

void WriteAnalysisPage(std::ostream& out, const std::vector<CourseReport>& reports) {
    HtmlOutput(out).AddPooled(reports);
}

std::unique_ptr<CourseOutput> MakeHtmlOutput(std::ostream& out) {
    return std::make_unique<HtmlOutput>(out);
}

} // namespace holecraft
