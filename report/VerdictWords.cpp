#include "report/VerdictWords.h"

#include "analysis/CardVerdict.h"
#include "analysis/PlayerErrors.h"
#include "report/SuggestionWords.h"
#include "text/Words.h"

namespace holecraft::report {

namespace {

std::optional<CardVerdict> VerdictOf(const CourseReport& report) {
    if (!report.current || !report.analysis.suggestion) {
        return std::nullopt;
    }
    const IndexStability* stability = report.stability ? &*report.stability : nullptr;
    return JudgeCardInUse(*report.current, *report.analysis.suggestion, stability);
}

std::string ChangeWords(const IndexChange& change) {
    return "Hole " + std::to_string(change.hole) + ", index " + std::to_string(change.current) +
           " to " + std::to_string(change.suggested);
}

// Without resampling nothing tells a change called for from one that is not: one line
// names them all.
std::string UnjudgedChanges(const std::vector<IndexChange>& changes, ReportReader reader) {
    std::string text = "The suggestion changes ";
    for (std::size_t k = 0; k < changes.size(); ++k) {
        std::string words = ChangeWords(changes[k]);
        words[0] = 'h';
        text += (k == 0 ? "" : k + 1 == changes.size() ? " and " : "; ") + words;
    }
    return text + ". Without resampling" +
           (reader == ReportReader::Window ? "" : " (as --pool does)") +
           " the rounds cannot say which of these changes they call for.";
}

std::string ChangeText(const CourseReport& report, const IndexChange& change) {
    const std::string what = ChangeWords(change);
    const HoleStability& hole = report.stability->holes[static_cast<std::size_t>(change.hole - 1)];
    const std::string range =
        " (the resamples give the hole " + std::to_string(hole.low) +
        (hole.low == hole.high ? std::string() : " to " + std::to_string(hole.high)) + ")";
    return what + (*change.supported ? ": the rounds call for this change" + range + "."
                                     : ": the rounds do not call for this change" + range + ".");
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
    std::vector<std::string> lines;
    if (!verdict->ninesKept) {
        lines.push_back("Its odd indexes are not all on one nine, as the triad method has them.");
    }
    if (!verdict->triadsKept) {
        lines.push_back("It does not hand each nine's indexes out in rounds of three, one to each "
                        "triad, as the triad method does.");
    }
    for (const RuleBend& bend : verdict->bends) {
        lines.push_back(BendText(*report.current, bend) + " (a rule bent).");
    }
    if (verdict->ninesKept && verdict->triadsKept && verdict->bends.empty()) {
        lines.push_back("It keeps the triads and every recommendation of the set the suggestion "
                        "keeps.");
    }
    const bool judged = !verdict->changes.empty() && verdict->changes.front().supported;
    if (!verdict->changes.empty() && !judged) {
        lines.push_back(UnjudgedChanges(verdict->changes, report.reader));
    }
    for (const IndexChange& change : verdict->changes) {
        if (judged) {
            lines.push_back(ChangeText(report, change));
        }
    }
    if (verdict->changes.empty()) {
        lines.push_back("It is the suggested card.");
    } else if (verdict->keepCard) {
        lines.push_back("The rounds call for none of these changes: keep the card in use.");
    }
    return lines;
}

Json CardInUseJson(const CourseReport& report) {
    const auto verdict = VerdictOf(report);
    if (!verdict) {
        return nullptr;
    }
    Json bends = Json::array();
    for (const RuleBend& bend : verdict->bends) {
        bends.push_back({{"rule", std::string(bend.rule.name)}, {"holes", bend.holes}});
    }
    Json changes = Json::array();
    for (const IndexChange& change : verdict->changes) {
        changes.push_back(
            {{"hole", change.hole},
             {"current", change.current},
             {"suggested", change.suggested},
             {"supported", change.supported ? Json(*change.supported) : Json(nullptr)}});
    }
    return {{"ninesKept", verdict->ninesKept},
            {"triadsKept", verdict->triadsKept},
            {"bends", bends},
            {"changes", changes},
            {"keepCard", verdict->keepCard},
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

std::string FillingNote(const CourseReport& report) {
    if (!report.withoutFilling || !report.withoutFilling->suggestion ||
        !report.analysis.suggestion) {
        return {};
    }
    const std::string moved =
        IndexesMoved(report.analysis.suggestion->index, report.withoutFilling->suggestion->index);
    if (moved.empty()) {
        return "Without the holes counted as net double bogey, the suggested card would be the "
               "same: the filling moved no decision.";
    }
    return "Without the holes counted as net double bogey, the suggested card would give " + moved +
           ": the filling, which follows the card in use, moved these decisions.";
}

std::string MixNote(const CourseReport& report) {
    if (!report.atReferenceMix || !report.analysis.suggestion) {
        return {};
    }
    const StrokeIndexSuggestion& suggestion = *report.analysis.suggestion;
    CourseDifficulty mixed = suggestion.difficulty;
    mixed.value = report.atReferenceMix->value;
    const CardIndexes atMix = SuggestStrokeIndex(mixed, RuleSetOf(suggestion.rules)).index;
    const std::string bands = "With the rounds weighted to an equal share of each band of "
                              "handicaps (up to 9.9, 10 to 18.9, 19 to 27.9, 28 and over; " +
                              std::to_string(report.atReferenceMix->bands) +
                              " of them with enough rounds), ";
    const std::string moved = IndexesMoved(suggestion.index, atMix);
    if (moved.empty()) {
        return bands + "the suggested card would be the same: the field's mix of handicaps "
                       "moves no decision.";
    }
    return bands + "the suggested card would give " + moved +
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
