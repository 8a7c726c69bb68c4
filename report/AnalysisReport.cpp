/*
 * Turns the finished analysis of a course into what a reader or a program gets: wrapped text with
 * tables, CSV rows by measure, tidy rows by hole, and JSON. Small helpers look up one hole's
 * figure and give none where the data is missing, and each output then writes that gap in its own
 * way. The notes, the basis and the unsettled decisions come from shared functions, so the outputs
 * agree in what they say. Everything is read from a CourseReport that is passed as const, and its
 * optional parts decide which columns, rows and sections appear.
 */
#include "report/AnalysisReport.h"

#include "report/BasisWords.h"
#include "report/PoolReport.h"
#include "report/ReportText.h"
#include "report/SuggestionWords.h"
#include "report/VerdictWords.h"
#include "text/SafeText.h"
#include "text/Windows1252.h"
#include "text/Worded.h"

#include <cmath>
#include <cstdio>
#include <functional>

namespace holecraft {

namespace {

using namespace report;

// Holes are numbered from 1 and the card is an array from 0, so hole 18 is read at position 17.
// Callers must pass 1 to 18, as there is no range check.
std::optional<int> SuggestedIndex(const CourseAnalysis& analysis, int hole) {
    if (!analysis.suggestion) {
        return std::nullopt;
    }
    return analysis.suggestion->index[static_cast<std::size_t>(hole - 1)];
}

std::optional<int> CurrentIndex(const CourseReport& report, int hole) {
    if (!report.current) {
        return std::nullopt;
    }
    return (*report.current)[static_cast<std::size_t>(hole - 1)];
}

// Suggested minus current: below 0 the hole is to take strokes earlier than today.
std::optional<int> Change(const CourseReport& report, int hole) {
    // Both cards are needed for a difference. A missing one gives no value rather than 0, since 0
    // means that the hole keeps its index; suggested 3 against current 7 gives -4.
    const auto suggested = SuggestedIndex(report.analysis, hole);
    const auto current = CurrentIndex(report, hole);
    if (!suggested || !current) {
        return std::nullopt;
    }
    return *suggested - *current;
}

// Writes the plus sign that std::to_string leaves out, so that 4 becomes "+4" while -4 and 0 stay
// as they are. The lone "-" means that there is no figure, which differs from "0", no change.
std::string ChangeText(const std::optional<int>& change) {
    if (!change) {
        return "-";
    }
    return *change > 0 ? "+" + std::to_string(*change) : std::to_string(*change);
}

// The nine's side: which of the odd and even indexes its holes take.
std::optional<std::string> Side(const CourseAnalysis& analysis, int hole) {
    if (!analysis.suggestion) {
        return std::nullopt;
    }
    // The nine takes the odd indexes when both sides of the comparison below agree. With the odd
    // indexes on the back nine, hole 12 gives false == false, hence "odd", and hole 3 gives true
    // == false, hence "even". The word is returned in English: HoleTable passes it through Worded,
    // while the CSV and the JSON write it as it is.
    const bool front = NineOf(hole) == 0;
    // Translators: the side of the card a nine's holes take, of the odd or the even indexes.
    return front == analysis.suggestion->oddIndexesToFront ? ForTranslation("odd")
                                                           : ForTranslation("even");
}

// One class of score, tied to its counter in ScoreMix by a pointer to member, so that the tables,
// the CSV and the JSON can loop over the classes instead of naming each counter.
struct MixPart {
    const char* heading; // English, as the CSV's rows are labelled; translated for a reader
    const char* key;
    int ScoreMix::*count;
};

// The order here is the order of the columns and rows in each output. The keys are used in the
// JSON and, with a prefix, as column names in HoleColumns, so changing one changes what programs
// read.
constexpr MixPart MixParts[] = {
    {ForTranslation("Eagle or better"), "eagleOrBetter", &ScoreMix::eagleOrBetter},
    {ForTranslation("Birdie"), "birdie", &ScoreMix::birdie},
    {ForTranslation("Par"), "par", &ScoreMix::par},
    {ForTranslation("Bogey"), "bogey", &ScoreMix::bogey},
    {ForTranslation("Double bogey or worse"), "doubleBogeyOrWorse", &ScoreMix::doubleBogeyOrWorse},
};

// The share of a hole's counted rounds that fell in one class: 6 birdies in 24 rounds give 0.25.
// Without a counted round the division would be by zero, and without a par a score has no class,
// so both give no value.
std::optional<double> Share(const HoleFigures& hole, int ScoreMix::*count) {
    if (hole.rounds == 0 || hole.withoutPar) {
        return std::nullopt;
    }
    return static_cast<double>(hole.mix.*count) / hole.rounds;
}

// A missing par is looked at first because it can come together with a missing round, and one note
// then names both. The remark on few rounds is left for holes that have a par and at least one
// counted round; a hole with nothing to remark gets an empty cell.
std::string NoteOf(const HoleFigures& hole) {
    if (hole.withoutPar) {
        return hole.rounds == 0 ? Worded("no par, no counted round") : Worded("no par");
    }
    if (hole.rounds == 0) {
        return Worded("no counted round");
    }
    return hole.fewRounds ? Worded("few rounds") : "";
}

} // namespace

// Headings and rows are built apart, so the optional columns must be added under the same
// conditions and in the same order in both places. A column added to one alone would shift the
// figures under the wrong headings.
report::ReportTable HoleTable(const CourseReport& report) {
    const CourseAnalysis& analysis = report.analysis;
    report::ReportTable table;
    Row& headings = table.headings;
    // Translators: the headings of the table of holes; "SE" is the standard error.
    headings = {Worded("Hole"), Worded("Par"),        Worded("Rounds"),
                Worded("Mean"), Worded("Difficulty"), Worded("SE"),
                Worded("Rank"), Worded("Side"),       Worded("Index")};
    // Holds and Range need the resampling, and Current and Change need a card to compare with;
    // without them the columns are left out altogether rather than filled with dashes.
    if (report.stability) {
        headings.insert(headings.end(), {Worded("Holds"), Worded("Range")});
    }
    if (report.current) {
        headings.insert(headings.end(), {Worded("Current"), Worded("Change")});
    }
    // Note goes in after the optional columns so that it stays last, which lastIsNote states at
    // the end of this function.
    headings.push_back(Worded("Note"));
    for (const HoleFigures& hole : analysis.holes) {
        Row row = {std::to_string(hole.hole),
                   hole.withoutPar ? "-" : WithDecimalMark(ParText(hole.par)),
                   std::to_string(hole.rounds),
                   ReadersFigure(hole.mean),
                   ReadersFigure(hole.difficulty),
                   ReadersFigure(hole.standardError),
                   Text(hole.difficultyRank),
                   Worded(Side(analysis, hole.hole).value_or("-").c_str()),
                   Text(SuggestedIndex(analysis, hole.hole))};
        if (report.stability) {
            row.insert(row.end(), {HoldsText(report, hole.hole), RangeText(report, hole.hole)});
        }
        if (report.current) {
            row.insert(row.end(), {Text(CurrentIndex(report, hole.hole)),
                                   ChangeText(Change(report, hole.hole))});
        }
        row.push_back(NoteOf(hole));
        table.rows.push_back(std::move(row));
    }
    // The explanation grows with the table: the sentences on stability and on Change are added
    // just where those columns are shown.
    table.explanation =
        Worded("Difficulty is the mean minus par, exact (the sheet's Average cells are cut to two "
               "decimals); SE is its standard error, how far the figure may lie from what many "
               "more rounds would give (about 2 times in 3 within one SE, 19 times in 20 within "
               "two); - where the rounds cannot give a figure. Rank orders the holes by "
               "difficulty, 1 the hardest: the sheet's own Rank row runs the other way, its 1 "
               "being the hole played best against par. Side is the nine's share of the "
               "indexes, odd or even.") +
        (report.stability ? " " + StabilityExplanation(*report.stability) : std::string()) +
        (report.current ? " " + Worded("Change is the suggested index minus the current one.")
                        : std::string());
    table.lastIsNote = true;
    return table;
}

// Unlike HoleTable this has no optional columns: it is always one column for the hole and one for
// each entry of MixParts. A hole without a share gets "-" in all of them, because Share fails for
// reasons that belong to the hole and not to the class.
report::ReportTable MixTable(const CourseAnalysis& analysis) {
    report::ReportTable table;
    table.title = Worded("Score mix, as shares of the counted rounds");
    table.headings = {Worded("Hole")};
    for (const MixPart& part : MixParts) {
        table.headings.push_back(Worded(part.heading));
    }
    for (const HoleFigures& hole : analysis.holes) {
        Row row = {std::to_string(hole.hole)};
        for (const MixPart& part : MixParts) {
            const auto share = Share(hole, part.count);
            row.push_back(share ? Percent(*share) : "-");
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

namespace {

void WriteHoles(std::ostream& out, const CourseReport& report) {
    const report::ReportTable table = HoleTable(report);
    // The last argument is true for this table, which ends in the Note column; WriteMix passes
    // false for its table, which has none.
    WriteColumns(out, table.headings, table.rows, true);
    out << '\n' << Wrapped(table.explanation, "", NoteWidth);
}

void WriteMix(std::ostream& out, const CourseAnalysis& analysis) {
    const report::ReportTable table = MixTable(analysis);
    out << "\n" << table.title << "\n\n";
    WriteColumns(out, table.headings, table.rows, false);
}

// Keeps the line even when there is no card and ends it with "-", so that a reader sees that the
// card is missing. Otherwise the 18 indexes follow in the order of the holes, parted by single
// spaces.
std::string CardLine(const std::string& label,
                     const std::optional<std::array<int, HoleCount>>& card) {
    std::string line = Worded("%1, holes 1-18:", {label});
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

// Turns the comparison's index of each hole into a plain card. A hole without an index would be
// written as 0, which is no stroke index, so callers must check hasCard first, as AnalysisCards
// does. The result itself is never empty; it is an optional to fit NamedCard.
std::optional<std::array<int, HoleCount>> NeedCard(const GroupComparison& groups) {
    std::array<int, HoleCount> card{};
    for (std::size_t h = 0; h < HoleCount; ++h) {
        card[h] = groups.holes[h].index.value_or(0);
    }
    return card;
}

std::vector<std::string> Unsettled(const CourseAnalysis& analysis) {
    return UnsettledWithRounds(analysis);
}

// A runnerUp of 0 stands for no other candidate, which works because holes count from 1. It is
// written as null so that a program does not take it for a hole number.
Json StepJson(const AllocationStep& step) {
    return {
        {"kind", step.kind == AllocationStep::Kind::Move ? "move" : "pick"},
        {"index", step.index},
        {"hole", step.hole},
        {"runnerUp", step.runnerUp == 0 ? Json(nullptr) : Json(step.runnerUp)},
        {"settled", step.settled},
    };
}

// The rules the suggestion keeps, where it bends one, and the triad method's own card.
Json RulesJson(const CourseAnalysis& analysis) {
    // Without a suggestion there are no rules to speak of, and the whole value is null rather than
    // an object of empty fields.
    if (!analysis.suggestion) {
        return nullptr;
    }
    const StrokeIndexSuggestion& suggestion = *analysis.suggestion;
    // Starts as an explicit array so that a suggestion that bends no rule gives [] and not null.
    Json bends = Json::array();
    for (const RuleBend& bend : suggestion.bends) {
        bends.push_back({{"rule", std::string(bend.rule.name)}, {"holes", bend.holes}});
    }
    Json names = Json::array();
    for (const AllocationRule& rule : RuleSetOf(suggestion.rules).rules) {
        names.push_back(std::string(rule.name));
    }
    return {{"set", std::string(NameOf(suggestion.rules))},
            {"names", names},
            {"bends", bends},
            {"rearranged", suggestion.rearranged},
            {"methodCard", suggestion.methodIndex},
            {"nearestMethodCard",
             suggestion.fewestChanges ? Json(*suggestion.fewestChanges) : Json(nullptr)},
            {"methodBends", suggestion.methodBends}};
}

// Describes the choice of which nine takes the odd indexes. The margin is back minus front, so it
// is positive when the back nine's figure is the higher: front 5.0 and back 6.5 give 1.5. The side
// is read here from the nines' own oddToBack, while Side and the outer oddIndexesTo in
// AnalysisJson read oddIndexesToFront of the suggestion.
Json NinesJson(const CourseAnalysis& analysis) {
    if (!analysis.suggestion) {
        return nullptr;
    }
    const NineChoice& nines = analysis.suggestion->nines;
    return {
        {"front", nines.front},
        {"back", nines.back},
        {"margin", nines.back - nines.front},
        {"standardError", JsonNumber(std::optional<double>(nines.standardError))},
        {"oddIndexesTo", nines.oddToBack ? "back" : "front"},
        {"settled", nines.settled},
        {"roundsPlayingBoth", nines.sharedRounds ? Json(*nines.sharedRounds) : Json(nullptr)},
    };
}

} // namespace

namespace {

// A name of "-" is shown as standard input. Other names are first made valid UTF-8 and then passed
// to VisibleText, in that order, so that the second step works on well-formed text.
std::string SourceName(const RoundSource& source) {
    return source.name == "-" ? Worded("standard input") : VisibleText(ValidUtf8(source.name));
}

// "meadow.course", or "jan.course (24 rounds), feb.course (30) and cards.csv (546)".
std::string SourcesText(const std::vector<RoundSource>& sources) {
    // A single source needs no count of its own, because the sentence in BasisNote that takes this
    // text already begins with the number of rounds.
    if (sources.size() == 1) {
        return SourceName(sources.front());
    }
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const auto rounds = static_cast<std::uint64_t>(sources[i].rounds);
        // Only the first source carries the word "rounds", and the others give the bare number. In
        // WordedCount %1 is the count and %2 the name, while in the plain Worded call %1 is the
        // name and %2 the count.
        texts.push_back(i == 0 ? WordedCount("%2 (%1 round)", "%2 (%1 rounds)", rounds,
                                             {SourceName(sources[i])})
                               : Worded("%1 (%2)", {SourceName(sources[i]), CountText(rounds)}));
    }
    return ListOfTexts(texts);
}

} // namespace

// The text output, the CSV and the JSON all take their statement of the basis from here. Singular
// and plural are given as two whole sentences, so that a translation is free to change more than
// one word between them.
std::string BasisNote(const CourseReport& report) {
    const int rounds = report.analysis.rounds;
    std::string basis = WordedCount(
        "Basis: %1 round from %2. A hole's difficulty here is the average score against par of "
        "those who played it; the guidance's own figure comes from the course rating's values "
        "for each hole, which the rounds cannot give.",
        "Basis: %1 rounds from %2. A hole's difficulty here is the average score against par of "
        "those who played it; the guidance's own figure comes from the course rating's values "
        "for each hole, which the rounds cannot give.",
        static_cast<std::uint64_t>(rounds), {SourcesText(report.sources)});
    for (const std::string& sentence : BasisSentences(report)) {
        basis += " " + sentence;
    }
    return basis;
}

// Collects the notes in a fixed order: what the suggestion says of itself, or else what data is
// missing, then the pooling, the fillings, the entries to check and the sources. The text, the CSV
// and the JSON print this same list, so a note added here reaches all three.
std::vector<std::string> AnalysisNotes(const CourseReport& report) {
    std::vector<std::string> notes =
        report.analysis.suggestion ? SuggestionNotes(*report.analysis.suggestion)
                                   : std::vector<std::string>{MissingDataNote(report.analysis)};
    for (std::string& note : PoolNotes(report)) {
        notes.push_back(std::move(note));
    }
    // The loop takes each note by value because the elements of an initializer list are const and
    // cannot be moved from; the copy is then moved into the list. An empty string means that the
    // note does not apply, and it is skipped so that no empty bullet appears.
    for (std::string note : {FillingNote(report), PickUpNote(report), MixNote(report)}) {
        if (!note.empty()) {
            notes.push_back(std::move(note));
        }
    }
    for (const EntryToCheck& entry : report.entriesToCheck) {
        notes.push_back(EntryToCheckNote(entry));
    }
    for (const RoundSource& source : report.sources) {
        if (std::string note = PooledEntriesNote(source); !note.empty()) {
            notes.push_back(std::move(note));
        }
    }
    return notes;
}

// Writes the analysis from the answer to the details: first the verdict in short if there is one,
// then the basis, the tables, the cards, the decisions and the notes. The parts put the blank
// lines between themselves, so moving one means checking the line breaks of its neighbours.
void WriteAnalysis(std::ostream& out, const CourseReport& report) {
    const CourseAnalysis& analysis = report.analysis;
    // The heading names a group only where the report has a basis and that basis yields words for
    // its group; otherwise it is plain "Analysis".
    const std::string group = report.basis ? GroupWords(report.basis->group) : std::string();
    out << (group.empty() ? Worded("Analysis") : Worded("Analysis: %1", {group})) << "\n\n";
    if (const auto answer = CardInUseAnswer(report)) {
        out << Wrapped(*answer, "", NoteWidth) << '\n';
    }
    out << Wrapped(BasisNote(report), "", NoteWidth) << '\n';
    WriteHoles(out, report);
    WriteGroups(out, report);
    WriteMix(out, analysis);
    out << '\n';
    for (const NamedCard& card : AnalysisCards(report)) {
        out << CardLine(card.name, card.card) << '\n';
    }
    // This section goes with its heading: if there is nothing to say about the card in use,
    // neither is printed. The section on decisions below needs no such test, since UnsettledLines
    // always gives at least one line.
    if (const auto verdict = CardInUseLines(report); !verdict.empty()) {
        out << '\n' << Worded("The card in use") << '\n';
        for (const std::string& line : verdict) {
            out << Wrapped(line, "- ", NoteWidth);
        }
    }
    out << '\n' << Worded("Decisions the rounds cannot settle") << '\n';
    for (const std::string& text : UnsettledLines(report)) {
        out << Wrapped(text, "- ", NoteWidth);
    }
    out << '\n' << Worded("Notes") << '\n';
    for (const std::string& note : AnalysisNotes(report)) {
        out << Wrapped(note, "- ", NoteWidth);
    }
}

// The cards in the order in which they are printed. The first three are always listed, even
// without a suggestion, and CardLine then shows a missing one as "-"; the later ones join the list
// only when the report has them.
std::vector<NamedCard> AnalysisCards(const CourseReport& report) {
    const CourseAnalysis& analysis = report.analysis;
    std::vector<NamedCard> cards{{Worded("Suggested index"), SuggestedCard(analysis)},
                                 {Worded("Nine-hole index"), SuggestedNineHoleCard(analysis)},
                                 {Worded("Stroke-play index"), StrokePlayCard(analysis)}};
    if (analysis.suggestion && analysis.suggestion->fewestChanges) {
        cards.push_back({NearestCardName(), *analysis.suggestion->fewestChanges});
    }
    // The test of hasCard keeps NeedCard from writing zeros for holes that have no index.
    if (report.groups && report.groups->hasCard) {
        cards.push_back({Worded("Card by need"), NeedCard(*report.groups)});
    }
    if (report.current) {
        cards.push_back({Worded("Current index"), report.current});
    }
    return cards;
}

// The list for a human reader. It differs from Unsettled, which the CSV and the JSON use directly:
// here an empty list is replaced by a sentence that says why it is empty, whereas a program gets
// no rows or an empty array.
std::vector<std::string> UnsettledLines(const CourseReport& report) {
    std::vector<std::string> lines = Unsettled(report.analysis);
    if (lines.empty()) {
        lines.push_back(report.analysis.suggestion
                            ? Worded("None: every choice of the allocation is clear by more than "
                                     "one standard error.")
                            : Worded("None: there is no allocation."));
    }
    // What "settled" means is explained only when there were decisions to settle. The 84% and 98%
    // are the parts of a normal distribution below one and two standard deviations, 0.841 and
    // 0.977, so they must change if the thresholds of one and two standard errors do.
    if (report.analysis.suggestion) {
        lines.push_back(
            Worded("Settled means that the two holes of a decision lie more than one standard "
                   "error of their difference apart, each on at least %1 counted rounds, so that "
                   "the rounds put them the right way round about 5 times in 6 (84%); and that "
                   "the margin of the nines lies more than two standard errors from the %2 a "
                   "switch needs (98%). The rounds that would settle a decision are counted at "
                   "today's spread and rounded up to two figures.",
                   {std::to_string(MinimumRounds), ReadersFigure(PracticalNineMargin)}) +
            (report.current ? " " + Worded("The verdict on the card in use asks more of the "
                                           "rounds before they call for a change: several "
                                           "standard errors, as it says.")
                            : std::string()));
    }
    return lines;
}

// The analysis as CSV rows, one measure to a row with a cell for each hole, to stand below the
// sheet's own rows. The labels are fixed English so that a program can look for them in any
// language, while the sentences of the text rows at the end are worded for the reader. Rows for
// optional parts are left out when the report lacks them, so a row is to be found by its label and
// not by its position.
std::vector<std::vector<std::string>> AnalysisRows(const CourseReport& report) {
    const CourseAnalysis& analysis = report.analysis;
    std::vector<Row> rows;
    // Calls `cell` once for each hole, in the order of analysis.holes, and adds the finished row
    // at once. The cells must therefore come from the hole that is passed in and not from a
    // counter.
    const auto addRow = [&](const std::string& label,
                            const std::function<std::string(const HoleFigures&)>& cell) {
        std::vector<std::string> holes;
        for (const HoleFigures& hole : analysis.holes) {
            holes.push_back(cell(hole));
        }
        rows.push_back(HoleRow(label, holes));
    };
    addRow("Rounds counted", [](const HoleFigures& h) { return std::to_string(h.rounds); });
    // The rounds of the whole analysis less those counted on this hole: with 24 rounds, of which
    // 22 have a score here, the cell is 2.
    addRow("Rounds without a score (left out)",
           [&](const HoleFigures& h) { return std::to_string(analysis.rounds - h.rounds); });
    if (report.netDoubleBogeys) {
        addRow("Counted as net double bogey", [&](const HoleFigures& h) {
            return std::to_string((*report.netDoubleBogeys)[static_cast<std::size_t>(h.hole - 1)]);
        });
    }
    addRow("Mean", [](const HoleFigures& h) { return CsvNumber(h.mean); });
    addRow("Standard deviation",
           [](const HoleFigures& h) { return CsvNumber(h.standardDeviation); });
    addRow("Difficulty", [](const HoleFigures& h) { return CsvNumber(h.difficulty); });
    addRow("Standard error", [](const HoleFigures& h) { return CsvNumber(h.standardError); });
    // The figures at the reference mix are written only when they are complete, and then as a
    // pair, the value and its standard error. AnalysisJson makes the same test, so the two outputs
    // show or withhold them together.
    if (report.atReferenceMix && report.atReferenceMix->Complete()) {
        const MixedDifficulty& mixed = *report.atReferenceMix;
        addRow("Difficulty at the reference mix", [&](const HoleFigures& h) {
            return CsvNumber(std::optional(mixed.value[static_cast<std::size_t>(h.hole - 1)]));
        });
        addRow("Difficulty at the reference mix, standard error", [&](const HoleFigures& h) {
            return CsvNumber(
                std::optional(mixed.standardError[static_cast<std::size_t>(h.hole - 1)]));
        });
    }
    // A second analysis is read here beside the first, by hole number, so its holes must stand in
    // order from 1.
    if (report.withoutFilling) {
        addRow("Difficulty without net double bogey", [&](const HoleFigures& h) {
            return CsvNumber(
                report.withoutFilling->holes[static_cast<std::size_t>(h.hole - 1)].difficulty);
        });
    }
    addRow("Difficulty rank (1 = hardest)",
           [&](const HoleFigures& h) { return CsvNumber(h.difficultyRank); });
    addRow("Side", [&](const HoleFigures& h) { return Side(analysis, h.hole).value_or(""); });
    addRow("Suggested index",
           [&](const HoleFigures& h) { return CsvNumber(SuggestedIndex(analysis, h.hole)); });
    // Worked out once before the row is built, rather than again for each of the 18 cells. Without
    // a card the row stays, with empty cells.
    const auto nineHole = SuggestedNineHoleCard(analysis);
    addRow("Nine-hole index", [&](const HoleFigures& h) {
        return nineHole ? std::to_string((*nineHole)[static_cast<std::size_t>(h.hole - 1)])
                        : std::string();
    });
    const auto strokePlay = StrokePlayCard(analysis);
    addRow("Stroke-play index", [&](const HoleFigures& h) {
        return strokePlay ? std::to_string((*strokePlay)[static_cast<std::size_t>(h.hole - 1)])
                          : std::string();
    });
    if (report.current) {
        addRow("Current index",
               [&](const HoleFigures& h) { return CsvNumber(CurrentIndex(report, h.hole)); });
        addRow("Change", [&](const HoleFigures& h) { return CsvNumber(Change(report, h.hole)); });
    }
    for (const MixPart& part : MixParts) {
        addRow(std::string(part.heading) + " (share)",
               [&](const HoleFigures& h) { return CsvNumber(Share(h, part.count)); });
    }
    AddPoolRows(rows, report);
    rows.push_back(TextRow("Basis", BasisNote(report)));
    // Uses Unsettled and not UnsettledLines, so that "None" and the explanation of the term do not
    // turn up as decisions that are not settled.
    for (const std::string& text : Unsettled(analysis)) {
        rows.push_back(TextRow("Not settled", text));
    }
    for (const std::string& text : CardInUseLines(report)) {
        rows.push_back(TextRow("Card in use", text));
    }
    for (const std::string& note : AnalysisNotes(report)) {
        rows.push_back(TextRow("Note", note));
    }
    return rows;
}

// The same figures as columns by hole, each with a stable name for programs, a translated heading
// for readers and a kind that tells how to format it. Unlike AnalysisRows it always gives the same
// columns in the same order, and where the report lacks a part the values are simply empty.
std::vector<HoleColumn> HoleColumns(const CourseReport& report) {
    using Kind = HoleColumn::Kind;
    const CourseAnalysis& analysis = report.analysis;
    const auto nineHole = SuggestedNineHoleCard(analysis);
    // The percentiles of the index need at least one resample that led to a suggestion. Having a
    // stability result is not enough for them, though it is enough for the Holds column.
    const bool resampled = report.stability && report.stability->withSuggestion > 0;
    std::vector<HoleColumn> columns;
    // Adds a column whose value for each hole `value` gives, none where it gives none.
    const auto add = [&](const std::string& name, const std::string& heading, Kind kind,
                         const auto& value) {
        HoleColumn column{name, heading, kind, {}};
        // The value is stored by hole number and not by place in the list, so hole 5 goes to
        // position 4. NaN and infinity are turned into no value, so that later formatting meets
        // finite numbers alone. Since `value` is called before this helper returns, the lambdas
        // passed to it may capture locals by reference.
        for (const HoleFigures& hole : analysis.holes) {
            const auto h = static_cast<std::size_t>(hole.hole - 1);
            const std::optional<double> figure = value(hole, h);
            column.values[h] = figure && std::isfinite(*figure) ? figure : std::nullopt;
        }
        columns.push_back(std::move(column));
    };
    // Columns hold doubles, so a whole number is widened here and a missing one stays missing.
    // TidyRows turns it back by the column's kind.
    const auto whole = [](const std::optional<int>& value) {
        return value ? std::optional<double>(*value) : std::nullopt;
    };
    // Gives a pointer so that callers can test for the groups and read a field in one expression;
    // it is null when the report has no comparison. The pointer leads into the report and owns
    // nothing.
    const auto group = [&](std::size_t h) {
        return report.groups ? &report.groups->holes[h] : nullptr;
    };
    using Hole = const HoleFigures&;
    add("hole", Worded("Hole"), Kind::Whole, [](Hole hole, std::size_t) { return hole.hole; });
    add("par", Worded("Par"), Kind::General, [](Hole hole, std::size_t) {
        return hole.withoutPar ? std::nullopt : std::optional(hole.par);
    });
    add("rounds", Worded("Rounds"), Kind::Whole,
        [](Hole hole, std::size_t) { return hole.rounds; });
    add("mean", Worded("Mean"), Kind::Decimal, [](Hole hole, std::size_t) { return hole.mean; });
    add("standardDeviation", Worded("Standard deviation"), Kind::Decimal,
        [](Hole hole, std::size_t) { return hole.standardDeviation; });
    add("difficulty", Worded("Difficulty"), Kind::Decimal,
        [](Hole hole, std::size_t) { return hole.difficulty; });
    add("standardError", Worded("Standard error"), Kind::Decimal,
        [](Hole hole, std::size_t) { return hole.standardError; });
    add("difficultyRank", Worded("Rank by difficulty"), Kind::Whole,
        [&](Hole hole, std::size_t) { return whole(hole.difficultyRank); });
    add("suggestedIndex", Worded("Suggested index"), Kind::Whole,
        [&](Hole hole, std::size_t) { return whole(SuggestedIndex(analysis, hole.hole)); });
    add("nineHoleIndex", Worded("Nine-hole index"), Kind::Whole, [&](Hole, std::size_t h) {
        return nineHole ? std::optional<double>((*nineHole)[h]) : std::nullopt;
    });
    add("currentIndex", Worded("Current index"), Kind::Whole,
        [&](Hole hole, std::size_t) { return whole(CurrentIndex(report, hole.hole)); });
    add("change", Worded("Change"), Kind::Whole,
        [&](Hole hole, std::size_t) { return whole(Change(report, hole.hole)); });
    add("holds", Worded("Holds"), Kind::Share, [&](Hole, std::size_t h) {
        return report.stability ? std::optional(report.stability->holes[h].holds) : std::nullopt;
    });
    add("indexLow", Worded("Index, 5th percentile"), Kind::Whole, [&](Hole, std::size_t h) {
        return resampled ? std::optional<double>(report.stability->holes[h].low) : std::nullopt;
    });
    add("indexHigh", Worded("Index, 95th percentile"), Kind::Whole, [&](Hole, std::size_t h) {
        return resampled ? std::optional<double>(report.stability->holes[h].high) : std::nullopt;
    });
    add("lowGroupMean", Worded("Low group mean"), Kind::Decimal,
        [&](Hole, std::size_t h) { return group(h) ? group(h)->lowMean : std::nullopt; });
    add("highGroupMean", Worded("High group mean"), Kind::Decimal,
        [&](Hole, std::size_t h) { return group(h) ? group(h)->highMean : std::nullopt; });
    add("groupDifference", Worded("Group difference"), Kind::Decimal,
        [&](Hole, std::size_t h) { return group(h) ? group(h)->difference : std::nullopt; });
    add("groupDifferenceStandardError", Worded("Standard error of the group difference"),
        Kind::Decimal,
        [&](Hole, std::size_t h) { return group(h) ? group(h)->differenceError : std::nullopt; });
    add("indexByNeed", Worded("Index by need"), Kind::Whole,
        [&](Hole, std::size_t h) { return whole(group(h) ? group(h)->index : std::nullopt); });
    add("netDoubleBogeys", Worded("Net double bogeys"), Kind::Whole, [&](Hole, std::size_t h) {
        return report.netDoubleBogeys ? std::optional<double>((*report.netDoubleBogeys)[h])
                                      : std::nullopt;
    });
    add("noReturns", Worded("Rounds without a score"), Kind::Whole,
        [&](Hole hole, std::size_t) { return analysis.rounds - hole.rounds; });
    // Rounds of each score, named apart from the hole's par.
    static const auto mixNames = [] {
        // Built once, as the names depend on MixParts and not on the report. The first letter is
        // raised by its distance from 'a', which needs keys that begin with a lower-case ASCII
        // letter: "birdie" becomes "roundsBirdie". The prefix keeps "roundsPar" apart from the
        // column "par".
        std::vector<std::string> names;
        for (const MixPart& part : MixParts) {
            std::string key = part.key;
            key.front() = static_cast<char>(key.front() - 'a' + 'A');
            names.push_back("rounds" + key);
        }
        return names;
    }();
    // Runs by position because mixNames has one name for each entry of MixParts, in the same
    // order. These columns hold numbers of rounds, not the shares that the CSV rows give.
    for (std::size_t p = 0; p < std::size(MixParts); ++p) {
        add(mixNames[p], Worded("Rounds: %1", {Worded(MixParts[p].heading)}), Kind::Whole,
            [&](Hole hole, std::size_t) { return hole.mix.*MixParts[p].count; });
    }
    return columns;
}

// One row to a hole under a row of column names, the turned form of AnalysisRows. It is filled
// column by column, so each row ends up with its cells in the order of HoleColumns.
std::vector<std::vector<std::string>> TidyRows(const CourseReport& report) {
    const auto columns = HoleColumns(report);
    // One more than the number of holes, for the names: position h of a column goes to row h + 1,
    // so hole 1 stands in row 1.
    std::vector<std::vector<std::string>> rows(report.analysis.holes.size() + 1);
    for (const HoleColumn& column : columns) {
        rows.front().push_back(column.name);
        for (std::size_t h = 0; h + 1 < rows.size(); ++h) {
            const auto& value = column.values[h];
            // A whole figure goes back to int to pick the form of CsvNumber for whole numbers. The
            // value is tested first, as an empty one cannot be read; it takes the other branch,
            // which accepts a missing number.
            rows[h + 1].push_back(column.kind == HoleColumn::Kind::Whole && value
                                      ? CsvNumber(std::optional(static_cast<int>(*value)))
                                      : CsvNumber(value));
        }
    }
    return rows;
}

// The whole analysis as one object for programs. What the report lacks is written as null or as an
// empty array, so the keys set here are present in each report and a reader need not test for
// them.
nlohmann::ordered_json AnalysisJson(const CourseReport& report) {
    const CourseAnalysis& analysis = report.analysis;
    // A pointer serves as both the test and the access: it is null unless the figures are
    // complete, and it otherwise leads into the report, which outlives this call.
    const MixedDifficulty* mixed = report.atReferenceMix && report.atReferenceMix->Complete()
                                       ? &*report.atReferenceMix
                                       : nullptr;
    Json holes = Json::array();
    for (const HoleFigures& hole : analysis.holes) {
        Json mix = Json::object();
        Json shares = Json::object();
        for (const MixPart& part : MixParts) {
            // The counts are whole numbers even for a hole without a par, while the shares go
            // through Share and have no figure there. A reader who wants to tell "none" from "not
            // known" should look at the shares.
            mix[part.key] = hole.mix.*part.count;
            shares[part.key] = JsonNumber(Share(hole, part.count));
        }
        const auto side = Side(analysis, hole.hole);
        // The par is null where the hole has none, so that the number stored in its place is not
        // taken for a par. The keys "difficulty" and "parDifference" carry the same figure and
        // must be kept equal.
        holes.push_back({
            {"hole", hole.hole},
            {"par", hole.withoutPar ? Json(nullptr) : Json(hole.par)},
            {"rounds", hole.rounds},
            {"mean", JsonNumber(hole.mean)},
            {"standardDeviation", JsonNumber(hole.standardDeviation)},
            {"difficulty", JsonNumber(hole.difficulty)},
            {"standardError", JsonNumber(hole.standardError)},
            {"difficultyRank", JsonNumber(hole.difficultyRank)},
            {"difficultyAtReferenceMix",
             mixed ? Json(mixed->value[static_cast<std::size_t>(hole.hole - 1)]) : Json(nullptr)},
            {"difficultyAtReferenceMixStandardError",
             mixed ? JsonNumber(std::optional(
                         mixed->standardError[static_cast<std::size_t>(hole.hole - 1)]))
                   : Json(nullptr)},
            {"difficultyWithoutFilling",
             report.withoutFilling
                 ? JsonNumber(report.withoutFilling->holes[static_cast<std::size_t>(hole.hole - 1)]
                                  .difficulty)
                 : Json(nullptr)},
            {"side", side ? Json(*side) : Json(nullptr)},
            {"suggestedIndex", JsonNumber(SuggestedIndex(analysis, hole.hole))},
            {"stability", HoleStabilityJson(report, hole.hole)},
            {"currentIndex", JsonNumber(CurrentIndex(report, hole.hole))},
            {"change", JsonNumber(Change(report, hole.hole))},
            {"mix", mix},
            {"mixShare", shares},
            {"parDifference", JsonNumber(hole.difficulty)},
            {"fewRounds", hole.fewRounds},
        });
    }
    // Declared as an array before the test, so that without a suggestion the result is [] and not
    // null.
    Json steps = Json::array();
    if (analysis.suggestion) {
        for (const AllocationStep& step : analysis.suggestion->steps) {
            steps.push_back(StepJson(step));
        }
    }
    Json tooClose = Json::array();
    for (const auto& [a, b] : analysis.tooClose) {
        // Two numbers in braces become a JSON array, so holes 4 and 7 are written as [4,7].
        tooClose.push_back({a, b});
    }
    Json files = Json::array();
    for (const RoundSource& source : report.sources) {
        // A file name may hold any bytes, but the JSON library throws by default when it has to
        // print text that is not valid UTF-8, so the name is mended first.
        files.push_back(ValidUtf8(source.name));
    }
    const auto card = SuggestedCard(analysis);
    const auto nineHole = SuggestedNineHoleCard(analysis);
    Json basis = {{"rounds", analysis.rounds}, {"files", files}, {"text", BasisNote(report)}};
    // Adds the pool's keys to the same object. A key that is already there would be overwritten,
    // so the pool's names must stay clear of "rounds", "files" and "text".
    basis.update(PoolBasisJson(report));
    return {
        {"basis", basis},
        {"sources", SourcesJson(report)},
        {"holes", holes},
        {"card", card ? Json(*card) : Json(nullptr)},
        {"nineHoleCard", nineHole ? Json(*nineHole) : Json(nullptr)},
        {"strokePlayCard",
         StrokePlayCard(analysis) ? Json(*StrokePlayCard(analysis)) : Json(nullptr)},
        {"currentCard", report.current ? Json(*report.current) : Json(nullptr)},
        {"cardInUse", CardInUseJson(report)},
        {"rules", RulesJson(analysis)},
        {"nines", NinesJson(analysis)},
        {"oddIndexesTo", analysis.suggestion
                             ? Json(analysis.suggestion->oddIndexesToFront ? "front" : "back")
                             : Json(nullptr)},
        {"resampling", ResamplingJson(report)},
        {"handicapGroups", GroupsJson(report)},
        {"steps", steps},
        {"unsettled", Unsettled(analysis)},
        {"roundsToSettle", RoundsToSettleJson(analysis)},
        {"holesWithoutData", analysis.holesWithoutData},
        {"holesWithoutPar", analysis.holesWithoutPar},
        {"tooClose", tooClose},
        {"notes", AnalysisNotes(report)},
    };
}

} // namespace holecraft
