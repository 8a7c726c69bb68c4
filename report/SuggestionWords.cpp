/*
 * Puts into sentences how a stroke index was suggested, which of its choices the rounds do not
 * settle, which entries deserve a second look and why no index could be given. SuggestionNotes
 * joins the note on the nines, the notes on single indexes and those of RuleNotes, while
 * UnsettledDecisions gathers the nines and the steps not marked settled. The choices themselves
 * arrive already made, in fields such as oddToBack, settled and rearranged. The conditions here
 * pick the words for them, so a change in how a choice is made must be matched here. The functions
 * keep no state between calls.
 */
#include "report/SuggestionWords.h"

#include "report/ReportText.h"
#include "text/SafeText.h"
#include "text/Windows1252.h"
#include "text/Worded.h"
#include "text/Words.h"

#include <cmath>

namespace holecraft::report {

namespace {

// The figures of this file's notes on difficulty go through here, so they share one format; pars
// and strokes use ParText instead.
std::string Figure(double value) {
    return ReadersFigure(value);
}

// Where some rounds played a nine alone or part of the course: on which rounds the nines were
// compared.
std::string OnSharedRounds(const NineChoice& nines) {
    // An unset count gives no phrase at all. A set one gives a phrase ending in a comma and a
    // blank, because NinesNote puts it straight before "the back nine's difficulties".
    if (!nines.sharedRounds) {
        return "";
    }
    const int rounds = *nines.sharedRounds;
    return rounds == 1 ? Worded("on the one round that played all 18 holes, ")
                       : Worded("on the %1 rounds that played all 18 holes, ",
                                {CountText(static_cast<std::uint64_t>(rounds))});
}

std::string NinesNote(const NineChoice& nines) {
    // Compares an optional with 0, which is true only when the count is set and zero; an unset
    // count goes on to the comparison below. Returning here also keeps OnSharedRounds from
    // speaking of 0 rounds.
    if (nines.sharedRounds == 0) {
        return Worded("The odd indexes go to the front nine and the even ones to the back nine: "
                      "no round played all 18 holes, so the rounds cannot compare the nines (each "
                      "nine's own rounds would set the players of one nine against those of the "
                      "other).");
    }
    // Translators: %1 is empty or "on the 40 rounds that played all 18 holes, ".
    const std::string totals =
        Worded("(%1the back nine's difficulties add up to %2, the front nine's to %3)",
               {OnSharedRounds(nines), Figure(nines.back), Figure(nines.front)});
    // Positive when the back nine plays harder: a back total of 12.4 against a front total of 11.9
    // gives 0.5. The branches below rely on this sign.
    const double margin = nines.back - nines.front;
    // The margin against no difference at all: whether the back nine plays harder.
    const std::string error =
        std::isfinite(nines.standardError)
            ? Worded("twice its standard error (2 x %1 = %2), which tells it from no difference",
                     {Figure(nines.standardError), Figure(2 * nines.standardError)})
            : Worded("twice its standard error, which is unknown while a hole has fewer than two "
                     "counted rounds");
    const std::string practical = Figure(PracticalNineMargin);
    // The choice is read from oddToBack and not worked out again from the margin. The sentence
    // claims that the margin reaches the practical one and exceeds twice its standard error, so it
    // is true only as long as oddToBack is set on those terms.
    if (nines.oddToBack) {
        return Worded("The odd indexes go to the back nine and the even ones to the front nine: "
                      "the back nine plays harder by %1 %2, at least the %3 a switch needs and "
                      "more than %4.",
                      {Figure(margin), totals, practical, error});
    }
    // From here on the odd indexes stay on the front nine, and the branches say why, from the
    // smallest margin up. A margin no larger than SameDifficulty counts as no difference, so a
    // trace left by rounding is not reported as a harder back nine.
    if (margin <= SameDifficulty) {
        return Worded("The odd indexes go to the front nine and the even ones to the back nine: "
                      "the back nine does not play harder %1.",
                      {totals});
    }
    // The tolerance is taken off the threshold, so a margin that falls short of it by
    // SameDifficulty or less is treated as reaching it. It then gets the last sentence, where the
    // standard error is the reason given.
    if (margin < PracticalNineMargin - SameDifficulty) {
        return Worded("The odd indexes go to the front nine and the even ones to the back nine: "
                      "the back nine plays harder by %1 %2, less than the %3 strokes a round that "
                      "a switch needs.",
                      {Figure(margin), totals, practical});
    }
    return Worded("The odd indexes go to the front nine and the even ones to the back nine: the "
                  "back nine plays harder by %1 %2, but not by more than %3, so the rounds do not "
                  "show it clearly; the committee may still switch the nines.",
                  {Figure(margin), totals, error});
}

// The kind decides what the note's other fields mean: holes, for example, are the two other holes
// looked at for LowIndexKept, but the holes that got the following indexes for LowIndexMoved.
std::string NoteText(const AllocationNote& note) {
    const std::string index = std::to_string(note.index);
    switch (note.kind) {
    case AllocationNote::Kind::TiedForSixth:
        return Worded("Index %1 stands on hole %2, which is tied for 6th hardest and so counts "
                      "among the six hardest holes of the course.",
                      {index, std::to_string(note.hole)});
    case AllocationNote::Kind::LowIndexKept:
        return Worded("Index %1 stands on hole %2, which is not among the six hardest holes of "
                      "the course, and neither hole %3 nor hole %4 is, so it stays there (a rule "
                      "bent).",
                      {index, std::to_string(note.hole), std::to_string(note.holes[0]),
                       std::to_string(note.holes[1])});
    case AllocationNote::Kind::LowIndexMoved: {
        // For a move, from is the hole the index left and hole is the one it now stands on.
        const std::string from = std::to_string(note.from);
        const std::string to = std::to_string(note.hole);
        const std::string moved =
            note.tiedForSixth ? Worded("Index %1 was moved from hole %2 to hole %3: hole %2 is not "
                                       "among the six hardest holes of the course, hole %3 is "
                                       "(tied for 6th).",
                                       {index, from, to})
                              : Worded("Index %1 was moved from hole %2 to hole %3: hole %2 is not "
                                       "among the six hardest holes of the course, hole %3 is.",
                                       {index, from, to});
        // The indexes of one nine are all odd or all even, so its next two lie 2 and 4 above. When
        // index 1 is moved, indexes 3 and 5 are the ones handed out again, to holes[0] and
        // holes[1].
        const std::string second = std::to_string(note.index + 2);
        const std::string third = std::to_string(note.index + 4);
        const std::string first = std::to_string(note.holes[0]);
        const std::string next = std::to_string(note.holes[1]);
        // Here second and third are indexes while first and next are holes, so the arguments run
        // index, hole, index, hole. Keep that order when changing the sentence.
        const std::string again =
            NineOf(note.hole) == 0
                ? Worded("The first round of the front nine was handed out again from there: "
                         "index %1 to hole %2, index %3 to hole %4.",
                         {second, first, third, next})
                : Worded("The first round of the back nine was handed out again from there: "
                         "index %1 to hole %2, index %3 to hole %4.",
                         {second, first, third, next});
        return moved + " " + again;
    }
    case AllocationNote::Kind::SameTriad:
        // The note's hole is the first of its triad, so a note on hole 4 speaks of holes 4 to 6.
        return Worded("Indexes %1 and %2 stand in the same triad (holes %3 to %4): the guidance "
                      "gives each triad one of a nine's three lowest indexes (a rule bent).",
                      {index, std::to_string(note.otherIndex), std::to_string(note.hole),
                       std::to_string(note.hole + 2)});
    }
    return {};
}

// A phrase without a full stop, for use inside a longer sentence. UnsettledNines and UnsettledStep
// ask for it when fewPlayers is above zero; zero means that the number of players is no reason for
// doubt.
std::string ByFewPlayers(int players) {
    return WordedCount("on rounds by only %1 player", "on rounds by only %1 players",
                       static_cast<std::uint64_t>(players));
}

// Gives one reason, the first that applies, from lack of data to a margin that is too close. The
// last sentence is reached by elimination and is not tested here, so call this only for a choice
// of nines that is not settled, as UnsettledDecisions does.
std::string UnsettledNines(const NineChoice& nines, int fewPlayers) {
    const double margin = nines.back - nines.front;
    const std::string least = std::to_string(MinimumRounds);
    // When all the holes are short of rounds, the sentence says "every hole" in place of a list of
    // all 18.
    if (nines.uncertainHoles.size() == HoleCount) {
        return Worded("The choice of nines: every hole has fewer than %1 rounds, too few to rest "
                      "it on.",
                      {least});
    }
    if (!nines.uncertainHoles.empty()) {
        return WordedCount("The choice of nines: hole %2 has fewer than %3 rounds, too few to "
                           "rest it on.",
                           "The choice of nines: holes %2 have fewer than %3 rounds, too few to "
                           "rest it on.",
                           nines.uncertainHoles.size(),
                           {ListOfNumbers(nines.uncertainHoles), least});
    }
    // The count is tested for being set before it is read; when it is unset, this reason is passed
    // over. Zero has a sentence of its own, so that the reader is not told "only 0 rounds".
    if (nines.sharedRounds && *nines.sharedRounds < MinimumRounds) {
        if (*nines.sharedRounds == 0) {
            return Worded("The choice of nines: no round played all 18 holes, too few to compare "
                          "the nines on the rounds that played both.");
        }
        return WordedCount("The choice of nines: only %1 round played all 18 holes, too few to "
                           "compare the nines on the rounds that played both.",
                           "The choice of nines: only %1 rounds played all 18 holes, too few to "
                           "compare the nines on the rounds that played both.",
                           static_cast<std::uint64_t>(*nines.sharedRounds));
    }
    // The sign is dropped because the words "easier" and "harder" carry it: a margin of -0.4 reads
    // "plays 0.4 easier".
    const std::string by = Figure(std::fabs(margin));
    if (fewPlayers > 0) {
        return margin < 0 ? Worded("The choice of nines: the back nine plays %1 easier than the "
                                   "front nine, %2, too few to rest it on.",
                                   {by, ByFewPlayers(fewPlayers)})
                          : Worded("The choice of nines: the back nine plays %1 harder than the "
                                   "front nine, %2, too few to rest it on.",
                                   {by, ByFewPlayers(fewPlayers)});
    }
    // Must come before the last sentence, which prints the standard error and its double as
    // figures.
    if (!std::isfinite(nines.standardError)) {
        return Worded("The choice of nines: the standard error of the margin between them is "
                      "unknown while a hole has fewer than two counted rounds.");
    }
    // The margin against the one a switch needs: on which side of it the back nine plays.
    const std::string error = Figure(nines.standardError);
    // With a margin of 0.6 and a standard error of 0.3, twice the error is 0.6, so a needed margin
    // anywhere from 0 to 1.2 lies within reach of it and the side stays open.
    const std::string twice = Figure(2 * nines.standardError);
    const std::string need = Figure(PracticalNineMargin);
    return margin < 0 ? Worded("The choice of nines: the back nine plays %1 easier than the "
                               "front nine, which is within twice its standard error (2 x %2 = "
                               "%3) of the %4 a switch needs, so the rounds cannot tell on which "
                               "side of %4 it lies.",
                               {by, error, twice, need})
                      : Worded("The choice of nines: the back nine plays %1 harder than the "
                               "front nine, which is within twice its standard error (2 x %2 = "
                               "%3) of the %4 a switch needs, so the rounds cannot tell on which "
                               "side of %4 it lies.",
                               {by, error, twice, need});
}

// Collects the indexes in the order of bend.holes, so that the two lists can be read pair by pair.
// Holes count from 1 and the card from 0: the index of hole 5 is card[4].
std::string HolesAndIndexes(const CardIndexes& card, const RuleBend& bend) {
    std::vector<int> indexes;
    for (int hole : bend.holes) {
        indexes.push_back(card[static_cast<std::size_t>(hole - 1)]);
    }
    return WordedCount("Hole %2 has index %3", "Holes %2 have indexes %3", bend.holes.size(),
                       {ListOfNumbers(bend.holes), ListOfNumbers(indexes)});
}

} // namespace

// RuleNotes quotes this name to point the reader to that card, so a change here changes the note
// as well.
std::string NearestCardName() {
    return Worded("Nearest the method's card");
}

// Gives a clause with a capital first letter and no full stop, which RuleNotes builds into its own
// sentences. The card must be the one the bend was found on, since the indexes in the text are
// read from it.
std::string BendText(const CardIndexes& card, const RuleBend& bend) {
    const std::string where = HolesAndIndexes(card, bend);
    switch (bend.rule.kind) {
    case AllocationRule::Kind::LowestInMiddle:
        return Worded("%1, outside the middle triad of its nine and the holes next to it, where "
                      "the guidance puts a nine's lowest index",
                      {where});
    case AllocationRule::Kind::SecondInOuter:
        return Worded("%1 in the middle triad of its nine: the guidance puts a nine's "
                      "second-lowest index in an outer triad",
                      {where});
    case AllocationRule::Kind::LowIndexesApart:
        return Worded("%1, next to each other: the guidance keeps indexes 1 to %2 apart",
                      {where, std::to_string(bend.rule.upTo)});
    case AllocationRule::Kind::OffHoles: {
        std::vector<int> holes;
        for (int hole : bend.rule.holes) {
            // A zero among the rule's holes stands for no hole and is left out of the list.
            if (hole != 0) {
                holes.push_back(hole);
            }
        }
        return Worded("%1: national guidance keeps indexes 1 to %2 off holes %3",
                      {where, std::to_string(bend.rule.upTo), ListOfNumbers(holes)});
    }
    case AllocationRule::Kind::NoThreeInARow:
        // %2 serves twice, as the highest index and as a number of strokes, because a player who
        // receives that many strokes takes them on the holes with indexes 1 up to that number.
        return Worded("%1, three in a row: national guidance spreads indexes 1 to %2 so that %2 "
                      "strokes never fall on three holes in a row",
                      {where, std::to_string(bend.rule.upTo)});
    }
    return where;
}

// The order is part of the result: the nines first, then the notes on single indexes, then the
// rules. There is always at least one note, as NinesNote gives one for any choice.
std::vector<std::string> SuggestionNotes(const StrokeIndexSuggestion& suggestion) {
    std::vector<std::string> notes{NinesNote(suggestion.nines)};
    for (const AllocationNote& note : suggestion.notes) {
        notes.push_back(NoteText(note));
    }
    for (const std::string& note : RuleNotes(suggestion)) {
        notes.push_back(note);
    }
    return notes;
}

// Speaks of two cards: methodIndex, the triad method's own, and index, the one suggested. They are
// compared only when the suggestion was rearranged; the bends left on the suggested card are told
// in either case.
std::vector<std::string> RuleNotes(const StrokeIndexSuggestion& suggestion) {
    std::vector<std::string> notes;
    if (suggestion.rearranged) {
        std::vector<int> changed;
        for (int h = 1; h <= HoleCount; ++h) {
            const auto at = static_cast<std::size_t>(h - 1);
            if (suggestion.index[at] != suggestion.methodIndex[at]) {
                changed.push_back(h);
            }
        }
        std::string bent;
        // These bends are worked out afresh from the method's own card, since suggestion.bends
        // belongs to the suggested one. BendText must be given the same card, or the indexes it
        // names would be wrong.
        for (const RuleBend& bend :
             BendsOfCard(RuleSetOf(suggestion.rules).rules, suggestion.methodIndex)) {
            // The first bend opens the bracket and later ones follow a semicolon; the closing
            // bracket stands in the sentence below. LowerFirst is needed because BendText begins
            // with a capital.
            bent +=
                (bent.empty() ? " (" : "; ") + LowerFirst(BendText(suggestion.methodIndex, bend));
        }
        // Translators: %2 is empty or " (" and the rules bent, parted by semicolons.
        notes.push_back(WordedCount("The triad method's own card bends the rules in %1 place%2); "
                                    "this card, the closest to the difficulty order that bends "
                                    "fewer, differs from it on holes %3.",
                                    "The triad method's own card bends the rules in %1 places%2); "
                                    "this card, the closest to the difficulty order that bends "
                                    "fewer, differs from it on holes %3.",
                                    static_cast<std::uint64_t>(suggestion.methodBends),
                                    {bent, ListOfNumbers(changed)}));
        // Set when there is another card to tell of, the one nearest the method's own. Its changes
        // are counted against methodIndex and not against the suggested card, as the sentence says
        // "changes only %1 holes of it".
        if (suggestion.fewestChanges) {
            std::vector<int> fewer;
            for (int h = 1; h <= HoleCount; ++h) {
                const auto at = static_cast<std::size_t>(h - 1);
                if ((*suggestion.fewestChanges)[at] != suggestion.methodIndex[at]) {
                    fewer.push_back(h);
                }
            }
            notes.push_back(WordedCount(
                "Of the cards that bend no more, the one nearest the method's own changes only %1 "
                "hole of it (%2); it is the card \"%3\". This card is suggested instead because "
                "it keeps each hole nearer its place in the order of difficulty: the largest "
                "move of a hole from that place is the smallest any such card makes.",
                "Of the cards that bend no more, the one nearest the method's own changes only %1 "
                "holes of it (%2); it is the card \"%3\". This card is suggested instead because "
                "it keeps each hole nearer its place in the order of difficulty: the largest "
                "move of a hole from that place is the smallest any such card makes.",
                fewer.size(), {ListOfNumbers(fewer), NearestCardName()}));
        }
    }
    // Each bend gets its own note, and each note repeats the total as the least any card can do.
    // That holds only while the suggested card has the fewest bends of the cards that keep the
    // triads.
    for (const RuleBend& bend : suggestion.bends) {
        notes.push_back(WordedCount("%2 (a rule bent: every card that keeps the triads bends the "
                                    "rules in %1 place at least).",
                                    "%2 (a rule bent: every card that keeps the triads bends the "
                                    "rules in %1 places at least).",
                                    suggestion.bends.size(), {BendText(suggestion.index, bend)}));
    }
    return notes;
}

// An empty result means that the nines and all the steps are marked settled. Otherwise the nines
// come first and the steps follow in the order they were taken.
std::vector<std::string> UnsettledDecisions(const StrokeIndexSuggestion& suggestion) {
    std::vector<std::string> decisions;
    if (!suggestion.nines.settled) {
        decisions.push_back(UnsettledNines(suggestion.nines, suggestion.difficulty.fewPlayers));
    }
    for (const AllocationStep& step : suggestion.steps) {
        if (!step.settled) {
            decisions.push_back(UnsettledStep(suggestion, step));
        }
    }
    return decisions;
}

// Words one close choice between the hole that got the index and the runner-up. It does not test
// whether the step is settled: "within one standard error" is what remains when no other reason
// applies, so the caller must do so.
std::string UnsettledStep(const StrokeIndexSuggestion& suggestion, const AllocationStep& step) {
    const CourseDifficulty& difficulty = suggestion.difficulty;
    const auto at = [](int hole) { return static_cast<std::size_t>(hole - 1); };
    // Both holes need a finite standard error, and on the next test enough rounds, because a
    // comparison is no better than the weaker of its two sides.
    const bool known = std::isfinite(difficulty.standardError[at(step.hole)]) &&
                       std::isfinite(difficulty.standardError[at(step.runnerUp)]);
    const bool enough = difficulty.rounds[at(step.hole)] >= MinimumRounds &&
                        difficulty.rounds[at(step.runnerUp)] >= MinimumRounds;
    // The first reason that applies is the one given: few players, then an unknown error, then few
    // rounds. With 3 in fewPlayers, the players are named even if the standard error is unknown
    // too.
    const std::string why = difficulty.fewPlayers > 0 ? ByFewPlayers(difficulty.fewPlayers)
                            : !known                  ? Worded("the standard error unknown")
                            : !enough
                                ? Worded("on fewer than %1 rounds", {std::to_string(MinimumRounds)})
                                : Worded("within one standard error");
    const std::string index = std::to_string(step.index);
    const std::string hole = std::to_string(step.hole);
    const std::string runnerUp = std::to_string(step.runnerUp);
    const std::string its = Figure(difficulty.value[at(step.hole)]);
    const std::string other = Figure(difficulty.value[at(step.runnerUp)]);
    // For a move the runner-up is the hole the index came from, hence "from" in place of "over".
    // Otherwise a step reads like "Index 1 went to hole 7 over hole 3 (0.62 vs 0.58, within one
    // standard error)."
    if (step.kind == AllocationStep::Kind::Move) {
        return Worded("Index %1 was moved to hole %2 from hole %3 (%4 vs %5, %6).",
                      {index, hole, runnerUp, its, other, why});
    }
    return Worded("Index %1 went to hole %2 over hole %3 (%4 vs %5, %6).",
                  {index, hole, runnerUp, its, other, why});
}

std::string EntryToCheckNote(const EntryToCheck& entry) {
    const std::string cell = CellDescription(entry.cell);
    // The entry is quoted as it was typed, so it may hold bytes that are not UTF-8 or characters
    // that do not show; it is made valid first and visible after that.
    const std::string text = VisibleText(ValidUtf8(entry.text));
    switch (entry.kind) {
    case EntryToCheck::Kind::NoScore:
        return Worded("%1 holds \"%2\", which does not count as a score: check it.", {cell, text});
    case EntryToCheck::Kind::ExtraText:
        return Worded("%1 holds \"%2\", which counts as %3: check it.",
                      {cell, text, WithDecimalMark(ParText(entry.strokes))});
    case EntryToCheck::Kind::FarAbovePar:
        // FarAbovePar here is the threshold in strokes, not the kind of the same name in the case
        // label.
        return Worded("%1 holds \"%2\", which is more than %3 over the par of %4: check it.",
                      {cell, text, WithDecimalMark(ParText(FarAbovePar)),
                       WithDecimalMark(ParText(entry.par))});
    }
    return {};
}

namespace {

// "line 14, hole 7: "4x", which counts as 4", or for a course file "hole 7 of round 3: ...".
std::string EntryNotedWords(const EntryNoted& noted) {
    // Says the same as EntryToCheckNote but as a fragment: PooledEntriesNote joins several with
    // semicolons and ends with one "Check them." for all. A new kind needs its words in both
    // places.
    const EntryToCheck& entry = noted.entry;
    const std::string where =
        noted.line > 0
            ? Worded("line %1, hole %2", {std::to_string(noted.line), std::to_string(noted.hole)})
            : CellDescription(entry.cell);
    const std::string text = VisibleText(ValidUtf8(entry.text));
    switch (entry.kind) {
    case EntryToCheck::Kind::NoScore:
        return Worded("%1: \"%2\", which does not count as a score", {where, text});
    case EntryToCheck::Kind::ExtraText:
        return Worded("%1: \"%2\", which counts as %3",
                      {where, text, WithDecimalMark(ParText(entry.strokes))});
    case EntryToCheck::Kind::FarAbovePar:
        return Worded("%1: \"%2\", more than %3 over the par of %4",
                      {where, text, WithDecimalMark(ParText(FarAbovePar)),
                       WithDecimalMark(ParText(entry.par))});
    }
    return where;
}

} // namespace

// Has three forms: more than five entries, of which five are told and the total given; one to
// five, all told; and none kept but some passed over. A source with neither gives an empty string,
// so there is no note to show.
std::string PooledEntriesNote(const RoundSource& source) {
    constexpr std::size_t Named = 5;
    // Counts the entries kept; those past the limit are in entriesUnkept and get the sentence at
    // the end. With 8 kept, the note says "8 in all; the first 5".
    const std::size_t count = source.entriesToCheck.size();
    if (count == 0 && source.entriesUnkept == 0) {
        return {};
    }
    const std::string name = VisibleText(ValidUtf8(source.name));
    std::string entries;
    for (std::size_t k = 0; k < count && k < Named; ++k) {
        entries += (k == 0 ? "" : "; ") + EntryNotedWords(source.entriesToCheck[k]);
    }
    std::string note;
    if (count > Named) {
        note = Worded("Entries worth a second look in %1 (%2 in all; the first %3): %4. Check "
                      "them.",
                      {name, CountText(count), std::to_string(Named), entries});
    } else if (count > 0) {
        note = Worded("Entries worth a second look in %1: %2. Check them.", {name, entries});
    } else {
        // Ends in a colon and a blank so that the sentence on the entries not looked at can follow
        // directly; this is why no blank is added below when count is zero.
        note = Worded("Entries worth a second look in %1: ", {name});
    }
    if (source.entriesUnkept > 0) {
        note += (count > 0 ? " " : "") +
                WordedCount("%1 more entry, past the first %2, was not looked at.",
                            "%1 more entries, past the first %2, were not looked at.",
                            static_cast<std::uint64_t>(source.entriesUnkept),
                            {CountText(MostEntriesKept)});
    }
    return note;
}

// Expects at least one of the three lists to hold a hole, since the sentence is built around the
// reasons found. A hole may be named under more than one reason, as the lists are read
// independently.
std::string MissingDataNote(const CourseAnalysis& analysis) {
    std::vector<std::string> reasons;
    if (const auto& holes = analysis.holesWithoutPar; !holes.empty()) {
        reasons.push_back(WordedCount("hole %2 has no par", "holes %2 have no par", holes.size(),
                                      {ListOfNumbers(holes)}));
    }
    if (const auto& holes = analysis.holesWithoutData; !holes.empty()) {
        reasons.push_back(WordedCount("hole %2 has no counted round",
                                      "holes %2 have no counted round", holes.size(),
                                      {ListOfNumbers(holes)}));
    }
    if (const auto& holes = analysis.holesNotFinite; !holes.empty()) {
        reasons.push_back(WordedCount("the difficulty of hole %2 is too large to compute",
                                      "the difficulty of holes %2 is too large to compute",
                                      holes.size(), {ListOfNumbers(holes)}));
    }
    std::string list;
    for (std::size_t i = 0; i < reasons.size(); ++i) {
        // Three reasons read "a, b, and c" and two read "a, and b". The first is tested before the
        // last, so a single reason gets no joining word.
        list += (i == 0 ? "" : i + 1 == reasons.size() ? Worded(", and ") : ", ") + reasons[i];
    }
    // Only a missing par brings advice with it, even when other reasons are listed beside it.
    if (!analysis.holesWithoutPar.empty()) {
        return Worded("No stroke index is suggested: %1. Give every hole its par.", {list});
    }
    return Worded("No stroke index is suggested: %1.", {list});
}

} // namespace holecraft::report
