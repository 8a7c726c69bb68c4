/*
 * Turns the analysis of a rated course into three outputs: a text report, rows of cells for a
 * spreadsheet and a JSON object. They share the helpers that look up a hole's suggested index,
 * current index, change, side and score shares, so their figures agree; they differ in how they
 * show a missing one, as a dash, an empty cell or null. The basis and the notes come from
 * BasisNote and AnalysisNotes in all three. Each output needs course.analysis to be set, while the
 * suggestion inside it and the current card may be absent.
 */
#include "AnalysisReport.h"

#include "SafeText.h"
#include "Windows1252.h"

#include <cmath>
#include <cstdio>
#include <functional>

namespace holecraft {

namespace {

using Row = std::vector<std::string>;
using Json = nlohmann::ordered_json;

// The width for the report's running text; the tables take the width their cells need.
constexpr std::size_t NoteWidth = 100;

// A value nearer to 0 than 0.005 is written as plain 0, so that -0.003 comes out as "0.00" and not
// "-0.00". The format must take exactly one double.
std::string Formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, std::fabs(value) < 0.005 ? 0.0 : value);
    return text;
}

std::string TwoDecimals(const std::optional<double>& value) {
    return value ? Formatted("%.2f", *value) : "-";
}

// A number for a spreadsheet, as exact as a reader needs; empty when unknown.
std::string CsvNumber(const std::optional<double>& value) {
    if (!value) {
        return "";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.10g", *value);
    return text;
}

// JSON has no way to write infinity or NaN, so these become null like a figure that is missing.
Json JsonNumber(const std::optional<double>& value) {
    return value && std::isfinite(*value) ? Json(*value) : Json(nullptr);
}

Json JsonNumber(const std::optional<int>& value) {
    return value ? Json(*value) : Json(nullptr);
}

std::optional<int> SuggestedIndex(const CourseAnalysis& analysis, int hole) {
    if (!analysis.suggestion) {
        return std::nullopt;
    }
    // Holes count from 1 and the array from 0: hole 1 reads place 0, hole 18 place 17.
    return analysis.suggestion->index[static_cast<std::size_t>(hole - 1)];
}

std::optional<int> CurrentIndex(const RatedCourse& course, int hole) {
    if (!course.current) {
        return std::nullopt;
    }
    return (*course.current)[static_cast<std::size_t>(hole - 1)];
}

// Suggested minus current: below 0 the hole is to take strokes earlier than today.
std::optional<int> Change(const RatedCourse& course, int hole) {
    const auto suggested = SuggestedIndex(*course.analysis, hole);
    const auto current = CurrentIndex(course, hole);
    // A change needs both cards. Suggested 3 against current 7 gives -4; with either missing there
    // is no change, which is not the same as a change of 0.
    if (!suggested || !current) {
        return std::nullopt;
    }
    return *suggested - *current;
}

std::string ChangeText(const std::optional<int>& change) {
    if (!change) {
        return "-";
    }
    // std::to_string writes the minus itself, so only a rise needs its sign added: 2 gives "+2",
    // -4 gives "-4" and 0 stays "0".
    return *change > 0 ? "+" + std::to_string(*change) : std::to_string(*change);
}

// The nine's side: which of the odd and even indexes its holes take.
std::optional<std::string> Side(const CourseAnalysis& analysis, int hole) {
    if (!analysis.suggestion) {
        return std::nullopt;
    }
    const bool front = hole <= 9;
    // The two flags being equal covers both nines. With the odd indexes on the front, hole 4
    // compares true with true and is odd, hole 12 compares false with true and is even; with them
    // on the back, both answers turn round.
    return front == analysis.suggestion->oddIndexesToFront ? "odd" : "even";
}

std::string Text(const std::optional<int>& value) {
    return value ? std::to_string(*value) : "-";
}

// %g drops zeros that say nothing, so a par of 4 is written "4" and one of 4.5 keeps its fraction.
std::string ParText(double par) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", par);
    return text;
}

// One group of scores: its heading in the table and the spreadsheet, its key in the JSON, and the
// member of ScoreMix that holds its count.
struct MixPart {
    const char* heading;
    const char* key;
    int ScoreMix::*count;
};

// WriteMix, AnalysisRows and AnalysisJson all loop over this list, so its order is the order of
// the groups in each output, and a group added here appears in all three.
constexpr MixPart MixParts[] = {
    {"Eagle or better", "eagleOrBetter", &ScoreMix::eagleOrBetter},
    {"Birdie", "birdie", &ScoreMix::birdie},
    {"Par", "par", &ScoreMix::par},
    {"Bogey", "bogey", &ScoreMix::bogey},
    {"Double bogey or worse", "doubleBogeyOrWorse", &ScoreMix::doubleBogeyOrWorse},
};

std::optional<double> Share(const HoleFigures& hole, int ScoreMix::*count) {
    // A hole nobody played has no shares, rather than shares of 0, and the division below never
    // meets a 0.
    if (hole.rounds == 0) {
        return std::nullopt;
    }
    // The cast comes before the division, which would otherwise drop the fraction: 3 of 12 rounds
    // give 0.25, not 0.
    return static_cast<double>(hole.mix.*count) / hole.rounds;
}

// Words broken into lines of at most `width` columns, the first behind `first`, the others
// behind as many blanks; a word longer than a line stands on its own.
std::string Wrapped(const std::string& text, const std::string& first, std::size_t width) {
    std::string out = first;
    const std::string indent(first.size(), ' ');
    std::size_t column = first.size();
    bool lineEmpty = true;
    std::size_t start = 0;
    while (start < text.size()) {
        // After the last blank find gives npos, which the minimum turns into the end of the text,
        // so the last word is taken like the others. `start` then lies one past the end and the
        // loop stops.
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string word = text.substr(start, end - start);
        start = end + 1;
        // Two blanks in a row give an empty word; skipping it leaves a single blank between words.
        if (word.empty()) {
            continue;
        }
        // The 1 is the blank before the word. At column 96 of 100 a word of 3 still fits, one of 4
        // starts a new line. Sizes are bytes, so a line with characters of several bytes may break
        // before it looks full.
        if (!lineEmpty && column + 1 + word.size() > width) {
            out += "\n" + indent;
            column = indent.size();
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        lineEmpty = false;
    }
    // The text ends its own line here, even when it is empty; a caller adds a line break only
    // where it wants a blank line.
    return out + "\n";
}

// Columns padded to their widest text, numbers to the right; the last column, a note, to
// the left and unpadded.
void WriteColumns(std::ostream& out, const Row& headings, const std::vector<Row>& rows,
                  bool lastIsNote) {
    // Every row must have as many cells as there are headings: the widths are found by reading
    // each row at each heading's place, and the lines are padded from those widths.
    std::vector<std::size_t> widths(headings.size());
    for (std::size_t c = 0; c < headings.size(); ++c) {
        widths[c] = headings[c].size();
        for (const Row& row : rows) {
            widths[c] = std::max(widths[c], row[c].size());
        }
    }
    const auto line = [&](const Row& row) {
        std::string text;
        for (std::size_t c = 0; c < row.size(); ++c) {
            const bool note = lastIsNote && c + 1 == row.size();
            // The blanks go in front of the cell, which sets numbers to the right. With a column
            // 10 wide, "0.25" gets 6 of them.
            const std::string pad(note ? 0 : widths[c] - row[c].size(), ' ');
            text += (c == 0 ? "" : "  ") + pad + row[c];
        }
        // An empty note would leave the two separating blanks at the end of the line. Were the
        // line all blanks, npos + 1 would wrap to 0 and the whole text would go.
        text.erase(text.find_last_not_of(' ') + 1);
        out << text << '\n';
    };
    line(headings);
    for (const Row& row : rows) {
        line(row);
    }
}

std::string NoteOf(const HoleFigures& hole) {
    // Having no rounds comes first, so such a hole gets this note whether or not fewRounds is set
    // too.
    if (hole.rounds == 0) {
        return "no counted round";
    }
    return hole.fewRounds ? "few rounds" : "";
}

void WriteHoles(std::ostream& out, const RatedCourse& course) {
    const CourseAnalysis& analysis = *course.analysis;
    Row headings = {"Hole", "Par", "Rounds", "Mean", "Difficulty", "SE", "Rank", "Side", "Index"};
    // The two columns for the current card are added here and again in each row under the same
    // condition. Both places must change together, with the note last, or cells would stand under
    // the wrong headings.
    if (course.current) {
        headings.insert(headings.end(), {"Current", "Change"});
    }
    headings.push_back("Note");
    std::vector<Row> rows;
    for (const HoleFigures& hole : analysis.holes) {
        Row row = {std::to_string(hole.hole),
                   ParText(hole.par),
                   std::to_string(hole.rounds),
                   TwoDecimals(hole.mean),
                   TwoDecimals(hole.difficulty),
                   TwoDecimals(hole.standardError),
                   Text(hole.difficultyRank),
                   Side(analysis, hole.hole).value_or("-"),
                   Text(SuggestedIndex(analysis, hole.hole))};
        if (course.current) {
            row.insert(row.end(), {Text(CurrentIndex(course, hole.hole)),
                                   ChangeText(Change(course, hole.hole))});
        }
        row.push_back(NoteOf(hole));
        rows.push_back(std::move(row));
    }
    WriteColumns(out, headings, rows, true);
    // The explanation follows the table, and its sentence on Change is there only when that column
    // is.
    out << '\n'
        << Wrapped("Difficulty is the mean minus par, exact (the sheet's Average cells are cut to "
                   "two decimals); SE is its standard error; - where the rounds cannot give a "
                   "figure. Rank orders the holes by difficulty, 1 the hardest: the sheet's own "
                   "Rank row runs the other way, its 1 being the hole played best against par. "
                   "Side is the nine's share of the indexes, odd or even." +
                       std::string(course.current ? " Change is the suggested index minus the "
                                                    "current one."
                                                  : ""),
                   "", NoteWidth);
}

void WriteMix(std::ostream& out, const CourseAnalysis& analysis) {
    Row headings = {"Hole"};
    for (const MixPart& part : MixParts) {
        headings.emplace_back(part.heading);
    }
    std::vector<Row> rows;
    for (const HoleFigures& hole : analysis.holes) {
        Row row = {std::to_string(hole.hole)};
        for (const MixPart& part : MixParts) {
            const auto share = Share(hole, part.count);
            // Each share is rounded on its own, so a row need not add up to 100: three rounds in
            // three different groups give 33% each, 99 in all.
            row.push_back(share ? Formatted("%.0f%%", *share * 100) : "-");
        }
        rows.push_back(std::move(row));
    }
    out << "\nScore mix, as shares of the counted rounds\n\n";
    WriteColumns(out, headings, rows, false);
}

// The card on one line, its indexes in hole order, or a dash after the label when there is no
// card.
std::string CardLine(const char* label, const std::optional<std::array<int, HoleCount>>& card) {
    std::string line = std::string(label) + ", holes 1-18:";
    if (!card) {
        return line + " -";
    }
    for (int index : *card) {
        line += " " + std::to_string(index);
    }
    return line;
}

std::optional<std::array<int, HoleCount>> SuggestedCard(const CourseAnalysis& analysis) {
    if (!analysis.suggestion) {
        return std::nullopt;
    }
    return analysis.suggestion->index;
}

// An empty list has two meanings: every choice is settled, or there is no suggestion at all.
// WriteAnalysis looks at the suggestion again to tell them apart.
std::vector<std::string> Unsettled(const CourseAnalysis& analysis) {
    return analysis.suggestion ? analysis.suggestion->unsettled : std::vector<std::string>{};
}

// Holes are numbered from 1, so a runnerUp of 0 stands for no such hole and is written as null.
Json StepJson(const AllocationStep& step) {
    return {
        {"kind", step.kind == AllocationStep::Kind::Move ? "move" : "pick"},
        {"index", step.index},
        {"hole", step.hole},
        {"runnerUp", step.runnerUp == 0 ? Json(nullptr) : Json(step.runnerUp)},
        {"settled", step.settled},
    };
}

Json NinesJson(const CourseAnalysis& analysis) {
    if (!analysis.suggestion) {
        return nullptr;
    }
    // The margin is back minus front: 0.40 in front and 0.55 at the back give 0.15, and a margin
    // below 0 means that the front has the larger figure. The standard error is put in an optional
    // to reach the JsonNumber that turns a value that is not finite into null.
    const NineChoice& nines = analysis.suggestion->nines;
    return {
        {"front", nines.front},
        {"back", nines.back},
        {"margin", nines.back - nines.front},
        {"standardError", JsonNumber(std::optional<double>(nines.standardError))},
        {"oddIndexesTo", nines.oddToBack ? "back" : "front"},
        {"settled", nines.settled},
    };
}

} // namespace

std::string BasisNote(const RatedCourse& course) {
    const int rounds = course.analysis->rounds;
    // A file given as "-" is standard input and is named so in the text.
    const std::string source =
        course.file == "-" ? "standard input" : VisibleText(ValidUtf8(course.file));
    return "Basis: " + std::to_string(rounds) + (rounds == 1 ? " round" : " rounds") + " from " +
           source +
           ". A hole's difficulty here is the average score against par of those who played "
           "it; the guidance's own figure comes from the course rating's values for each hole, "
           "which the rounds cannot give.";
}

// Without a suggestion there is exactly one note, on the missing data, in place of the
// suggestion's own.
std::vector<std::string> AnalysisNotes(const CourseAnalysis& analysis) {
    if (analysis.suggestion) {
        return analysis.suggestion->notes;
    }
    return {MissingDataNote(analysis)};
}

// Writes the sections in a fixed order: basis, holes, score mix, cards, unsettled decisions,
// notes. The current card's line is left out when there is none, while the suggested card keeps
// its line with a dash.
void WriteAnalysis(std::ostream& out, const RatedCourse& course) {
    const CourseAnalysis& analysis = *course.analysis;
    out << "\nAnalysis\n\n" << Wrapped(BasisNote(course), "", NoteWidth) << '\n';
    WriteHoles(out, course);
    WriteMix(out, analysis);
    out << '\n' << CardLine("Suggested index", SuggestedCard(analysis)) << '\n';
    if (course.current) {
        out << CardLine("Current index", course.current) << '\n';
    }
    out << "\nDecisions the rounds cannot settle\n";
    const std::vector<std::string> unsettled = Unsettled(analysis);
    // An empty list still gets a line saying why it is empty, and the loop after it then has
    // nothing to write.
    if (unsettled.empty()) {
        out << Wrapped(analysis.suggestion ? "None: every choice of the allocation is clear by "
                                             "more than one standard error."
                                           : "None: there is no allocation.",
                       "- ", NoteWidth);
    }
    for (const std::string& text : unsettled) {
        out << Wrapped(text, "- ", NoteWidth);
    }
    out << "\nNotes\n";
    for (const std::string& note : AnalysisNotes(analysis)) {
        out << Wrapped(note, "- ", NoteWidth);
    }
}

// Each figure is a row here, with the holes across, where the text report has a row for each hole.
// A row holds a label, one cell for each hole and an empty last cell, so 18 holes make 20 cells.
std::vector<std::vector<std::string>> AnalysisRows(const RatedCourse& course) {
    const CourseAnalysis& analysis = *course.analysis;
    std::vector<Row> rows;
    const auto addRow = [&](const std::string& label,
                            const std::function<std::string(const HoleFigures&)>& cell) {
        Row row{label};
        for (const HoleFigures& hole : analysis.holes) {
            row.push_back(cell(hole));
        }
        row.emplace_back(); // the Score column
        rows.push_back(std::move(row));
    };
    // Does what Text does, but leaves an unknown figure empty, as CsvNumber does, so that no dash
    // lands among a spreadsheet's numbers.
    const auto number = [](const std::optional<int>& value) {
        return value ? std::to_string(*value) : std::string();
    };
    addRow("Rounds counted", [](const HoleFigures& h) { return std::to_string(h.rounds); });
    addRow("Mean", [](const HoleFigures& h) { return CsvNumber(h.mean); });
    addRow("Standard deviation",
           [](const HoleFigures& h) { return CsvNumber(h.standardDeviation); });
    addRow("Difficulty", [](const HoleFigures& h) { return CsvNumber(h.difficulty); });
    addRow("Standard error", [](const HoleFigures& h) { return CsvNumber(h.standardError); });
    addRow("Difficulty rank (1 = hardest)",
           [&](const HoleFigures& h) { return number(h.difficultyRank); });
    addRow("Side", [&](const HoleFigures& h) { return Side(analysis, h.hole).value_or(""); });
    addRow("Suggested index",
           [&](const HoleFigures& h) { return number(SuggestedIndex(analysis, h.hole)); });
    if (course.current) {
        addRow("Current index",
               [&](const HoleFigures& h) { return number(CurrentIndex(course, h.hole)); });
        addRow("Change", [&](const HoleFigures& h) { return number(Change(course, h.hole)); });
    }
    for (const MixPart& part : MixParts) {
        addRow(std::string(part.heading) + " (share)",
               [&](const HoleFigures& h) { return CsvNumber(Share(h, part.count)); });
    }
    // Taken from the first row of figures, so those rows must be added before any text. The text
    // rows below fill two cells and are then widened with empty ones, which keeps all rows equally
    // long.
    const std::size_t width = rows.front().size();
    const auto addText = [&](const char* label, const std::string& text) {
        Row row{label, text};
        row.resize(width);
        rows.push_back(std::move(row));
    };
    addText("Basis", BasisNote(course));
    // Each text gets a row of its own with the label repeated, and none when the list is empty.
    for (const std::string& text : Unsettled(analysis)) {
        addText("Not settled", text);
    }
    for (const std::string& note : AnalysisNotes(analysis)) {
        addText("Note", note);
    }
    return rows;
}

// Figures go out as numbers, not cut to two decimals as in the text report. ordered_json keeps
// keys in the order they are added, so the order written here is the order a reader sees.
nlohmann::ordered_json AnalysisJson(const RatedCourse& course) {
    const CourseAnalysis& analysis = *course.analysis;
    Json holes = Json::array();
    for (const HoleFigures& hole : analysis.holes) {
        Json mix = Json::object();
        Json shares = Json::object();
        for (const MixPart& part : MixParts) {
            // The counts and the shares are two objects with the same keys. For a hole without
            // rounds the counts are still written, while each share is null.
            mix[part.key] = hole.mix.*part.count;
            shares[part.key] = JsonNumber(Share(hole, part.count));
        }
        const auto side = Side(analysis, hole.hole);
        // The difficulty goes out under two keys, difficulty and parDifference, both from the same
        // field; a change to one has to be made to the other if they are to stay equal.
        holes.push_back({
            {"hole", hole.hole},
            {"par", hole.par},
            {"rounds", hole.rounds},
            {"mean", JsonNumber(hole.mean)},
            {"standardDeviation", JsonNumber(hole.standardDeviation)},
            {"difficulty", JsonNumber(hole.difficulty)},
            {"standardError", JsonNumber(hole.standardError)},
            {"difficultyRank", JsonNumber(hole.difficultyRank)},
            {"side", side ? Json(*side) : Json(nullptr)},
            {"suggestedIndex", JsonNumber(SuggestedIndex(analysis, hole.hole))},
            {"currentIndex", JsonNumber(CurrentIndex(course, hole.hole))},
            {"change", JsonNumber(Change(course, hole.hole))},
            {"mix", mix},
            {"mixShare", shares},
            {"parDifference", JsonNumber(hole.difficulty)},
            {"fewRounds", hole.fewRounds},
        });
    }
    // Without a suggestion the steps stay an empty array, whereas the card, the nines and
    // oddIndexesTo become null.
    Json steps = Json::array();
    if (analysis.suggestion) {
        for (const AllocationStep& step : analysis.suggestion->steps) {
            steps.push_back(StepJson(step));
        }
    }
    Json tooClose = Json::array();
    for (const auto& [a, b] : analysis.tooClose) {
        // Each pair becomes an array of two inside the outer one.
        tooClose.push_back({a, b});
    }
    const auto card = SuggestedCard(analysis);
    // By default nlohmann's dump throws on a string that is not UTF-8, and a file name may hold
    // other bytes, so the name passes through ValidUtf8 here and in BasisNote.
    return {
        {"basis",
         {{"rounds", analysis.rounds},
          {"files", Json::array({ValidUtf8(course.file)})},
          {"text", BasisNote(course)}}},
        {"holes", holes},
        {"card", card ? Json(*card) : Json(nullptr)},
        {"currentCard", course.current ? Json(*course.current) : Json(nullptr)},
        {"nines", NinesJson(analysis)},
        {"oddIndexesTo", analysis.suggestion
                             ? Json(analysis.suggestion->oddIndexesToFront ? "front" : "back")
                             : Json(nullptr)},
        {"steps", steps},
        {"unsettled", Unsettled(analysis)},
        {"holesWithoutData", analysis.holesWithoutData},
        {"tooClose", tooClose},
        {"notes", AnalysisNotes(analysis)},
    };
}

} // namespace holecraft
