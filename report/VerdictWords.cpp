/*
 * Turns the judgement of a course's stroke-index card into sentences and JSON. CardInUseLines,
 * CardInUseAnswer and CardInUseJson each get their verdict from VerdictOf, so for one report they
 * agree on the advice, and the private helpers word one part of it each. The other functions start
 * from the suggestion in the analysis: they estimate the rounds still needed, derive further
 * cards, or compare the suggested card with the one that altered rounds would give. Nothing is
 * stored between calls, and a missing suggestion yields an empty or null result rather than an
 * error. Sentences are built from numbered placeholders, so the order of the arguments must follow
 * the numbers in the text.
 */
#include "report/VerdictWords.h"

#include "analysis/CardVerdict.h"
#include "analysis/PlayerErrors.h"
#include "analysis/ReferenceMix.h"
#include "report/SuggestionWords.h"
#include "text/NumberText.h"
#include "text/Worded.h"
#include "text/Words.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace holecraft::report {

namespace {

// The card in use is judged on the rounds as they were, the holes counted as net double
// bogey left out: their strokes follow the card being judged, and would lean the rounds
// toward it. The card it is told to change to is still the suggestion of all the rounds.
std::optional<CardVerdict> VerdictOf(const CourseReport& report) {
    if (!report.current || !report.analysis.suggestion) {
        return std::nullopt;
    }
    // Without a separate analysis that leaves the filled holes out, or where that analysis reached
    // no suggestion, the card is judged on the suggestion as it stands.
    if (!report.withoutFilling || !report.withoutFilling->suggestion) {
        return JudgeCardInUse(*report.current, *report.analysis.suggestion);
    }
    // A copy, since the report is const. Only the difficulties and the figures on the nines are
    // swapped below; the index, steps and rules stay those of all the rounds, so the changes
    // listed still lead to the card the report suggests.
    StrokeIndexSuggestion judged = *report.analysis.suggestion;
    judged.difficulty = report.withoutFilling->suggestion->difficulty;
    judged.nines = report.withoutFilling->suggestion->nines;
    return JudgeCardInUse(*report.current, judged);
}

// A band of the reference mix as a sentence names it: "up to 9.9", "28 and over".
std::string BandText(int band) {
    // Bands are numbered from 0, and any number past 2 reads as the open-ended last band. The
    // limits are written out again in MixNote's description of the reference mix, so the two must
    // be changed together.
    switch (band) {
    case 0:
        return Worded("up to %1", {WithDecimalMark("9.9")});
    case 1:
        return Worded("%1 to %2", {"10", WithDecimalMark("18.9")});
    case 2:
        return Worded("%1 to %2", {"19", WithDecimalMark("27.9")});
    default:
        return Worded("%1 and over", {"28"});
    }
}

// A count of standard errors as the verdict quotes them: one decimal, "more than 40" past that.
std::string ErrorsText(double errors) {
    // Written as a negated less-than so that NaN, for which every comparison is false, takes this
    // branch along with infinity and is not printed as a figure.
    if (!(errors < 40)) {
        return Worded("more than 40");
    }
    return DecimalText(errors, 1);
}

// Two decimals, one more than ErrorsText gives. CardInUseLines and RuleOfJudging both quote the
// threshold through here, so the same figure appears in both sentences.
std::string ThresholdText(double threshold) {
    return DecimalText(threshold, 2);
}

std::string AnswerLine(const CardVerdict& verdict) {
    switch (verdict.advice) {
    case CardAdvice::TooFew:
        // Too few players is reported ahead of holes short of rounds, so where both hold only the
        // players are named. The count fills %1 and the list that follows it starts at %2.
        if (verdict.fewPlayers > 0) {
            return WordedCount("The rounds are too few to judge the card: they are by only %1 "
                               "player, fewer than the %2 it takes to make the players the units.",
                               "The rounds are too few to judge the card: they are by only %1 "
                               "players, fewer than the %2 it takes to make the players the "
                               "units.",
                               static_cast<std::uint64_t>(verdict.fewPlayers),
                               {std::to_string(MinimumPlayers)});
        }
        // Here the count only chooses between "hole" and "holes": neither text quotes %1, and the
        // hole numbers themselves come in as %2.
        return WordedCount("The rounds are too few to judge the card: hole %2 has fewer than the "
                           "%3 counted rounds a decision needs.",
                           "The rounds are too few to judge the card: holes %2 have fewer than "
                           "the %3 counted rounds a decision needs.",
                           verdict.fewRounds.size(),
                           {ListOfNumbers(verdict.fewRounds), std::to_string(MinimumRounds)});
    case CardAdvice::Change:
        // The advice to change can rest on the rounds, the rules or both. Once the rounds are
        // ruled out here the rules must be the reason, so the later texts can take the rounds'
        // call as given.
        if (!verdict.RoundsCallForChange()) {
            return Worded("Change to the suggested card: the rules call for it, though the rounds "
                          "do not.");
        }
        return verdict.RulesCallForChange()
                   ? Worded("Change to the suggested card: the rounds call for it, and so do the "
                            "rules.")
                   : Worded("Change to the suggested card: the rounds call for it.");
    // Keep leaves the switch for the return below it, which also gives the function a result on
    // every path.
    case CardAdvice::Keep:
        break;
    }
    return Worded("Keep the card in use: neither the rounds nor the rules call for a change.");
}

// In a comparison "lower" and "higher" refer to the index on the card, not to difficulty. If the
// card gives hole 5 index 3 and hole 8 index 7 while the rounds show hole 8 the harder, then lower
// is 5, higher is 8, and the line ends "(3, against 7)".
std::string OrderLine(const OrderComparison& comparison) {
    return Worded("The rounds: hole %1 plays harder than hole %2 by %3 strokes (%4 standard "
                  "errors of the difference), where the card in use gives hole %2 the lower "
                  "index (%5, against %6).",
                  {std::to_string(comparison.higher), std::to_string(comparison.lower),
                   ReadersFigure(comparison.difference), ErrorsText(comparison.standardErrors),
                   std::to_string(comparison.lowerIndex), std::to_string(comparison.higherIndex)});
}

std::string NinesLine(const NinesComparison& nines) {
    // The margin is signed, positive where the back nine plays harder. The sentence names the
    // harder nine and so needs a size without a sign: a margin of -0.4 reads as the front nine
    // playing harder by 0.4.
    const std::string margin =
        nines.margin >= 0 ? Worded("the back nine plays harder than the front by %1 strokes",
                                   {ReadersFigure(nines.margin)})
                          : Worded("the front nine plays harder than the back by %1 strokes",
                                   {ReadersFigure(-nines.margin)});
    const std::string need = ReadersFigure(PracticalNineMargin);
    // The standard errors quoted are the distance from the practical margin, not from zero. A card
    // with its odd indexes on the front goes against the rounds when the margin lies beyond that
    // limit, and one with them on the back when it falls short.
    if (nines.oddToFront) {
        return Worded("The rounds: %1, %2 standard errors beyond the %3 that gives the back nine "
                      "the odd indexes, where the card in use gives them to the front nine.",
                      {margin, ErrorsText(nines.standardErrors), need});
    }
    return Worded("The rounds: %1, %2 standard errors short of the %3 that the odd indexes on "
                  "the back nine need, where the card in use gives them to the back nine.",
                  {margin, ErrorsText(nines.standardErrors), need});
}

std::vector<std::string> RuleLines(const CourseReport& report, const CardVerdict& verdict) {
    std::vector<std::string> lines;
    if (!verdict.ninesKept) {
        lines.push_back(Worded("The rules: its odd indexes are not all on one nine, as the triad "
                               "method has them."));
    }
    if (!verdict.triadsKept) {
        lines.push_back(Worded("The rules: it does not hand each nine's indexes out in rounds of "
                               "three, one to each triad, as the triad method does."));
    }
    for (const RuleBend& bend : verdict.bends) {
        // Translators: %1 is a rule bent, as in "hole 3 has index 1".
        lines.push_back(
            Worded("The rules: %1 (a rule bent).", {LowerFirst(BendText(*report.current, bend))}));
    }
    // The order of these tests matters. A card that keeps everything is dealt with first; next
    // comes a known smaller number of bends; only then does a card with its nines and triads
    // intact mean that its bends cannot be reduced. The last branch is left for a card that breaks
    // the nines or the triads and has no such number to quote.
    if (verdict.ninesKept && verdict.triadsKept && verdict.bends.empty()) {
        lines.push_back(Worded("The rules: it keeps the triads and every recommendation of the "
                               "set the suggestion keeps."));
    } else if (verdict.fewestBends) {
        lines.push_back(WordedCount("A card that keeps the triads on the same nines bends only %1 "
                                    "place: what the rules ask does not change with any number "
                                    "of rounds.",
                                    "A card that keeps the triads on the same nines bends only %1 "
                                    "places: what the rules ask does not change with any number "
                                    "of rounds.",
                                    static_cast<std::uint64_t>(*verdict.fewestBends)));
    } else if (verdict.ninesKept && verdict.triadsKept) {
        lines.push_back(Worded("Every card that keeps the triads on the same nines bends as many "
                               "places: these bends call for no change."));
    } else {
        lines.push_back(Worded("What the rules ask does not change with any number of rounds."));
    }
    return lines;
}

std::string ChangesLine(const CardVerdict& verdict) {
    // No changes means that the two cards agree, so the sentence about taking changes together
    // would have nothing to list.
    if (verdict.changes.empty()) {
        return Worded("It is the suggested card.");
    }
    std::vector<std::string> changes;
    for (const IndexChange& change : verdict.changes) {
        changes.push_back(Worded("hole %1 from %2 to %3",
                                 {std::to_string(change.hole), std::to_string(change.current),
                                  std::to_string(change.suggested)}));
    }
    // The warning is needed because indexes are exchanged between holes. If hole 3 goes from 13 to
    // 15 and hole 6 from 15 to 13, changing hole 3 alone leaves both with 15. Under any other
    // advice the changes are shown for information only.
    if (verdict.advice == CardAdvice::Change) {
        return Worded("The suggested card changes %1: take the changes together, since any one "
                      "alone leaves two holes with one index.",
                      {ListOfTexts(changes)});
    }
    return Worded("The suggested card changes %1: the card in use may stay, as the answer above "
                  "says.",
                  {ListOfTexts(changes)});
}

// How the changes fit the indexes the rounds leave open: a committee told to change to a card
// most of whose indexes are open asks which changes the rounds settle.
std::string OpenChangesLine(const CourseReport& report, const CardVerdict& verdict) {
    // An empty text tells CardInUseLines to add no line. The question of which changes are settled
    // arises only when the advice is to make them.
    if (verdict.advice != CardAdvice::Change || verdict.changes.empty()) {
        return {};
    }
    // Open by the allocation's own decisions only, never by the resamples: the verdict is
    // the same for every seed.
    const auto& steps = report.analysis.suggestion->steps;
    std::vector<int> open;
    for (const IndexChange& change : verdict.changes) {
        // A change counts as open if an unsettled step names its hole either as the one placed or
        // as the runner-up. An unsettled step that placed hole 4 ahead of hole 9 therefore opens
        // the changes of both holes.
        const bool unsettled = std::any_of(steps.begin(), steps.end(), [&](const auto& step) {
            return !step.settled && (step.hole == change.hole || step.runnerUp == change.hole);
        });
        if (unsettled) {
            open.push_back(change.hole);
        }
    }
    if (open.empty()) {
        return Worded("Every one of these changes gives an index that the rounds settle.");
    }
    const std::string holes = ListOfNumbers(open);
    const std::size_t changes = verdict.changes.size();
    // The placeholders differ between the two forms: in the first, %1 is the number of changes,
    // while in the second %1 is the number of open ones, which also selects singular or plural,
    // and the total moves to %2.
    const std::string which = open.size() == changes
                                  ? Worded("All %1 of these changes (holes %2) give indexes",
                                           {std::to_string(changes), holes})
                                  : WordedCount("Of these %2 changes, %1 (hole %3) gives an index",
                                                "Of these %2 changes, %1 (holes %3) give indexes",
                                                open.size(), {std::to_string(changes), holes});
    // The phrase chosen above opens this sentence, so it carries the subject and verb and has no
    // full stop of its own.
    return Worded("%1 that the rounds do not settle (the decisions below): those holes play too "
                  "close to their neighbours for the rounds to order them, and their indexes "
                  "follow from the triad method and the rules once the settled ones are placed. "
                  "What calls for the change is in the lines on the rounds and on the rules "
                  "above.",
                  {which});
}

std::string RuleOfJudging(const CardVerdict& verdict) {
    // Rounded rather than cut off, since a product of doubles may land just under the whole
    // number: 0.29 * 100 comes out slightly below 29, and a plain cast would make it 28.
    const int inHundred = static_cast<int>(std::lround(VerdictFalseAlarms * 100));
    // Which pairs are compared depends on the card itself: one that keeps the triads is compared
    // within a triad or a round of three, any other across a whole nine. The phrase must match
    // that, or the number of comparisons quoted below would seem unexplained.
    const std::string compared =
        verdict.triadsKept ? Worded("two of one triad, or of one round of three,")
                           : Worded("on a card that does not keep the triads, any two of one nine");
    const std::string wrong =
        WordedCount("Over its %2 comparisons that threshold calls a card in the right order "
                    "wrong in at most %1 season in 100, and the answer does not depend on the "
                    "resamples.",
                    "Over its %2 comparisons that threshold calls a card in the right order "
                    "wrong in at most %1 seasons in 100, and the answer does not depend on the "
                    "resamples.",
                    static_cast<std::uint64_t>(inHundred), {std::to_string(verdict.comparisons)});
    return Worded(
        "How the rounds are judged: they call for a change only where the card in use "
        "orders two holes of one nine against them by more than %1 standard errors of "
        "the difference, or puts the odd indexes on a nine against the %2 margin by as "
        "much. The holes compared are those the card orders by difficulty of its own "
        "choice: %3 whose exchange bends no more rules. %4",
        {ThresholdText(verdict.threshold), ReadersFigure(PracticalNineMargin), compared, wrong});
}

// A count of rounds to two significant figures, rounded up: an estimate at today's spread
// is no surer than that.
std::uint64_t TwoFigures(long long rounds) {
    // Negative input is raised to 0 before the cast, which would otherwise turn it into a huge
    // unsigned number.
    auto value = static_cast<std::uint64_t>(std::max<long long>(rounds, 0));
    std::uint64_t step = 1;
    // Finds the power of ten that leaves at most two figures. For 1234 the step goes from 1 to 10
    // to 100, and (1234 + 99) / 100 * 100 gives 1300. Numbers under 100 keep step 1 and come back
    // unchanged, while 995 with step 10 goes up to 1000.
    while (value / step >= 100) {
        step *= 10;
    }
    return (value + step - 1) / step * step;
}

} // namespace

std::vector<std::string> UnsettledWithRounds(const CourseAnalysis& analysis) {
    if (!analysis.suggestion) {
        return {};
    }
    std::vector<std::string> decisions = UnsettledDecisions(*analysis.suggestion);
    const std::vector<RoundsToSettle> rounds =
        RoundsToSettleEach(*analysis.suggestion, analysis.rounds);
    // Sentences and estimates are matched by position, so both lists must follow the same order of
    // decisions. The double bound keeps the loop inside the shorter list; a decision without an
    // estimate keeps its sentence as it was.
    for (std::size_t k = 0; k < decisions.size() && k < rounds.size(); ++k) {
        const RoundsToSettle& estimate = rounds[k];
        // A shortage of players outranks any estimate of rounds, because more rounds by the same
        // few players would not settle the decision.
        if (analysis.fewPlayers > 0) {
            decisions[k] += " " + Worded("Rounds by at least %1 players would be needed to "
                                         "settle it.",
                                         {std::to_string(MinimumPlayers)});
        } else if (estimate.rounds) {
            decisions[k] += " " + WordedCount("About %1 round in all would settle it at today's "
                                              "spread.",
                                              "About %1 rounds in all would settle it at today's "
                                              "spread.",
                                              TwoFigures(*estimate.rounds));
        } else if (estimate.alike) {
            // Index 0 stands for the decision on the nines, which is measured against the margin
            // for a switch; other values are decisions between two holes. RoundsToSettleJson makes
            // the same distinction.
            decisions[k] += " " + (estimate.index == 0
                                       ? Worded("No number of rounds would settle it: the margin "
                                                "is the one a switch needs.")
                                       : Worded("No number of rounds would settle it: the two "
                                                "play alike."));
        } else {
            // Neither an estimate nor a finding of equal play: the spread of a hole cannot be
            // worked out from fewer than two rounds.
            decisions[k] += " " + Worded("How many rounds would settle it is not known while a "
                                         "hole has fewer than two counted rounds.");
        }
    }
    return decisions;
}

std::vector<std::string> CardInUseLines(const CourseReport& report) {
    const auto verdict = VerdictOf(report);
    if (!verdict) {
        return {};
    }
    // The answer goes first, in the same words that CardInUseAnswer quotes.
    std::vector<std::string> lines{AnswerLine(*verdict)};
    // With too few rounds the comparisons are left out, as is the rule of judging at the end. The
    // lines on the rules and on the changes are still given, since they do not rest on that
    // threshold.
    if (verdict->advice != CardAdvice::TooFew) {
        for (const OrderComparison& comparison : verdict->against) {
            lines.push_back(OrderLine(comparison));
        }
        // The flag guards the dereference: the comparison of the nines is optional and is read
        // only when it goes against the card.
        if (verdict->ninesAgainst) {
            lines.push_back(NinesLine(*verdict->nines));
        }
        // Stands in for the comparison lines, so that the reader learns the rounds were examined
        // and found nothing against the card.
        if (!verdict->RoundsCallForChange()) {
            lines.push_back(Worded("The rounds: none of the comparisons goes against the card by "
                                   "more than %1 standard errors.",
                                   {ThresholdText(verdict->threshold)}));
        }
    }
    const std::vector<std::string> rules = RuleLines(report, *verdict);
    lines.insert(lines.end(), rules.begin(), rules.end());
    lines.push_back(ChangesLine(*verdict));
    if (const std::string open = OpenChangesLine(report, *verdict); !open.empty()) {
        lines.push_back(open);
    }
    if (verdict->advice != CardAdvice::TooFew) {
        lines.push_back(RuleOfJudging(*verdict));
    }
    return lines;
}

std::optional<std::string> CardInUseAnswer(const CourseReport& report) {
    const auto verdict = VerdictOf(report);
    if (!verdict) {
        return std::nullopt;
    }
    return Worded("The card in use: %1", {AnswerLine(*verdict)});
}

Json CardInUseJson(const CourseReport& report) {
    const auto verdict = VerdictOf(report);
    if (!verdict) {
        return nullptr;
    }
    // Indexed by the numeric value of CardAdvice, so the entries must stay in the order of its
    // enumerators, and a new enumerator needs an entry here or the lookup runs past the end. These
    // texts do not go through Worded, so scripts can match them in any language.
    static constexpr std::array<const char*, 3> Answers{"Keep the card in use",
                                                        "Change to the suggested card",
                                                        "The rounds are too few to judge the card"};
    // Started as an array so that a card without bends gives [] and not null; the same goes for
    // the comparisons and changes below.
    Json bends = Json::array();
    for (const RuleBend& bend : verdict->bends) {
        bends.push_back({{"rule", std::string(bend.rule.name)}, {"holes", bend.holes}});
    }
    Json against = Json::array();
    for (const OrderComparison& comparison : verdict->against) {
        against.push_back(
            {{"lower", comparison.lower},
             {"higher", comparison.higher},
             {"difference", JsonNumber(std::optional<double>(comparison.difference))},
             {"standardErrors", JsonNumber(std::optional<double>(comparison.standardErrors))}});
    }
    Json changes = Json::array();
    for (const IndexChange& change : verdict->changes) {
        changes.push_back(
            {{"hole", change.hole}, {"current", change.current}, {"suggested", change.suggested}});
    }
    // A null fewestBends means that there is no smaller number to quote, not that it is zero. The
    // text is built by CardInUseLines, which works out the verdict again from the same report.
    return {{"verdict", Answers[static_cast<std::size_t>(verdict->advice)]},
            {"roundsCallForChange", verdict->RoundsCallForChange()},
            {"rulesCallForChange", verdict->RulesCallForChange()},
            {"comparisons", verdict->comparisons},
            {"threshold", verdict->threshold},
            {"against", against},
            {"ninesAgainst", verdict->ninesAgainst},
            {"ninesKept", verdict->ninesKept},
            {"triadsKept", verdict->triadsKept},
            {"bends", bends},
            {"fewestBends", verdict->fewestBends ? Json(*verdict->fewestBends) : Json(nullptr)},
            {"changes", changes},
            {"text", CardInUseLines(report)}};
}

Json RoundsToSettleJson(const CourseAnalysis& analysis) {
    // Without a suggestion the result is an empty array, unlike CardInUseJson, which gives null.
    Json estimates = Json::array();
    if (analysis.suggestion) {
        for (const RoundsToSettle& estimate :
             RoundsToSettleEach(*analysis.suggestion, analysis.rounds)) {
            // The number of rounds is exact here, while the sentences round it up to two figures.
            // Where it is null, "alike" separates a decision that no number of rounds would settle
            // from one whose estimate is not known.
            estimates.push_back(
                {{"decision", estimate.index == 0 ? Json("nines") : Json(estimate.index)},
                 {"rounds", estimate.rounds ? Json(*estimate.rounds) : Json(nullptr)},
                 {"alike", estimate.alike}});
        }
    }
    return estimates;
}

std::optional<CardIndexes> SuggestedNineHoleCard(const CourseAnalysis& analysis) {
    if (!analysis.suggestion) {
        return std::nullopt;
    }
    return NineHoleCard(analysis.suggestion->index);
}

// "hole 3 index 13 instead of 15 and hole 6 index 15 instead of 13": where `other` differs
// from `card`; empty where it does not.
std::string IndexesMoved(const CardIndexes& card, const CardIndexes& other) {
    std::vector<std::string> moved;
    for (std::size_t h = 0; h < HoleCount; ++h) {
        if (card[h] != other[h]) {
            // Holes are counted from 0 in the arrays and from 1 in the text. The new index comes
            // first and the one it replaces second, so swapping the two cards in a call would
            // reverse the meaning.
            moved.push_back(
                Worded("hole %1 index %2 instead of %3",
                       {std::to_string(h + 1), std::to_string(other[h]), std::to_string(card[h])}));
        }
    }
    return ListOfTexts(moved);
}

namespace {

// Whether the suggested card would differ on the rounds as `other` took them: "`without`, the
// suggested card would give ...: `moved`", or be the same; empty where either has no card.
std::string CardWithout(const CourseReport& report, const std::optional<CourseAnalysis>& other,
                        const std::string& without, const std::string& same,
                        const std::string& moved) {
    // Both cards are needed for a comparison. Returning nothing lets a report drop the note
    // altogether instead of claiming that no decision moved.
    if (!other || !other->suggestion || !report.analysis.suggestion) {
        return {};
    }
    const std::string indexes =
        IndexesMoved(report.analysis.suggestion->index, other->suggestion->index);
    // An empty list of moves is what marks the cards as equal, and it selects the sentence that
    // ends with `same`.
    if (indexes.empty()) {
        return Worded("%1, the suggested card would be the same: %2.", {without, same});
    }
    return Worded("%1, the suggested card would give %2: %3.", {without, indexes, moved});
}

} // namespace

std::string FillingNote(const CourseReport& report) {
    // The three phrases are parts of a sentence that CardWithout completes: the first opens it,
    // and one of the other two closes it after a colon. They therefore carry no final stop.
    return CardWithout(report, report.withoutFilling,
                       Worded("Without the holes counted as net double bogey"),
                       Worded("the filling moved no decision"),
                       Worded("the filling, which follows the card in use, moved these decisions"));
}

std::string PickUpNote(const CourseReport& report) {
    // Works as FillingNote does, but against the analysis that leaves the pick-ups out; the filled
    // holes play no part in this comparison.
    return CardWithout(report, report.withoutPickUps,
                       Worded("With the pick-ups counted as par + 2 left out"),
                       Worded("counting them moved no decision"),
                       Worded("counting them moved these decisions, as the holes players give up "
                              "on play harder than their other scores show"));
}

std::string MixNote(const CourseReport& report) {
    if (!report.atReferenceMix || !report.analysis.suggestion) {
        return {};
    }
    const MixedDifficulty& mix = *report.atReferenceMix;
    const std::string reference =
        Worded("the reference mix of handicaps, a quarter of the weight each to the bands up to "
               "%1, %2 to %3, %4 to %5 and %6 and over, whatever the field's own mix",
               {WithDecimalMark("9.9"), "10", WithDecimalMark("18.9"), "19",
                WithDecimalMark("27.9"), "28"});
    // One band short of rounds is enough to withhold the figure, since each band carries a quarter
    // of the weight. The note then names the short bands in place of a comparison; the count
    // selects "band" or "bands" and is not quoted itself.
    if (!mix.Complete()) {
        std::vector<std::string> bands;
        for (const int band : mix.shortBands) {
            bands.push_back(BandText(band));
        }
        return WordedCount("No difficulty is given at %2: each band needs %3 rounds on every "
                           "hole, and the band %4 has fewer.",
                           "No difficulty is given at %2: each band needs %3 rounds on every "
                           "hole, and the bands %4 have fewer.",
                           bands.size(),
                           {reference, std::to_string(BandRoundsLeast), ListOfTexts(bands)});
    }
    const StrokeIndexSuggestion& suggestion = *report.analysis.suggestion;
    // Starts from the field's difficulties so that whatever is not replaced below stays the same
    // in both cards.
    CourseDifficulty mixed = suggestion.difficulty;
    mixed.value = mix.value;
    mixed.standardError = mix.standardError;
    // The covariances were estimated at the field's own mix and do not belong to the reweighted
    // values, so they are cleared rather than left to be combined with the new standard errors.
    mixed.covariance.reset();
    mixed.dayCovariance.reset();
    // The card is worked out afresh under the same rule set as the suggestion, so any index that
    // moves does so because of the mix and not because of different rules.
    const CardIndexes atMix = SuggestStrokeIndex(mixed, RuleSetOf(suggestion.rules)).index;
    const std::string moved = IndexesMoved(suggestion.index, atMix);
    if (moved.empty()) {
        return Worded("With the rounds weighted to %1 (each hole's difficulty so, with its "
                      "standard error, is in JSON and CSV), the suggested card would be the same: "
                      "the field's mix of handicaps moves no decision.",
                      {reference});
    }
    return Worded("With the rounds weighted to %1 (each hole's difficulty so, with its standard "
                  "error, is in JSON and CSV), the suggested card would give %2: the field's own "
                  "mix of handicaps moves these decisions.",
                  {reference, moved});
}

std::optional<CardIndexes> StrokePlayCard(const CourseAnalysis& analysis) {
    if (!analysis.suggestion) {
        return std::nullopt;
    }
    CardIndexes card{};
    for (std::size_t h = 0; h < HoleCount; ++h) {
        // One hole without a rank voids the whole card: a partial one would leave a gap in the
        // indexes. Otherwise the rank is used directly as the index, so the hole ranked 1 gets
        // index 1.
        if (!analysis.holes[h].difficultyRank) {
            return std::nullopt;
        }
        card[h] = *analysis.holes[h].difficultyRank;
    }
    return card;
}

} // namespace holecraft::report
