#include "report/VerdictWords.h"

#include "analysis/CardVerdict.h"
#include "analysis/PlayerErrors.h"
#include "analysis/ReferenceMix.h"
#include "report/SuggestionWords.h"
#include "text/NumberText.h"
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
    if (!report.withoutFilling || !report.withoutFilling->suggestion) {
        return JudgeCardInUse(*report.current, *report.analysis.suggestion);
    }
    StrokeIndexSuggestion judged = *report.analysis.suggestion;
    judged.difficulty = report.withoutFilling->suggestion->difficulty;
    judged.nines = report.withoutFilling->suggestion->nines;
    return JudgeCardInUse(*report.current, judged);
}

// A count of standard errors as the verdict quotes them: one decimal, "more than 40" past that.
std::string ErrorsText(double errors) {
    if (!(errors < 40)) {
        return "more than 40";
    }
    return FixedText(errors, 1);
}

std::string ThresholdText(double threshold) {
    return FixedText(threshold, 2);
}

std::string AnswerLine(const CardVerdict& verdict) {
    switch (verdict.advice) {
    case CardAdvice::TooFew:
        if (verdict.fewPlayers > 0) {
            return "The rounds are too few to judge the card: they are by only " +
                   Counted(verdict.fewPlayers, "player") + ", fewer than the " +
                   std::to_string(MinimumPlayers) + " it takes to make the players the units.";
        }
        return std::string("The rounds are too few to judge the card: ") +
               (verdict.fewRounds.size() == 1 ? "hole " : "holes ") +
               ListOfNumbers(verdict.fewRounds) +
               (verdict.fewRounds.size() == 1 ? " has" : " have") + " fewer than the " +
               std::to_string(MinimumRounds) + " counted rounds a decision needs.";
    case CardAdvice::Change:
        if (verdict.RoundsCallForChange()) {
            return std::string("Change to the suggested card: the rounds call for it") +
                   (verdict.RulesCallForChange() ? ", and so do the rules." : ".");
        }
        return "Change to the suggested card: the rules call for it, though the rounds do not.";
    case CardAdvice::Keep:
        break;
    }
    return "Keep the card in use: neither the rounds nor the rules call for a change.";
}

std::string OrderLine(const OrderComparison& comparison) {
    return "The rounds: hole " + std::to_string(comparison.higher) + " plays harder than hole " +
           std::to_string(comparison.lower) + " by " + TwoDecimals(comparison.difference) +
           " strokes (" + ErrorsText(comparison.standardErrors) +
           " standard errors of the difference), where the card in use gives hole " +
           std::to_string(comparison.lower) + " the lower index (" +
           std::to_string(comparison.lowerIndex) + ", against " +
           std::to_string(comparison.higherIndex) + ").";
}

std::string NinesLine(const NinesComparison& nines) {
    const std::string margin = nines.margin >= 0 ? "the back nine plays harder than the front by " +
                                                       TwoDecimals(nines.margin) + " strokes"
                                                 : "the front nine plays harder than the back by " +
                                                       TwoDecimals(-nines.margin) + " strokes";
    const std::string need = TwoDecimals(PracticalNineMargin);
    if (nines.oddToFront) {
        return "The rounds: " + margin + ", " + ErrorsText(nines.standardErrors) +
               " standard errors beyond the " + need +
               " that gives the back nine the odd indexes, where the card in use gives them to "
               "the front nine.";
    }
    return "The rounds: " + margin + ", " + ErrorsText(nines.standardErrors) +
           " standard errors short of the " + need +
           " that the odd indexes on the back nine need, where the card in use gives them to the "
           "back nine.";
}

std::vector<std::string> RuleLines(const CourseReport& report, const CardVerdict& verdict) {
    std::vector<std::string> lines;
    if (!verdict.ninesKept) {
        lines.push_back("The rules: its odd indexes are not all on one nine, as the triad method "
                        "has them.");
    }
    if (!verdict.triadsKept) {
        lines.push_back("The rules: it does not hand each nine's indexes out in rounds of three, "
                        "one to each triad, as the triad method does.");
    }
    for (const RuleBend& bend : verdict.bends) {
        lines.push_back("The rules: " + LowerFirst(BendText(*report.current, bend)) +
                        " (a rule bent).");
    }
    if (verdict.ninesKept && verdict.triadsKept && verdict.bends.empty()) {
        lines.push_back("The rules: it keeps the triads and every recommendation of the set the "
                        "suggestion keeps.");
    } else if (verdict.fewestBends) {
        lines.push_back("A card that keeps the triads on the same nines bends only " +
                        Counted(*verdict.fewestBends, "place") +
                        ": what the rules ask does not change with any number of rounds.");
    } else if (verdict.ninesKept && verdict.triadsKept) {
        lines.push_back("Every card that keeps the triads on the same nines bends as many places: "
                        "these bends call for no change.");
    } else {
        lines.push_back("What the rules ask does not change with any number of rounds.");
    }
    return lines;
}

std::string ChangesLine(const CardVerdict& verdict) {
    if (verdict.changes.empty()) {
        return "It is the suggested card.";
    }
    std::string list;
    for (std::size_t k = 0; k < verdict.changes.size(); ++k) {
        const IndexChange& change = verdict.changes[k];
        list += (k == 0                            ? ""
                 : k + 1 == verdict.changes.size() ? " and "
                                                   : ", ") +
                std::string("hole ") + std::to_string(change.hole) + " from " +
                std::to_string(change.current) + " to " + std::to_string(change.suggested);
    }
    const std::string text = "The suggested card changes " + list;
    if (verdict.advice == CardAdvice::Change) {
        return text + ": take the changes together, since any one alone leaves two holes with one "
                      "index.";
    }
    return text + ": the card in use may stay, as the answer above says.";
}

// How the changes fit the indexes the rounds leave open: a committee told to change to a card
// most of whose indexes are open asks which changes the rounds settle.
std::string OpenChangesLine(const CourseReport& report, const CardVerdict& verdict) {
    if (verdict.advice != CardAdvice::Change || verdict.changes.empty()) {
        return {};
    }
    // Open by the allocation's own decisions only, never by the resamples: the verdict is
    // the same for every seed.
    const auto& steps = report.analysis.suggestion->steps;
    std::vector<int> open;
    for (const IndexChange& change : verdict.changes) {
        const bool unsettled = std::any_of(steps.begin(), steps.end(), [&](const auto& step) {
            return !step.settled && (step.hole == change.hole || step.runnerUp == change.hole);
        });
        if (unsettled) {
            open.push_back(change.hole);
        }
    }
    if (open.empty()) {
        return "Every one of these changes gives an index that the rounds settle.";
    }
    std::string holes;
    for (std::size_t k = 0; k < open.size(); ++k) {
        holes += (k == 0 ? "" : k + 1 == open.size() ? " and " : ", ") + std::to_string(open[k]);
    }
    const std::size_t changes = verdict.changes.size();
    const std::string which =
        open.size() == changes
            ? "All " + std::to_string(changes) + " of these changes (holes " + holes + ")"
            : "Of these " + std::to_string(changes) + " changes, " + std::to_string(open.size()) +
                  " (hole" + (open.size() == 1 ? " " : "s ") + holes + ")";
    return which + (open.size() == 1 ? " gives an index" : " give indexes") +
           " that the rounds do not settle (the decisions below): those holes play too close to "
           "their neighbours for "
           "the rounds to order them, and their indexes follow from the triad method and the "
           "rules once the settled ones are placed. What calls for the change is in the lines "
           "on the rounds and on the rules above.";
}

std::string RuleOfJudging(const CardVerdict& verdict) {
    const int inHundred = static_cast<int>(std::lround(VerdictFalseAlarms * 100));
    return "How the rounds are judged: they call for a change only where the card in use orders "
           "two holes of one nine against them by more than " +
           ThresholdText(verdict.threshold) +
           " standard errors of the difference, or puts the odd indexes on a nine against the " +
           TwoDecimals(PracticalNineMargin) +
           " margin by as much. The holes compared are those the card orders by difficulty of "
           "its own choice: " +
           (verdict.triadsKept ? "two of one triad, or of one round of three,"
                               : "on a card that does not keep the triads, any two of one nine") +
           " whose exchange bends no more rules. Over its " + std::to_string(verdict.comparisons) +
           " comparisons that threshold calls a card in the right order wrong in at most " +
           std::to_string(inHundred) + " season" + (inHundred == 1 ? "" : "s") +
           " in 100, and the answer does not depend on the resamples.";
}

// A count of rounds to two significant figures, rounded up: an estimate at today's spread
// is no surer than that.
std::uint64_t TwoFigures(long long rounds) {
    auto value = static_cast<std::uint64_t>(std::max<long long>(rounds, 0));
    std::uint64_t step = 1;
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
    for (std::size_t k = 0; k < decisions.size() && k < rounds.size(); ++k) {
        const RoundsToSettle& estimate = rounds[k];
        if (analysis.fewPlayers > 0) {
            decisions[k] += " Rounds by at least " + std::to_string(MinimumPlayers) +
                            " players would be needed to settle it.";
        } else if (estimate.rounds) {
            decisions[k] += " About " + WithThousands(TwoFigures(*estimate.rounds)) +
                            " rounds in all would settle it at today's spread.";
        } else if (estimate.alike) {
            decisions[k] += estimate.index == 0
                                ? " No number of rounds would settle it: the margin is the one a "
                                  "switch needs."
                                : " No number of rounds would settle it: the two play alike.";
        } else {
            decisions[k] += " How many rounds would settle it is not known while a hole has "
                            "fewer than two counted rounds.";
        }
    }
    return decisions;
}

std::vector<std::string> CardInUseLines(const CourseReport& report) {
    const auto verdict = VerdictOf(report);
    if (!verdict) {
        return {};
    }
    std::vector<std::string> lines{AnswerLine(*verdict)};
    if (verdict->advice != CardAdvice::TooFew) {
        for (const OrderComparison& comparison : verdict->against) {
            lines.push_back(OrderLine(comparison));
        }
        if (verdict->ninesAgainst) {
            lines.push_back(NinesLine(*verdict->nines));
        }
        if (!verdict->RoundsCallForChange()) {
            lines.push_back("The rounds: none of the comparisons goes against the card by more "
                            "than " +
                            ThresholdText(verdict->threshold) + " standard errors.");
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
    return "The card in use: " + AnswerLine(*verdict);
}

Json CardInUseJson(const CourseReport& report) {
    const auto verdict = VerdictOf(report);
    if (!verdict) {
        return nullptr;
    }
    static constexpr std::array<const char*, 3> Answers{"Keep the card in use",
                                                        "Change to the suggested card",
                                                        "The rounds are too few to judge the card"};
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
    Json estimates = Json::array();
    if (analysis.suggestion) {
        for (const RoundsToSettle& estimate :
             RoundsToSettleEach(*analysis.suggestion, analysis.rounds)) {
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
            moved.push_back("hole " + std::to_string(h + 1) + " index " + std::to_string(other[h]) +
                            " instead of " + std::to_string(card[h]));
        }
    }
    std::string list;
    for (std::size_t k = 0; k < moved.size(); ++k) {
        list += (k == 0 ? "" : k + 1 == moved.size() ? " and " : ", ") + moved[k];
    }
    return list;
}

namespace {

// Whether the suggested card would differ on the rounds as `other` took them: "`without`, the
// suggested card would give ...: `moved`", or be the same; empty where either has no card.
std::string CardWithout(const CourseReport& report, const std::optional<CourseAnalysis>& other,
                        const std::string& without, const std::string& same,
                        const std::string& moved) {
    if (!other || !other->suggestion || !report.analysis.suggestion) {
        return {};
    }
    const std::string indexes =
        IndexesMoved(report.analysis.suggestion->index, other->suggestion->index);
    if (indexes.empty()) {
        return without + ", the suggested card would be the same: " + same + ".";
    }
    return without + ", the suggested card would give " + indexes + ": " + moved + ".";
}

} // namespace

std::string FillingNote(const CourseReport& report) {
    return CardWithout(report, report.withoutFilling,
                       "Without the holes counted as net double bogey",
                       "the filling moved no decision",
                       "the filling, which follows the card in use, moved these decisions");
}

std::string PickUpNote(const CourseReport& report) {
    return CardWithout(report, report.withoutPickUps,
                       "With the pick-ups counted as par + 2 left out",
                       "counting them moved no decision",
                       "counting them moved these decisions, as the holes players give up on "
                       "play harder than their other scores show");
}

std::string MixNote(const CourseReport& report) {
    if (!report.atReferenceMix || !report.analysis.suggestion) {
        return {};
    }
    const MixedDifficulty& mix = *report.atReferenceMix;
    const std::string reference =
        "the reference mix of handicaps, a quarter of the weight each to the bands up to 9.9, "
        "10 to 18.9, 19 to 27.9 and 28 and over, whatever the field's own mix";
    if (!mix.Complete()) {
        std::vector<std::string> bands;
        for (const int band : mix.shortBands) {
            bands.emplace_back(BandWords(band));
        }
        std::string list;
        for (std::size_t k = 0; k < bands.size(); ++k) {
            list += (k == 0 ? "" : k + 1 == bands.size() ? " and " : ", ") + bands[k];
        }
        return "No difficulty is given at " + reference + ": each band needs " +
               std::to_string(BandRoundsLeast) + " rounds on every hole, and " +
               (bands.size() == 1 ? "the band " : "the bands ") + list + " " +
               (bands.size() == 1 ? "has" : "have") + " fewer.";
    }
    const StrokeIndexSuggestion& suggestion = *report.analysis.suggestion;
    CourseDifficulty mixed = suggestion.difficulty;
    mixed.value = mix.value;
    mixed.standardError = mix.standardError;
    mixed.covariance.reset();
    mixed.dayCovariance.reset();
    const CardIndexes atMix = SuggestStrokeIndex(mixed, RuleSetOf(suggestion.rules)).index;
    const std::string weighted = "With the rounds weighted to " + reference +
                                 " (each hole's difficulty so, with its standard error, is in "
                                 "JSON and CSV), ";
    const std::string moved = IndexesMoved(suggestion.index, atMix);
    if (moved.empty()) {
        return weighted + "the suggested card would be the same: the field's mix of handicaps "
                          "moves no decision.";
    }
    return weighted + "the suggested card would give " + moved +
           ": the field's own mix of handicaps moves these decisions.";
}

std::optional<CardIndexes> StrokePlayCard(const CourseAnalysis& analysis) {
    if (!analysis.suggestion) {
        return std::nullopt;
    }
    CardIndexes card{};
    for (std::size_t h = 0; h < HoleCount; ++h) {
        if (!analysis.holes[h].difficultyRank) {
            return std::nullopt;
        }
        card[h] = *analysis.holes[h].difficultyRank;
    }
    return card;
}

} // namespace holecraft::report
