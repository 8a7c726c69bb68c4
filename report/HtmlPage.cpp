/*
 * Writes ratings and analyses as one HTML page with its style sheet inside it. For courses, the
 * first Add opens the page, each Add appends the sheet and, where there is one, its analysis, and
 * Finish closes the page. AddPooled instead writes a whole page of analyses in one call. Each
 * section is built in a Markup of its own and goes to the stream when complete, so little is held
 * in memory between courses. The flag that the page has been opened is the only state kept from
 * one call to the next.
 */
#include "report/HtmlPage.h"

#include "report/AnalysisReport.h"
#include "report/BasisWords.h"
#include "report/Markup.h"
#include "report/PageCharts.h"
#include "report/PoolReport.h"
#include "report/SheetRows.h"
#include "report/VerdictWords.h"
#include "text/Translation.h"
#include "text/Worded.h"

namespace holecraft {

namespace {

using report::Markup;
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
p.answer { font-weight: bold; }
@page { size: A4 portrait; margin: 8mm; }
@media print {
  body { font-size: 7pt; line-height: 1.1; max-width: none; padding: 0; }
  h1 { font-size: 11pt; }
  h2 { font-size: 9pt; margin-top: 2mm; }
  h3 { font-size: 7.5pt; margin: 1.5mm 0 0.5mm; }
  table { font-size: 6.5pt; }
  figure { break-inside: avoid; margin: 1mm 0; }
  svg.chart { max-height: 50mm; }
  .side { break-inside: avoid; }
}
)";

// Leaves body and html open for the sections that follow; End must close them, once, after the
// last section. The title serves both the browser's title and the heading on the page.
void Begin(std::ostream& out, const std::string& title) {
    Markup page;
    page.Doctype()
        .Line()
        // Translators: the language code of the page, as HTML names it.
        .Open("html", {{"lang", TranslatedIn("page language", "en")}})
        .Line()
        .Open("head")
        .Line()
        .Open("meta", {{"charset", "utf-8"}})
        .Line()
        .Element("title", title)
        .Line()
        .Style(Style)
        .Line()
        .Close("head")
        .Line()
        .Open("body")
        .Line()
        .Element("h1", title)
        .Line();
    out << page.Written();
}

void End(std::ostream& out) {
    out << Markup().Close("body").Line().Close("html").Line().Written();
}

// The title, intro and explanation are each left out when empty, so no blank heading or paragraph
// appears. With lastIsNote set, the last column is aligned left as prose while the figures stay
// aligned right.
void WriteTable(Markup& out, const ReportTable& table) {
    if (!table.title.empty()) {
        out.Element("h3", table.title).Line();
    }
    if (!table.intro.empty()) {
        out.Element("p", table.intro).Line();
    }
    out.Open("table", {{"class", "figures"}}).Line().Open("thead").Open("tr");
    for (std::size_t c = 0; c < table.headings.size(); ++c) {
        const bool note = table.lastIsNote && c + 1 == table.headings.size();
        if (note) {
            out.Element("th", table.headings[c], {{"class", "note"}});
        } else {
            out.Element("th", table.headings[c]);
        }
    }
    out.Close("tr").Close("thead").Line().Open("tbody").Line();
    for (const auto& row : table.rows) {
        out.Open("tr");
        for (std::size_t c = 0; c < row.size(); ++c) {
            // Measured by the row's own length, not the headings': in a row of 5 cells the one at
            // c = 4 is the note.
            const bool note = table.lastIsNote && c + 1 == row.size();
            if (note) {
                out.Element("td", row[c], {{"class", "note"}});
            } else {
                out.Element("td", row[c]);
            }
        }
        out.Close("tr").Line();
    }
    out.Close("tbody").Line().Close("table").Line();
    if (!table.explanation.empty()) {
        out.Element("p", table.explanation, {{"class", "explain"}}).Line();
    }
}

// An empty list leaves out its heading too, so callers can pass whatever lines they have without
// testing them first.
void WriteList(Markup& out, const std::string& title, const std::vector<std::string>& items) {
    if (items.empty()) {
        return;
    }
    out.Element("h3", title).Line().Open("ul").Line();
    for (const std::string& item : items) {
        out.Element("li", item).Line();
    }
    out.Close("ul").Line();
}

// A chart that could not be drawn is an empty optional, and its caption goes with it, since the
// words would describe nothing.
void WriteFigure(Markup& out, const std::optional<Markup>& svg, const std::string& caption) {
    if (svg) {
        out.Open("figure").Line().Add(*svg).Line().Element("figcaption", caption).Line();
        out.Close("figure").Line();
    }
}

// A row of the card: its label, then a box a hole.
void WriteCardRow(Markup& out, const std::string& label, const std::array<int, HoleCount>& card) {
    out.Open("tr").Element("th", label);
    for (const int index : card) {
        out.Element("td", std::to_string(index));
    }
    out.Close("tr").Line();
}

// A box of the card with an index marked: hatched where open, framed where changed.
void WriteMarkedBox(Markup& out, int index, bool marked, const char* kind, const char* mark) {
    // The kind is the CSS class that hatches or frames the box, and the mark is the sign beside
    // the index. Both are given so that the meaning survives where backgrounds are not printed.
    if (!marked) {
        out.Element("td", std::to_string(index));
        return;
    }
    out.Open("td", {{"class", kind}})
        .Text(std::to_string(index))
        .Element("span", mark, {{"class", "mark"}})
        .Close("td");
}

// The card as a row of 18 boxes: the suggestion (open indexes hatched and marked), its
// nine-hole form, the card by need, and the card in use with each change marked.
void WriteCard(Markup& out, const CourseReport& report) {
    // The other rows are shown beside the suggestion, and the card in use is compared with it, so
    // without one there is no card at all.
    const auto& suggestion = report.analysis.suggestion;
    if (!suggestion) {
        return;
    }
    out.Element("h3", Worded("The card")).Line().Open("table", {{"class", "card"}}).Line();
    out.Open("tr").Element("th", Worded("Hole"));
    for (int hole = 1; hole <= HoleCount; ++hole) {
        out.Element("th", std::to_string(hole));
    }
    // Translators: the rows of the card, each a card the report gives.
    out.Close("tr").Line().Open("tr").Element("th", Worded("Suggested"));
    // Holes are numbered from 1, as IndexOpen takes them, while the array counts from 0: hole 1
    // reads index[0] and hole 18 reads index[17].
    for (int hole = 1; hole <= HoleCount; ++hole) {
        WriteMarkedBox(out, suggestion->index[static_cast<std::size_t>(hole - 1)],
                       report::IndexOpen(report, hole), "open", "?");
    }
    out.Close("tr").Line();
    WriteCardRow(out, Worded("Nine-hole"), *report::SuggestedNineHoleCard(report.analysis));
    if (const auto strokePlay = report::StrokePlayCard(report.analysis)) {
        WriteCardRow(out, Worded("Stroke play"), *strokePlay);
    }
    if (report.groups && report.groups->hasCard) {
        // A hole without an index by need shows as 0, which keeps the row at one box a hole and in
        // line with the headings.
        std::array<int, HoleCount> need{};
        for (std::size_t h = 0; h < HoleCount; ++h) {
            need[h] = report.groups->holes[h].index.value_or(0);
        }
        // Whether the need is settled is asked of the card as a whole, not hole by hole, so an
        // unsettled card has every box marked open.
        if (report.groups->NeedSettled()) {
            WriteCardRow(out, Worded("By need"), need);
        } else {
            out.Open("tr").Element("th", Worded("By need"));
            for (const int index : need) {
                WriteMarkedBox(out, index, true, "open", "?");
            }
            out.Close("tr").Line();
        }
    }
    if (report.current) {
        out.Open("tr").Element("th", Worded("In use"));
        // The box shows the index in use, not the suggested one: where the card has 7 and the
        // suggestion 5, it reads 7, framed and with a "*".
        for (std::size_t h = 0; h < HoleCount; ++h) {
            WriteMarkedBox(out, (*report.current)[h], (*report.current)[h] != suggestion->index[h],
                           "changed", "*");
        }
        out.Close("tr").Line();
    }
    out.Close("table").Line();
    // The second sentence explains the "*", so it appears only when the row of the card in use
    // does.
    out.Element("p",
                Worded("A ? and hatching mark an index the rounds do not settle.") +
                    (report.current ? " " + Worded("A * and a frame mark an index of the card in "
                                                   "use that the suggestion would change.")
                                    : std::string()),
                {{"class", "explain"}})
        .Line();
}

void WriteAnalysisSection(std::ostream& stream, const CourseReport& report) {
    // Without a basis, or with a group that has no words, the name is empty and the heading is
    // plain "Analysis".
    const std::string group = report.basis ? report::GroupWords(report.basis->group) : "";
    Markup out;
    out.Open("section", {{"class", "analysis"}})
        .Line()
        .Element("h2", group.empty() ? Worded("Analysis") : Worded("Analysis: %1", {group}))
        .Line();
    // The answer on the card in use comes first, ahead of the evidence for it, and is left out
    // when there is none to give.
    if (const auto answer = report::CardInUseAnswer(report)) {
        out.Element("p", *answer, {{"class", "answer"}}).Line();
    }
    out.Element("p", BasisNote(report), {{"class", "basis"}}).Line();
    WriteCard(out, report);
    WriteFigure(out, report::DifficultyChart(report),
                Worded("Difficulty of each hole (strokes over par) with one standard error either "
                       "side, labelled with its suggested index. Where two bars overlap, the "
                       "rounds cannot tell which hole plays harder."));
    WriteFigure(out, report::StabilityChart(report),
                Worded("The indexes the resamples give each hole, 5th to 95th percentile, and the "
                       "share that keep its suggested index."));
    WriteFigure(out, report::GroupsChart(report),
                Worded("Mean strokes of the low and the high handicap group on each hole."));
    WriteTable(out, HoleTable(report));
    // The two tables share the width as equal columns. Where there is no group table, its div is
    // left out as well, so the mix table takes the full width instead of sitting beside a gap.
    out.Open("div", {{"class", "side"}}).Line();
    if (const auto groups = report::GroupTable(report)) {
        out.Open("div").Line();
        WriteTable(out, *groups);
        out.Close("div").Line();
    }
    out.Open("div").Line();
    WriteTable(out, MixTable(report.analysis));
    out.Close("div").Line().Close("div").Line();
    // Each of these lists vanishes with its heading when it has no lines, so a report without a
    // card in use or open decisions simply ends sooner.
    WriteList(out, Worded("The card in use"), report::CardInUseLines(report));
    WriteList(out, Worded("Decisions the rounds cannot settle"), UnsettledLines(report));
    WriteList(out, Worded("Notes"), AnalysisNotes(report));
    out.Close("section").Line();
    stream << out.Written();
}

// The heading is the course's name, read from the sheet itself and not from the file's name.
void WriteSheet(std::ostream& stream, const RatedCourse& course) {
    const auto rows = SheetRows(course.sheet);
    Markup out;
    out.Open("section", {{"class", "sheet"}})
        .Line()
        .Element("h2", course.sheet.Get(Group::CName, 0))
        .Line()
        .Open("table", {{"class", "figures"}})
        .Line();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        out.Open("tr");
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            // The first row and the first column hold labels, so they become heading cells; the
            // corner cell, in both, is one as well.
            out.Element(r == 0 || c == 0 ? "th" : "td", rows[r][c]);
        }
        out.Close("tr").Line();
    }
    out.Close("table").Line().Close("section").Line();
    stream << out.Written();
}

class HtmlOutput : public CourseOutput {
public:
    // Only a reference is kept, so the stream must outlive this object.
    explicit HtmlOutput(std::ostream& out) : out_(out) {}

    void Add(const RatedCourse& course) override {
        Start();
        WriteSheet(out_, course);
        if (course.report) {
            WriteAnalysisSection(out_, *course.report);
        }
    }

    // With no course added, the page has not been opened yet, so it is opened here and says so in
    // words; the output is a complete page even then.
    void Finish() override {
        if (!started_) {
            Start();
            out_ << Markup().Element("p", Worded("No course was rated.")).Line().Written();
        }
        End(out_);
    }

    // A page of the analyses alone, one section a course, tee and gender.
    void AddPooled(const std::vector<CourseReport>& reports) override {
        // Opens and closes the page itself under another title and leaves started_ alone. A Finish
        // after it would therefore write a second page into the same stream.
        Begin(out_, Worded("Holecraft: the stroke index from the rounds played"));
        for (const CourseReport& report : reports) {
            WriteAnalysisSection(out_, report);
        }
        End(out_);
    }

private:
    // Does its work once, however often it is called, so that several courses share one head and
    // one title.
    void Start() {
        if (!started_) {
            Begin(out_, Worded("Holecraft: rating of the holes"));
            started_ = true;
        }
    }

    std::ostream& out_;
    bool started_ = false;
};

} // namespace

// A temporary writer is enough, since AddPooled writes the page from its first tag to its last. An
// empty list of reports still gives a page, with the title alone.
void WriteAnalysisPage(std::ostream& out, const std::vector<CourseReport>& reports) {
    HtmlOutput(out).AddPooled(reports);
}

// The caller owns the writer but not the stream behind it, and must call Finish after the last
// course, or body and html stay open.
std::unique_ptr<CourseOutput> MakeHtmlOutput(std::ostream& out) {
    return std::make_unique<HtmlOutput>(out);
}

} // namespace holecraft
