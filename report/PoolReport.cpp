/*
 * Puts the resampling and handicap group figures of pooled rounds into the forms the outputs need:
 * cells and a table to read, notes in sentences, rows of labels and cells, and JSON. The functions
 * test the report's optional parts, stability and groups, before they read them, and keep no state
 * between calls. GroupBasis writes the account of the groups for both the table and the rows, and
 * WriteGroups prints what GroupTable built. StabilityOf stands between the percentiles and their
 * readers, so that they show as missing when no resample gave an index.
 */
#include "report/PoolReport.h"

#include "analysis/PlayerErrors.h"

#include "text/NumberText.h"
#include "text/SafeText.h"
#include "text/Windows1252.h"
#include "text/Worded.h"

#include <charconv>
#include <string>
#include <system_error>

namespace holecraft::report {

namespace {

// Gives a hole's figures if its percentiles can be shown: without a resample that gave a
// suggestion there are no indexes to take them from. Callers then write a dash, a blank cell or
// null. The pointer leads into the report and lasts as long as it does. Holes count from 1, the
// array from 0.
const HoleStability* StabilityOf(const CourseReport& report, int hole) {
    if (!report.stability || report.stability->withSuggestion == 0) {
        return nullptr;
    }
    return &report.stability->holes[static_cast<std::size_t>(hole - 1)];
}

// A handicap as cards write it: a plus handicap, below scratch, as "+2".
std::string HandicapText(double handicap) {
    // A plus handicap is held as a negative number, so -2 is negated before the sign goes in
    // front; otherwise it would read "+-2".
    return WithDecimalMark(handicap < 0 ? "+" + GeneralText(-handicap) : GeneralText(handicap));
}

// The cast gives WordedCount an unsigned number. The count must not be negative, or it would wrap
// round to a huge one.
std::uint64_t Count(int count) {
    return static_cast<std::uint64_t>(count);
}

// A phrase to put into other sentences, with its singular or plural already chosen, so that those
// sentences can inflect by another number.
std::string CardsText(int cards) {
    return WordedCount("%1 card", "%1 cards", Count(cards));
}

std::string RangeWords(const HandicapRange& range) {
    // Once a range takes in plus handicaps, its low bound is not named; RangeJson likewise gives
    // null for it.
    if (range.AnyPlus()) {
        return Worded("handicap %1 or less, plus handicaps included", {HandicapText(range.high)});
    }
    return Worded("handicap %1 to %2", {HandicapText(range.low), HandicapText(range.high)});
}

// "86 cards", or "86 cards from 14 players" where the cards name them.
std::string CardsOfPlayers(int cards, int players) {
    // A count of 0 players means that the cards name none, not that nobody played, so the players
    // are left out.
    if (players == 0) {
        return CardsText(cards);
    }
    // The number of players, %1, picks the singular or plural here. The cards come in as %2, a
    // phrase that CardsText has already inflected.
    return WordedCount("%2 from %1 player", "%2 from %1 players", Count(players),
                       {CardsText(cards)});
}

// Which of the two handicap groups a sentence is of.
enum class Group { Low, High };

// How a group's standard errors were taken, where its cards name their players and some
// player has more than one (with one card each, players and rounds are the same units).
std::string UnitsWords(Group group, int cards, int players, bool byPlayer) {
    // With rounds as the units, 9 cards from 3 players need the sentence, while 9 cards from 9
    // players do not. With players as the units, it is written whatever the number of cards.
    if (players == 0 || (!byPlayer && players >= cards)) {
        return {};
    }
    const bool low = group == Group::Low;
    if (byPlayer) {
        // The space in front lets GroupBasis append the result as it stands, whether it is a
        // sentence or empty.
        return " " + (low ? Worded("The low group's standard errors take its players as the "
                                   "units, as the hole figures do.")
                          : Worded("The high group's standard errors take its players as the "
                                   "units, as the hole figures do."));
    }
    // The words below give one reason for taking rounds as the units: fewer players than
    // MinimumPlayers. If byPlayer could be false for another reason, that case would need a
    // sentence of its own.
    const std::string least = std::to_string(MinimumPlayers);
    return " " + (low ? WordedCount("The low group's standard errors take its rounds as the "
                                    "units: its %1 player is fewer than the %2 it takes, and its "
                                    "figures look surer than they are.",
                                    "The low group's standard errors take its rounds as the "
                                    "units: its %1 players are fewer than the %2 it takes, and "
                                    "its figures look surer than they are.",
                                    Count(players), {least})
                      : WordedCount("The high group's standard errors take its rounds as the "
                                    "units: its %1 player is fewer than the %2 it takes, and its "
                                    "figures look surer than they are.",
                                    "The high group's standard errors take its rounds as the "
                                    "units: its %1 players are fewer than the %2 it takes, and "
                                    "its figures look surer than they are.",
                                    Count(players), {least}));
}

// Needs report.groups to be set, which GroupTable and AddPoolRows test before they call. The text
// is built by appending sentences, each with its own leading space.
std::string GroupBasis(const CourseReport& report) {
    const GroupComparison& groups = *report.groups;
    const bool window = report.reader == ReportReader::Window;
    const std::string low = CardsOfPlayers(groups.lowCards, groups.lowPlayers);
    const std::string high = CardsOfPlayers(groups.highCards, groups.highPlayers);
    std::string basis =
        groups.lowestQuarter
            ? Worded("Low group: %1 (the lowest quarter of the players), %2. High group: %3, %4.",
                     {RangeWords(groups.low), low, RangeWords(groups.high), high})
            : Worded("Low group: %1, %2. High group: %3, %4.",
                     {RangeWords(groups.low), low, RangeWords(groups.high), high});
    const std::string carrying = std::to_string(groups.cardsWithHandicap);
    const std::string rounds = std::to_string(report.analysis.rounds);
    // The longer sentence is used when at least one card with a handicap falls outside both
    // groups. With 90 of 100 rounds carrying one, it could end "12 cards between the groups and 5
    // beyond them are in neither".
    if (groups.betweenCards > 0 || groups.beyondCards > 0) {
        basis += " " + Worded("%1 of the %2 rounds carry a handicap: %3 between the groups and %4 "
                              "beyond them are in neither.",
                              {carrying, rounds, CardsText(groups.betweenCards),
                               std::to_string(groups.beyondCards)});
    } else {
        basis += " " + Worded("%1 of the %2 rounds carry a handicap.", {carrying, rounds});
    }
    // Both means are needed for a gap. It is taken from the means themselves, not from their
    // printed figures: 4.2 and 22.6 lie 18.4 apart. The casts print the bounds of the guidance as
    // whole numbers.
    if (groups.lowMeanHandicap && groups.highMeanHandicap) {
        basis +=
            " " +
            Worded("The mean handicaps are %1 and %2, %3 apart (the guidance asks for "
                   "%4 to %5).",
                   {ReadersFigure(*groups.lowMeanHandicap), ReadersFigure(*groups.highMeanHandicap),
                    ReadersFigure(*groups.highMeanHandicap - *groups.lowMeanHandicap),
                    std::to_string(int(GroupGapLeast)), std::to_string(int(GroupGapMost))});
    }
    if (groups.womens) {
        // The same advice is worded for each kind of reader: the window's setting for one, the
        // command line's options for the other.
        basis += " " + (window ? Worded("The ranges are the comparison method's for women, as the "
                                        "cards are of a female gender (own handicap groups give "
                                        "others).")
                               : Worded("The ranges are the comparison method's for women, as the "
                                        "cards are of a female gender (--low and --high give "
                                        "others)."));
    }
    // The low group's sentence comes before the high group's, and a group that needs none adds
    // nothing, not even a space.
    return basis + UnitsWords(Group::Low, groups.lowCards, groups.lowPlayers, groups.lowByPlayer) +
           UnitsWords(Group::High, groups.highCards, groups.highPlayers, groups.highByPlayer);
}

// Words the note without testing the number: PoolNotes calls it when a group has fewer cards than
// GroupCardsWanted, which includes a group with none.
std::string GroupNote(Group group, const HandicapRange& range, int cards) {
    const std::string wanted = std::to_string(GroupCardsWanted);
    if (group == Group::Low) {
        return WordedCount("The low group (%2) has %1 card, fewer than the %3 the guidance asks "
                           "for in each group: take its figures as a first look only.",
                           "The low group (%2) has %1 cards, fewer than the %3 the guidance asks "
                           "for in each group: take its figures as a first look only.",
                           Count(cards), {RangeWords(range), wanted});
    }
    return WordedCount("The high group (%2) has %1 card, fewer than the %3 the guidance asks for "
                       "in each group: take its figures as a first look only.",
                       "The high group (%2) has %1 cards, fewer than the %3 the guidance asks "
                       "for in each group: take its figures as a first look only.",
                       Count(cards), {RangeWords(range), wanted});
}

// A bound of a group as the text gives it: the lowest quarter's is a player's mean of
// handicaps kept in single precision, which would show as 10.379999923706055 for 10.38.
double AsWritten(double handicap) {
    const std::string text = GeneralText(handicap);
    double written = handicap;
    // The text's value is used only if from_chars read all of it. Had it stopped partway, as at
    // the comma in "10,38", the bound would come out as 10, so in that case the handicap goes back
    // unchanged.
    const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), written);
    return failed == std::errc() && end == text.data() + text.size() ? written : handicap;
}

Json RangeJson(const HandicapRange& range, int cards, std::optional<double> meanHandicap,
               int players, bool byPlayer) {
    // Null marks what has no number to give: a low bound when the range takes in plus handicaps,
    // and the players when the cards name none. A 0 there would read as a real handicap or count.
    return {{"from", range.AnyPlus() ? Json(nullptr) : Json(AsWritten(range.low))},
            {"to", AsWritten(range.high)},
            {"cards", cards},
            {"players", players > 0 ? Json(players) : Json(nullptr)},
            {"errorsBy", byPlayer ? "player" : "round"},
            {"meanHandicap", JsonNumber(meanHandicap)}};
}

} // namespace

// The share is read without StabilityOf, so it still shows when no resample gave an index, while
// RangeText shows a dash for the same hole.
std::string HoldsText(const CourseReport& report, int hole) {
    if (!report.stability) {
        return "-";
    }
    const double holds = report.stability->holes[static_cast<std::size_t>(hole - 1)].holds;
    return Percent(holds);
}

std::string RangeText(const CourseReport& report, int hole) {
    const HoleStability* stability = StabilityOf(report, hole);
    if (!stability) {
        return "-";
    }
    // A range of one index is written once, "7" and not "7-7"; others are written as "5-9".
    if (stability->low == stability->high) {
        return std::to_string(stability->low);
    }
    return std::to_string(stability->low) + "-" + std::to_string(stability->high);
}

std::string StabilityExplanation(const IndexStability& stability) {
    // How the rounds were drawn is worded first and goes into the sentence as %2. The number of
    // resamples and the seed go in with it, so that a reader can tell which run the shares belong
    // to.
    const std::string drawn =
        stability.byPlayer
            ? Worded("whole players drawn again with replacement, each with all their rounds")
            : Worded("whole rounds drawn again with replacement");
    return Worded("Holds is the share of %1 resamples of the rounds (%2, seed %3) that give the "
                  "hole the same index, and Range the 5th to 95th percentile of the indexes they "
                  "give it: the range left when the lowest and the highest twentieth of the "
                  "resamples are set aside.",
                  {std::to_string(stability.settings.resamples), drawn,
                   std::to_string(stability.settings.seed)});
}

std::optional<ReportTable> GroupTable(const CourseReport& report) {
    if (!report.groups) {
        return std::nullopt;
    }
    const GroupComparison& groups = *report.groups;
    ReportTable table;
    table.title = Worded("Need for strokes by handicap group");
    table.intro = GroupBasis(report);
    // Translators: the headings of the table of the handicap groups.
    table.headings = {Worded("Hole"), Worded("Low"),       Worded("High"),    Worded("Difference"),
                      Worded("SE"),   Worded("Need rank"), Worded("By need"), Worded("Rank")};
    // The cells stand in the order of the headings above, so a new column needs both. The last
    // cell comes from the analysis of difficulty and not from the groups, which sets the two
    // rankings side by side.
    for (std::size_t h = 0; h < HoleCount; ++h) {
        const GroupHole& hole = groups.holes[h];
        table.rows.push_back({std::to_string(h + 1), ReadersFigure(hole.lowMean),
                              ReadersFigure(hole.highMean), ReadersFigure(hole.difference),
                              ReadersFigure(hole.differenceError), Text(hole.rank),
                              Text(hole.index), Text(report.analysis.holes[h].difficultyRank)});
    }
    // The text names the columns by their headings, so a heading that changes has to change here
    // as well.
    table.explanation =
        Worded("Low and High are each group's mean strokes on the hole; Difference is High minus "
               "Low, the strokes the hole costs the higher handicaps, and SE its standard error. "
               "Need rank orders the holes by it, 1 the largest: a second opinion beside the "
               "difficulty Rank, which is repeated here. By need is a card from the differences "
               "alone: the first stroke to the front nine's hole of greatest need, the second to "
               "the back nine's, and so on alternately.");
    return table;
}

void WriteGroups(std::ostream& out, const CourseReport& report) {
    // Without groups nothing is written, not even the blank line that sets the table off from what
    // stands before it.
    const auto table = GroupTable(report);
    if (!table) {
        return;
    }
    out << "\n" << table->title << "\n\n" << Wrapped(table->intro, "") << '\n';
    WriteColumns(out, table->headings, table->rows, false);
    out << '\n' << Wrapped(table->explanation, "");
}

// Collects the notes in a fixed order: first those on the resamples, then those on the groups. The
// list stays empty if the report has neither part.
std::vector<std::string> PoolNotes(const CourseReport& report) {
    std::vector<std::string> notes;
    // The suggestion is needed too, since the notes name the index that each hole was given and
    // which nine has the odd ones.
    if (report.stability && report.analysis.suggestion) {
        const IndexStability& stability = *report.stability;
        const int resamples = stability.settings.resamples;
        // With 1000 resamples of which 990 gave a suggestion, the note speaks of 10. They remain
        // in the total that the shares are taken from.
        if (stability.withSuggestion < resamples) {
            notes.push_back(Worded(
                "In %1 of the %2 resamples a hole was left without a counted "
                "round, so they give no index; they count against every "
                "hole's share.",
                {std::to_string(resamples - stability.withSuggestion), std::to_string(resamples)}));
        }
        for (int hole = 1; hole <= HoleCount; ++hole) {
            const HoleStability& figures = stability.holes[static_cast<std::size_t>(hole - 1)];
            // The same test hatches a bar in StabilityChart, so the notes and the chart name the
            // same holes.
            if (WholePercent(figures.holds) < WholePercent(StableShare)) {
                const HoleStability* known = StabilityOf(report, hole);
                const std::string number = std::to_string(hole);
                const std::string index = std::to_string(
                    report.analysis.suggestion->index[static_cast<std::size_t>(hole - 1)]);
                const std::string share = Percent(figures.holds);
                // When no resample gave an index, there are no percentiles to quote, and the
                // shorter sentence leaves them out.
                notes.push_back(
                    known ? Worded("Hole %1 gets index %2 in only %3 of the resamples, which give "
                                   "it %4 to %5 (5th to 95th percentile): the rounds do not "
                                   "settle its index.",
                                   {number, index, share, std::to_string(known->low),
                                    std::to_string(known->high)})
                          : Worded("Hole %1 gets index %2 in only %3 of the resamples: the rounds "
                                   "do not settle its index.",
                                   {number, index, share}));
            }
        }
        // This note is added whatever the share is. The share is that of the back nine in both
        // sentences; what changes is which nine the suggestion favours.
        notes.push_back(report.analysis.suggestion->oddIndexesToFront
                            ? Worded("The back nine takes the odd indexes in %1 of the "
                                     "resamples; this suggestion gives them to the front nine.",
                                     {Percent(stability.oddToBack)})
                            : Worded("The back nine takes the odd indexes in %1 of the "
                                     "resamples; this suggestion gives them to the back nine.",
                                     {Percent(stability.oddToBack)}));
    }
    if (report.groups) {
        if (report.groups->lowCards < GroupCardsWanted) {
            notes.push_back(GroupNote(Group::Low, report.groups->low, report.groups->lowCards));
        }
        if (report.groups->highCards < GroupCardsWanted) {
            notes.push_back(GroupNote(Group::High, report.groups->high, report.groups->highCards));
        }
        const GroupComparison& groups = *report.groups;
        // The card by need is mentioned only if there is one, so that the note does not speak of
        // something the reader cannot find.
        if (!groups.NeedSettled()) {
            const std::string least = std::to_string(MinimumPlayers);
            notes.push_back(
                groups.hasCard
                    ? Worded("The need ranks and the card by need are not settled: a group of "
                             "fewer than %1 players takes its rounds as the units though one "
                             "player's rounds are not independent, so its standard errors, and "
                             "the ranks by them, look surer than they are.",
                             {least})
                    : Worded("The need ranks are not settled: a group of fewer than %1 players "
                             "takes its rounds as the units though one player's rounds are not "
                             "independent, so its standard errors, and the ranks by them, look "
                             "surer than they are.",
                             {least}));
        }
        if (groups.lowMeanHandicap && groups.highMeanHandicap) {
            const double gap = *groups.highMeanHandicap - *groups.lowMeanHandicap;
            // Both bounds belong to the accepted range, so a gap of exactly the least or the most
            // gives no note. A gap below zero, with the groups' means the wrong way round, counts
            // as too small.
            if (gap < GroupGapLeast || gap > GroupGapMost) {
                const std::string apart = ReadersFigure(gap);
                const std::string least = std::to_string(int(GroupGapLeast));
                const std::string most = std::to_string(int(GroupGapMost));
                notes.push_back(report.reader == ReportReader::Window
                                    ? Worded("The groups' mean handicaps lie %1 apart, outside "
                                             "the %2 to %3 the guidance asks for: choose other "
                                             "ranges with Own handicap groups.",
                                             {apart, least, most})
                                    : Worded("The groups' mean handicaps lie %1 apart, outside "
                                             "the %2 to %3 the guidance asks for: choose other "
                                             "ranges with --low and --high.",
                                             {apart, least, most}));
            }
        }
    }
    return notes;
}

void AddPoolRows(std::vector<Row>& rows, const CourseReport& report) {
    // Builds one row by asking cell for each hole in turn, from 1 to HoleCount. A cell without a
    // value must return an empty string, so that the later holes stay in their columns.
    const auto holeRow = [&](const std::string& label, auto cell) {
        std::vector<std::string> holes;
        for (int hole = 1; hole <= HoleCount; ++hole) {
            holes.push_back(cell(hole));
        }
        rows.push_back(HoleRow(label, holes));
    };
    if (report.stability) {
        holeRow("Holds (share of resamples)", [&](int hole) {
            return CsvNumber(std::optional<double>(
                report.stability->holes[static_cast<std::size_t>(hole - 1)].holds));
        });
        // The percentiles go through StabilityOf and are left blank if no resample gave an index;
        // the row itself stays, so the set of rows does not change.
        holeRow("Index, 5th percentile", [&](int hole) {
            const HoleStability* s = StabilityOf(report, hole);
            return s ? std::to_string(s->low) : std::string();
        });
        holeRow("Index, 95th percentile", [&](int hole) {
            const HoleStability* s = StabilityOf(report, hole);
            return s ? std::to_string(s->high) : std::string();
        });
    }
    if (report.groups) {
        const auto& holes = report.groups->holes;
        // The return type is spelled out because a plain auto would drop the reference and copy
        // the GroupHole at each call.
        const auto at = [&](int hole) -> const GroupHole& {
            return holes[static_cast<std::size_t>(hole - 1)];
        };
        holeRow("Low group mean", [&](int hole) { return CsvNumber(at(hole).lowMean); });
        holeRow("High group mean", [&](int hole) { return CsvNumber(at(hole).highMean); });
        holeRow("Group difference (high - low)",
                [&](int hole) { return CsvNumber(at(hole).difference); });
        holeRow("Group difference, standard error",
                [&](int hole) { return CsvNumber(at(hole).differenceError); });
        holeRow("Need rank (1 = largest difference)",
                [&](int hole) { return CsvNumber(at(hole).rank); });
        holeRow("Index by need", [&](int hole) { return CsvNumber(at(hole).index); });
        rows.push_back(TextRow(
            "Low group", RangeWords(report.groups->low) + ", " +
                             CardsOfPlayers(report.groups->lowCards, report.groups->lowPlayers)));
        rows.push_back(TextRow("High group", RangeWords(report.groups->high) + ", " +
                                                 CardsOfPlayers(report.groups->highCards,
                                                                report.groups->highPlayers)));
        // The same account that introduces the group table goes into one cell here, so the two
        // outputs explain the groups alike.
        rows.push_back(TextRow("Handicap groups", GroupBasis(report)));
    }
    if (report.stability) {
        rows.push_back(TextRow("Resampling", StabilityExplanation(*report.stability)));
    }
    // A single source needs no breakdown, as its rounds are the total. SourcesJson lists the
    // sources even then.
    if (report.sources.size() > 1) {
        for (const RoundSource& source : report.sources) {
            // The name is first made valid UTF-8 and then passed to VisibleText, which thus gets
            // well-formed text to work on.
            rows.push_back(TextRow("Source", VisibleText(ValidUtf8(source.name)) + ": " +
                                                 std::to_string(source.rounds) +
                                                 (source.rounds == 1 ? " round" : " rounds")));
        }
    }
}

// Without resampling the whole value is null. With resampling but no index from it, the object
// stays and keeps the share, and only low and high are null.
Json HoleStabilityJson(const CourseReport& report, int hole) {
    if (!report.stability) {
        return nullptr;
    }
    const HoleStability& figures = report.stability->holes[static_cast<std::size_t>(hole - 1)];
    const HoleStability* known = StabilityOf(report, hole);
    return {{"holds", figures.holds},
            {"low", known ? Json(known->low) : Json(nullptr)},
            {"high", known ? Json(known->high) : Json(nullptr)}};
}

Json ResamplingJson(const CourseReport& report) {
    if (!report.stability) {
        return nullptr;
    }
    const IndexStability& stability = *report.stability;
    // The settings are written beside the results, so that a reader of the JSON can tell how the
    // shares came about. withSuggestion can be smaller than resamples, as some resamples may give
    // no index.
    return {{"resamples", stability.settings.resamples},
            {"seed", stability.settings.seed},
            {"scheme", stability.poisson ? "poisson" : "draws"},
            {"withSuggestion", stability.withSuggestion},
            {"oddIndexesToBack", stability.oddToBack}};
}

Json GroupsJson(const CourseReport& report) {
    if (!report.groups) {
        return nullptr;
    }
    const GroupComparison& groups = *report.groups;
    Json holes = Json::array();
    for (std::size_t h = 0; h < HoleCount; ++h) {
        const GroupHole& hole = groups.holes[h];
        // The array counts from 0 and the holes from 1, so the first entry is written as hole 1.
        holes.push_back({{"hole", h + 1},
                         {"lowRounds", hole.lowRounds},
                         {"highRounds", hole.highRounds},
                         {"lowMean", JsonNumber(hole.lowMean)},
                         {"highMean", JsonNumber(hole.highMean)},
                         {"difference", JsonNumber(hole.difference)},
                         {"differenceStandardError", JsonNumber(hole.differenceError)},
                         {"needRank", JsonNumber(hole.rank)},
                         {"indexByNeed", JsonNumber(hole.index)}});
    }
    // The gap has a value when both groups have a mean handicap. It is high minus low, the same
    // difference that PoolNotes tests against the guidance.
    const auto gap = groups.lowMeanHandicap && groups.highMeanHandicap
                         ? std::optional(*groups.highMeanHandicap - *groups.lowMeanHandicap)
                         : std::nullopt;
    return {{"low", RangeJson(groups.low, groups.lowCards, groups.lowMeanHandicap,
                              groups.lowPlayers, groups.lowByPlayer)},
            {"high", RangeJson(groups.high, groups.highCards, groups.highMeanHandicap,
                               groups.highPlayers, groups.highByPlayer)},
            {"cardsWithHandicap", groups.cardsWithHandicap},
            {"cardsBetweenGroups", groups.betweenCards},
            {"cardsBeyondGroups", groups.beyondCards},
            {"meanHandicapGap", JsonNumber(gap)},
            {"needSettled", groups.NeedSettled()},
            {"holes", holes}};
}

// Gives an empty array, not null, for a report without sources, so a reader can loop over it
// without a test.
Json SourcesJson(const CourseReport& report) {
    Json sources = Json::array();
    for (const RoundSource& source : report.sources) {
        // Each source gets its own list of the rows passed over, which is empty if there were
        // none.
        Json passed = Json::array();
        for (const PassedRow& row : source.passedOver) {
            passed.push_back({{"label", row.label}, {"line", row.line}});
        }
        const bool cards = source.kind == RoundSource::Kind::Scorecards;
        // An empty column name and a line number of 0 both mean that the source has none, and null
        // says so plainly; lines that exist have a number above 0.
        sources.push_back(
            {{"file", ValidUtf8(source.name)},
             {"kind", cards ? "scorecards" : "course file"},
             {"rounds", source.rounds},
             {"cardsWithoutScore", source.withoutScore},
             {"duplicateCards", source.duplicates},
             {"cardsOf36Holes", source.secondRounds},
             {"rowAHole", source.rowAHole},
             {"handicapColumn",
              source.handicapColumn.empty() ? Json(nullptr) : Json(source.handicapColumn)},
             {"strokeIndexLine",
              source.strokeIndexLine > 0 ? Json(source.strokeIndexLine) : Json(nullptr)},
             {"passedOverRows", passed}});
    }
    return sources;
}

} // namespace holecraft::report
