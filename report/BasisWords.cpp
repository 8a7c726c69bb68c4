/*
 * Tells in words and as JSON what the figures of a course report rest on: which cards, pars, dates
 * and card in use went in, what was passed over, and how gaps, resamples and rules were handled.
 * BasisSentences walks the report in a fixed order and adds a sentence only where the report holds
 * the fact, asking small helpers for the lists and origins inside the sentences. PoolBasisJson
 * gives a related set of facts as data, with null for much of what is unknown, and shares
 * CardInUseWords with the sentences. Nothing is kept between calls, but the order of the sentences
 * matters, since some refer to the one above them. Names read from files are made valid UTF-8
 * before they go out.
 */
#include "report/BasisWords.h"

#include "analysis/PlayerErrors.h"

#include "text/NumberText.h"
#include "text/SafeText.h"
#include "text/Windows1252.h"
#include "text/Worded.h"

#include <algorithm>
#include <numeric>

namespace holecraft::report {

namespace {

// A file as the basis names it: - is standard input, wherever the basis names it.
std::string FileWords(const std::string& name) {
    return name == "-" ? Worded("standard input") : name;
}

// Needs at least one of from and to, since with neither the last branch would read an empty
// optional. PassedOverWords asks for it only once cards were counted as outside the dates.
std::string SeasonWords(const PoolBasis& basis) {
    if (basis.from && basis.to) {
        return Worded("%1 to %2", {DateText(*basis.from), DateText(*basis.to)});
    }
    return basis.from ? Worded("from %1", {DateText(*basis.from)})
                      : Worded("to %1", {DateText(*basis.to)});
}

} // namespace

std::string CardInUseWords(const CardInUseOrigin& origin, ReportReader reader) {
    // A line of 0 means that no stroke index row was read, so lines count from 1 and the empty
    // text stands for "no row" in the tests below.
    const std::string row =
        origin.strokeIndexLine > 0
            ? Worded("the stroke index row on line %1 of %2",
                     {std::to_string(origin.strokeIndexLine), FileWords(origin.file)})
            : std::string();
    if (origin.given) {
        const std::string given = reader == ReportReader::Window
                                      ? Worded("the one typed in the boxes of the window")
                                      : Worded("the one --current gives");
        return row.empty() ? given : Worded("%1, over %2", {given, row});
    }
    return row;
}

// The switch has no default, so a compiler that checks enum switches can point out a Kind added
// without words. The empty text after it is what a value matching no case gets.
std::string ParsOriginWords(const ParsOrigin& origin) {
    switch (origin.kind) {
    case ParsOrigin::Kind::Given:
        return "--par";
    case ParsOrigin::Kind::CourseFile:
        return Worded("the course file %1", {FileWords(origin.file)});
    case ParsOrigin::Kind::ParRow:
        if (origin.overruledLine > 0) {
            return Worded("the par row on line %1 of %2, which names the course; the par row on "
                          "line %3, which names none and gives other pars, stands above its "
                          "cards too and is not taken",
                          {std::to_string(origin.line), FileWords(origin.file),
                           std::to_string(origin.overruledLine)});
        }
        return Worded("the par row on line %1 of %2",
                      {std::to_string(origin.line), FileWords(origin.file)});
    case ParsOrigin::Kind::ParColumn:
        return Worded("the Par column of %1", {FileWords(origin.file)});
    }
    return {};
}

// The three reasons come in a fixed order, and one with a count of zero is left out.
// BasisSentences drops its whole sentence when the text comes back empty.
std::string PassedOverWords(const PoolBasis& basis) {
    std::vector<std::string> parts;
    // The tests for a count above zero before each use also keep a negative int from turning into
    // a huge unsigned count here.
    const auto cards = [](int count) { return static_cast<std::uint64_t>(count); };
    if (basis.passedOver.otherGroup > 0) {
        parts.push_back(WordedCount("%1 card of another course, tee or gender",
                                    "%1 cards of another course, tee or gender",
                                    cards(basis.passedOver.otherGroup)));
    }
    if (basis.passedOver.outsideDates > 0) {
        // WordedCount puts the count in %1, so the texts passed in braces start at %2. The same
        // numbering holds for the other calls with extra texts.
        parts.push_back(WordedCount("%1 card played outside %2", "%1 cards played outside %2",
                                    cards(basis.passedOver.outsideDates), {SeasonWords(basis)}));
    }
    if (basis.passedOver.undated > 0) {
        parts.push_back(WordedCount("%1 card without a date", "%1 cards without a date",
                                    cards(basis.passedOver.undated)));
    }
    return ListOfTexts(parts);
}

namespace {

// "hole: count" for each hole with some, as the basis lists the holes filled in.
std::string PerHole(const std::array<int, HoleCount>& counts) {
    // Index h is hole h + 1, and holes with a count of zero are skipped: counts of 0, 2, 0, 1 and
    // then zeros give "2: 2, 4: 1". With no count above zero the text is empty.
    std::string text;
    for (std::size_t h = 0; h < HoleCount; ++h) {
        if (counts[h] > 0) {
            text += (text.empty() ? "" : ", ") + std::to_string(h + 1) + ": " +
                    std::to_string(counts[h]);
        }
    }
    return text;
}

// How the holes picked up counted.
std::string PickUpWords(const CourseReport& report) {
    // Both counts are needed, since the wording turns on how many of the pick-ups were scored as
    // par + 2. If either is unknown, nothing is said.
    if (!report.pickUps || !report.pickUpsAtParPlusTwo) {
        return {};
    }
    const auto total = [](const std::array<int, HoleCount>& counts) {
        return std::accumulate(counts.begin(), counts.end(), 0);
    };
    const int all = total(*report.pickUps);
    const int atParPlusTwo = total(*report.pickUpsAtParPlusTwo);
    // Where every hole so filled is a pick-up, its list stands above already.
    const auto count = static_cast<std::uint64_t>(all);
    // This compares two optional arrays, so it holds only if net double bogeys were filled in and
    // match the pick-ups on each of the holes. Equal totals spread over different holes do not
    // pass. "Those holes" then points at the list BasisSentences has just given.
    if (atParPlusTwo == 0 && report.netDoubleBogeys == report.pickUps) {
        return WordedCount("That hole is a pick-up (NR, P, PU or X) on its card, a poor score "
                           "rather than a missing one.",
                           "Each of those holes is a pick-up (NR, P, PU or X) on its card, a "
                           "poor score rather than a missing one.",
                           count);
    }
    // The text ends in a space because one of the three endings below is always joined to it.
    const std::string text = WordedCount("The cards give %1 pick-up (NR, P, PU or X), a poor "
                                         "score rather than a missing one (hole: pick-ups): %2. ",
                                         "The cards give %1 pick-ups (NR, P, PU or X), a poor "
                                         "score rather than a missing one (hole: pick-ups): %2. ",
                                         count, {PerHole(*report.pickUps)});
    // No pick-up could be scored by the card in use, so this ending must not say "as above", which
    // the two after it do.
    if (atParPlusTwo == all) {
        return text + WordedCount("It counts as par + 2, the net double bogey of a scratch "
                                  "player, since the card in use or the card's handicap that net "
                                  "double bogey takes is not known.",
                                  "Each counts as par + 2, the net double bogey of a scratch "
                                  "player, since the card in use or the card's handicap that net "
                                  "double bogey takes is not known.",
                                  count);
    }
    if (atParPlusTwo == 0) {
        return text + WordedCount("It counts as net double bogey by the card in use, as above.",
                                  "Each counts as net double bogey by the card in use, as above.",
                                  count);
    }
    // What remains is a mix: with 5 pick-ups of which 2 count as par + 2, the text says "2 of
    // them" and leaves the other 3 to "the others".
    return text + Worded("%1 of them, on cards without a handicap, count as par + 2, the net "
                         "double bogey of a scratch player; the others as net double bogey by "
                         "the card in use, as above.",
                         {std::to_string(atParPlusTwo)});
}

// Lists holes with fewer scored rounds than the analysis has: with 40 rounds and 38 on hole 7, it
// gives "7: 2". The hole number comes from the figures themselves, not from the position in the
// list. The text is empty when no hole lacks a score.
std::string NoReturns(const CourseReport& report) {
    std::string text;
    for (const HoleFigures& hole : report.analysis.holes) {
        const int left = report.analysis.rounds - hole.rounds;
        if (left > 0) {
            text += (text.empty() ? "" : ", ") + std::to_string(hole.hole) + ": " +
                    std::to_string(left);
        }
    }
    return text;
}

// The name "-" is put into words first, so the sentences say standard input here as they do in the
// origins of pars and cards.
std::string FileName(const RoundSource& source) {
    return VisibleText(ValidUtf8(FileWords(source.name)));
}

// "length (line 4), total (lines 40 and 80)": each label once, in the order they first come,
// with the first few of its lines.
std::string RowsText(const std::vector<PassedRow>& rows) {
    constexpr std::size_t Listed = 8;
    // A vector searched from the start keeps the labels in the order they first came, which a
    // sorted map would lose.
    std::vector<std::pair<std::string, std::vector<int>>> labels;
    for (const PassedRow& row : rows) {
        auto found = std::find_if(labels.begin(), labels.end(),
                                  [&row](const auto& label) { return label.first == row.label; });
        // Inserting may move the elements and make old iterators invalid, so found is taken anew
        // from what insert returns before a line is added through it.
        if (found == labels.end()) {
            found = labels.insert(labels.end(), {row.label, {}});
        }
        found->second.push_back(row.line);
    }
    std::string text;
    for (const auto& [label, lines] : labels) {
        std::string listed;
        // Exactly eight lines are still listed in full. With nine, the first eight are followed by
        // "and 1 more", so the remainder named is at least 1.
        if (lines.size() <= Listed) {
            listed = ListOfNumbers(lines);
        } else {
            for (std::size_t l = 0; l < Listed; ++l) {
                listed += std::to_string(lines[l]) + ", ";
            }
            // Takes off the ", " after the last number. The loop has run Listed times by now, so
            // there are always two characters to remove.
            listed.resize(listed.size() - 2);
            listed = Worded("%1 and %2 more", {listed, std::to_string(lines.size() - Listed)});
        }
        // The number of lines only chooses between "line" and "lines" and is not printed, which is
        // why the patterns use %2 and %3 but no %1.
        text += (text.empty() ? "" : ", ") +
                WordedCount("%2 (line %3)", "%2 (lines %3)", lines.size(), {label, listed});
    }
    return text;
}

// What was made of an export beyond reading a card a row.
// `before`: the files read before it, in which a card given twice was first given.
void AddExportSentences(const RoundSource& source, const std::vector<std::string>& before,
                        std::vector<std::string>& sentences) {
    const std::string file = FileName(source);
    // The file added no round of its own and its cards were duplicates. One sentence says so, and
    // the return below skips the details of how it was read, which would describe cards that count
    // elsewhere.
    if (source.rounds == 0 && source.duplicates > 0) {
        // With no earlier file to name, a general phrase fills the place, so that the sentence
        // does not end up with a gap in it.
        const std::string earlier =
            before.empty() ? Worded("the files before it") : ListOfTexts(before);
        // The singular names no number, so %1 is the file there but the count in the plural. That
        // is why two separate patterns with their own lists of texts are used.
        sentences.push_back(
            source.duplicates == 1
                ? Worded("The one card of %1 is already in %2, with the same date, player and "
                         "strokes, and counted once there.",
                         {file, earlier})
                : Worded("All %1 cards of %2 are already in %3, with the same date, player and "
                         "strokes, and counted once there.",
                         {std::to_string(source.duplicates), file, earlier}));
        return;
    }
    if (source.rowAHole) {
        sentences.push_back(
            Worded("%1 gives a row a hole; its rows were gathered into cards.", {file}));
    }
    // One of these two is added for each export that gets this far, since a reader needs to know
    // whether the handicap groups could draw on the file. An empty column name means that none was
    // found.
    sentences.push_back(
        source.handicapColumn.empty()
            ? Worded("%1 has no column of handicaps (such as Handicap, HI, HCP or Playing "
                     "Handicap), so its cards are in no handicap group.",
                     {file})
            : Worded("Handicaps are read from the column \"%1\" of %2.",
                     {VisibleText(source.handicapColumn), file}));
    const auto cards = [](int count) { return static_cast<std::uint64_t>(count); };
    if (source.secondRounds > 0) {
        sentences.push_back(WordedCount("%1 card of 36 holes in %2 was read as two rounds each.",
                                        "%1 cards of 36 holes in %2 were read as two rounds each.",
                                        cards(source.secondRounds), {file}));
    }
    if (source.withoutScore > 0) {
        sentences.push_back(WordedCount("%1 card of %2 has no counted stroke at all and is left "
                                        "out.",
                                        "%1 cards of %2 have no counted stroke at all and are "
                                        "left out.",
                                        cards(source.withoutScore), {file}));
    }
    // Duplicates seen here come from a file that also added rounds, because a file with duplicates
    // and no rounds has already returned above.
    if (source.duplicates > 0) {
        sentences.push_back(WordedCount("%1 card in %2 was given before, with the same date, "
                                        "player and strokes, and counted once.",
                                        "%1 cards in %2 were given before, with the same date, "
                                        "player and strokes, and counted once.",
                                        cards(source.duplicates), {file}));
    }
    if (!source.passedOver.empty()) {
        sentences.push_back(
            Worded("Rows of %1 passed over as no cards: %2.", {file, RowsText(source.passedOver)}));
    }
}

} // namespace

// Names only the parts of the key that are set: a course "Old" with no tee and gender "W" gives
// "course Old, gender W". A key with no parts gives an empty text, so BasisSentences tests for
// that before building its sentence.
std::string GroupWords(const GroupKey& group) {
    const auto named = [](const std::string& name) { return VisibleText(ValidUtf8(name)); };
    std::string words;
    for (const std::string& part :
         {group.course.empty() ? std::string() : Worded("course %1", {named(group.course)}),
          group.tee.empty() ? std::string() : Worded("tee %1", {named(group.tee)}),
          group.gender.empty() ? std::string() : Worded("gender %1", {named(group.gender)})}) {
        if (!part.empty()) {
            words += (words.empty() ? "" : ", ") + part;
        }
    }
    return words;
}

// Returns the sentences in the order they are to be read. Moving a block can break the sense, as
// later sentences use words such as "those holes", "as above" and "this many" for what an earlier
// one said.
std::vector<std::string> BasisSentences(const CourseReport& report) {
    std::vector<std::string> sentences;
    // The window words its own controls, where holecraft-rate names its options.
    const bool window = report.reader == ReportReader::Window;
    // Without a basis, the facts about the pool (group, pars, dates, files, card in use) are
    // skipped, while the blocks further down still speak from the rest of the report.
    if (report.basis) {
        const PoolBasis& basis = *report.basis;
        if (!basis.group.Empty()) {
            sentences.push_back(
                basis.groups > 1 ? Worded("These are the cards of %1; cards of other courses, "
                                          "tees or genders have analyses of their own.",
                                          {GroupWords(basis.group)})
                                 : Worded("These are the cards of %1.", {GroupWords(basis.group)}));
        }
        if (basis.pars) {
            sentences.push_back(Worded("The pars are those of %1.",
                                       {VisibleText(ValidUtf8(ParsOriginWords(*basis.pars)))}));
        }
        // Zero players means the number is not known and is left out of the wording. Dates with
        // players, dates alone and players alone each have their own sentence; with neither,
        // nothing is added.
        const auto players = static_cast<std::uint64_t>(basis.players);
        if (basis.first && basis.last) {
            const std::string first = DateText(*basis.first);
            const std::string last = DateText(*basis.last);
            sentences.push_back(
                basis.players > 0
                    ? WordedCount("The rounds were played from %2 to %3, by %1 player.",
                                  "The rounds were played from %2 to %3, by %1 players.", players,
                                  {first, last})
                    : Worded("The rounds were played from %1 to %2.", {first, last}));
        } else if (basis.players > 0) {
            sentences.push_back(WordedCount("The rounds were played by %1 player; the cards give "
                                            "no date.",
                                            "The rounds were played by %1 players; the cards give "
                                            "no date.",
                                            players));
        }
        if (const std::string passed = PassedOverWords(basis); !passed.empty()) {
            sentences.push_back(Worded("Passed over: %1.", {passed}));
        }
        // Each file joins the list only after its own sentences are made, so a file is never named
        // as the earlier home of its own duplicates. Files that are not scorecards join it too.
        std::vector<std::string> before;
        for (const RoundSource& source : report.sources) {
            if (source.kind == RoundSource::Kind::Scorecards) {
                AddExportSentences(source, before, sentences);
            }
            before.push_back(FileName(source));
        }
        if (basis.cardInUse) {
            sentences.push_back(
                Worded("The card in use is %1.",
                       {VisibleText(ValidUtf8(CardInUseWords(*basis.cardInUse, report.reader)))}));
        }
    }
    // A set value means that filling in was considered, even if every count is zero. An empty text
    // afterwards stands for "no hole filled" and steers the branches below. The list has the form
    // PerHole gives, so a change to one calls for the same change to the other.
    if (report.netDoubleBogeys) {
        std::string text;
        for (std::size_t h = 0; h < HoleCount; ++h) {
            const int filled = (*report.netDoubleBogeys)[h];
            if (filled > 0) {
                text += (text.empty() ? "" : ", ") + std::to_string(h + 1) + ": " +
                        std::to_string(filled);
            }
        }
        // Nothing was filled in, for one of two reasons: the cards with handicaps had no gaps, or
        // no card had a handicap to work with.
        if (text.empty()) {
            sentences.push_back(report.anyHandicap
                                    ? Worded("No hole of a card with a handicap is without a "
                                             "score.")
                                    : Worded("No card gives a handicap, so no hole counts as net "
                                             "double bogey."));
        } else {
            // The two wordings differ only at the end: where pick-ups are known, the reader is
            // also told that they count as par + 2 when the card in use is judged, so that its own
            // ranking does not favour it.
            sentences.push_back(
                report.pickUps
                    ? Worded("A hole without a score on a card with a handicap counts as net "
                             "double bogey by the card in use, as the handicap rules score it "
                             "(hole: rounds): %1. The strokes filled in follow the card in use, "
                             "so of two holes that play alike the one it ranks harder gains a "
                             "little: the filling leans toward the card in use. The card in use "
                             "is therefore judged on the rounds without the holes so filled, the "
                             "pick-ups among them counted as par + 2 instead, which follows no "
                             "card.",
                             {text})
                    : Worded("A hole without a score on a card with a handicap counts as net "
                             "double bogey by the card in use, as the handicap rules score it "
                             "(hole: rounds): %1. The strokes filled in follow the card in use, "
                             "so of two holes that play alike the one it ranks harder gains a "
                             "little: the filling leans toward the card in use. The card in use "
                             "is therefore judged on the rounds without the holes so filled.",
                             {text}));
        }
        // How handicaps became strokes matters only if some hole was filled in, so both branches
        // ask for a non-empty text. By the formula quoted, an index of 10 with slope 113, rating
        // 73 and par 72 gives 11 strokes.
        if (!text.empty() && report.teeRating) {
            sentences.push_back(Worded("Each card's Handicap Index is made a course handicap by "
                                       "the slope %1 and course rating %2 given (index x slope / "
                                       "113 + rating - par), which gives the strokes received.",
                                       {WithDecimalMark(GeneralText(report.teeRating->slope)),
                                        WithDecimalMark(GeneralText(report.teeRating->rating))}));
        } else if (!text.empty()) {
            sentences.push_back(
                window ? Worded("The handicaps are taken as the strokes received on the card; a "
                                "Handicap Index would need the tee's slope and course rating "
                                "(the Slope and Rating of the Tee, among the choices) to become "
                                "a course handicap.")
                       : Worded("The handicaps are taken as the strokes received on the card; a "
                                "Handicap Index would need the tee's slope and course rating "
                                "(--slope and --rating) to become a course handicap."));
        }
    }
    // Has to follow the net double bogey sentences, because the pick-up wording refers back to
    // their list and their rule.
    if (const std::string pickUps = PickUpWords(report); !pickUps.empty()) {
        sentences.push_back(pickUps);
    }
    // Stands outside the block on net double bogeys, so that a slope and rating that had no effect
    // are explained even when nothing was filled in. Other values of teeRatingUnused add no
    // sentence.
    if (report.teeRatingUnused == TeeRatingUnused::NoCardInUse) {
        sentences.push_back(
            window ? Worded("The slope and course rating given are not used: they make a "
                            "Handicap Index the strokes received for net double bogey, which "
                            "takes the card in use (typed in the boxes, or a stroke index row).")
                   : Worded("The slope and course rating given (--slope and --rating) are not "
                            "used: they make a Handicap Index the strokes received for net "
                            "double bogey, which takes the card in use (--current, or a stroke "
                            "index row)."));
    } else if (report.teeRatingUnused == TeeRatingUnused::CourseHandicaps) {
        sentences.push_back(
            window ? Worded("The slope and course rating given are not used: the cards give "
                            "course or playing handicaps, which are taken as the strokes "
                            "received as they are.")
                   : Worded("The slope and course rating given (--slope and --rating) are not "
                            "used: the cards give course or playing handicaps, which are taken "
                            "as the strokes received as they are."));
    }
    if (const std::string left = NoReturns(report); !left.empty()) {
        sentences.push_back(Worded("Rounds without a score on a hole, left out of its figures "
                                   "(hole: rounds): %1.",
                                   {left}));
    }
    // Zero means there is no shortage of players to report. Otherwise the count picks the singular
    // or plural and MinimumPlayers goes into %2, so the sentence follows that constant if it
    // changes.
    if (const int players = report.analysis.fewPlayers; players > 0) {
        sentences.push_back(WordedCount(
            "The rounds are by only %1 player, fewer than the %2 it takes to make the players "
            "the units, so each round is taken as a unit of its own. Rounds by one player are "
            "not independent: the standard errors and the resamples make the figures look surer "
            "than they are, and no decision is counted as settled on these rounds.",
            "The rounds are by only %1 players, fewer than the %2 it takes to make the players "
            "the units, so each round is taken as a unit of its own. Rounds by one player are "
            "not independent: the standard errors and the resamples make the figures look surer "
            "than they are, and no decision is counted as settled on these rounds.",
            static_cast<std::uint64_t>(players), {std::to_string(MinimumPlayers)}));
    }
    if (report.stability) {
        sentences.push_back(report.stability->byPlayer
                                ? Worded("Resamples draw whole players, each with all their "
                                         "rounds, since rounds by one player are not "
                                         "independent; the standard errors are taken the same "
                                         "way.")
                                : Worded("Resamples draw whole rounds."));
        // "With this many" leans on the sentence just added, so this must come right after it.
        // Drawing n of n with replacement picks a given unit a number of times that nears a
        // Poisson count of mean 1 as n grows: for n = 1000, the chance of no pick is 0.3677
        // against 0.3679.
        if (report.stability->poisson) {
            sentences.push_back(Worded(
                "With this many, each resample counts every one of them a number of times "
                "drawn from the Poisson distribution of mean 1 (the Poisson bootstrap), which "
                "for pools this large gives the figures of drawing as many as there are, with "
                "one pass over the pool for many resamples."));
        }
    }
    // No suggestion means no rules to name. Only National is told apart, so any other rule set is
    // worded as the guidance; adding one means widening this test.
    if (report.analysis.suggestion) {
        const bool national = report.analysis.suggestion->rules == RuleSet::Name::National;
        if (report.reader == ReportReader::Window) {
            sentences.push_back(national ? Worded("The suggested index keeps the guidance's "
                                                  "recommendations and the national ones.")
                                         : Worded("The suggested index keeps the guidance's "
                                                  "recommendations."));
        } else {
            sentences.push_back(national ? Worded("The suggested index keeps the guidance's "
                                                  "recommendations and the national ones "
                                                  "(--rules national).")
                                         : Worded("The suggested index keeps the guidance's "
                                                  "recommendations (--rules guidance, the "
                                                  "default; --rules national adds the national "
                                                  "ones)."));
        }
    }
    return sentences;
}

// Builds the part that needs no pool basis first and returns just that when there is none. The
// keys from "group" on are then absent rather than null, which a reader of the JSON has to allow
// for.
Json PoolBasisJson(const CourseReport& report) {
    Json noReturns = Json::array();
    for (const HoleFigures& hole : report.analysis.holes) {
        // One number per hole, zeros included, so that position gives the hole. The sentence made
        // by NoReturns lists only holes that lack a score.
        noReturns.push_back(report.analysis.rounds - hole.rounds);
    }
    // Null says that no filling was considered, while an array of zeros says that it was and no
    // hole needed it.
    Json filled = nullptr;
    if (report.netDoubleBogeys) {
        filled = *report.netDoubleBogeys;
    }
    const auto perHole = [](const std::optional<std::array<int, HoleCount>>& counts) {
        return counts ? Json(*counts) : Json(nullptr);
    };
    // In this library a braced list of pairs that each begin with a string becomes an object, so
    // each entry has to keep that shape or the whole turns into an array.
    Json basis = {
        {"noReturns", noReturns},
        {"netDoubleBogeys", filled},
        {"pickUps", perHole(report.pickUps)},
        {"pickUpsAtParPlusTwo", perHole(report.pickUpsAtParPlusTwo)},
        {"rules", report.analysis.suggestion
                      ? Json(std::string(NameOf(report.analysis.suggestion->rules)))
                      : Json(nullptr)},
        {"resampledBy",
         report.stability ? Json(report.stability->byPlayer ? "player" : "round") : Json(nullptr)},
    };
    if (!report.basis) {
        return basis;
    }
    const PoolBasis& pool = *report.basis;
    const auto date = [](const std::optional<Day>& day) {
        return day ? Json(DateText(*day)) : Json(nullptr);
    };
    // The group is null only when the whole key is empty; within a group, a part that is not set
    // is an empty string. ValidUtf8 matters because the library by default throws when it writes
    // out a string that is not valid UTF-8.
    basis["group"] = pool.group.Empty() ? Json(nullptr)
                                        : Json{{"course", ValidUtf8(pool.group.course)},
                                               {"tee", ValidUtf8(pool.group.tee)},
                                               {"gender", ValidUtf8(pool.group.gender)}};
    basis["firstDate"] = date(pool.first);
    basis["lastDate"] = date(pool.last);
    // Written as it stands, so an unknown number of players shows as 0 here, where the sentences
    // leave it out.
    basis["players"] = pool.players;
    // This is a phrase rather than a code, and for a card given directly it changes with
    // report.reader, so scripts should not compare it with fixed words.
    basis["cardInUseFrom"] = pool.cardInUse
                                 ? Json(ValidUtf8(CardInUseWords(*pool.cardInUse, report.reader)))
                                 : Json(nullptr);
    basis["passedOver"] = {{"otherGroup", pool.passedOver.otherGroup},
                           {"outsideDates", pool.passedOver.outsideDates},
                           {"undated", pool.passedOver.undated}};
    return basis;
}

} // namespace holecraft::report
