#include "report/SuggestionWords.h"

#include "report/ReportText.h"
#include "text/SafeText.h"
#include "text/Windows1252.h"
#include "text/Words.h"

#include <cmath>

namespace holecraft::report {

namespace {

std::string Hole(int hole) {
    return "hole " + std::to_string(hole);
}

std::string Figure(double value) {
    return TwoDecimals(std::optional<double>(value));
}

// Where some rounds played a nine alone or part of the course: on which rounds the nines were
// compared.
std::string OnSharedRounds(const NineChoice& nines) {
    if (!nines.sharedRounds) {
        return "";
    }
    const int rounds = *nines.sharedRounds;
    return rounds == 1 ? "on the one round that played all 18 holes, "
                       : "on the " + std::to_string(rounds) + " rounds that played all 18 holes, ";
}

std::string NinesNote(const NineChoice& nines) {
    if (nines.sharedRounds == 0) {
        return "The odd indexes go to the front nine and the even ones to the back nine: no round "
               "played all 18 holes, so the rounds cannot compare the nines (each nine's own "
               "rounds would set the players of one nine against those of the other).";
    }
    const std::string totals = "(" + OnSharedRounds(nines) +
                               "the back nine's difficulties add up to " + Figure(nines.back) +
                               ", the front nine's to " + Figure(nines.front) + ")";
    const double margin = nines.back - nines.front;
    // The margin against no difference at all: whether the back nine plays harder.
    const std::string error =
        std::isfinite(nines.standardError)
            ? "twice its standard error (2 x " + Figure(nines.standardError) + " = " +
                  Figure(2 * nines.standardError) + "), which tells it from no difference"
            : "twice its standard error, which is unknown while a hole has fewer than two "
              "counted rounds";
    const std::string practical = Figure(PracticalNineMargin);
    if (nines.oddToBack) {
        return "The odd indexes go to the back nine and the even ones to the front nine: the "
               "back nine plays harder by " +
               Figure(margin) + " " + totals + ", at least the " + practical +
               " a switch needs and more than " + error + ".";
    }
    const std::string front =
        "The odd indexes go to the front nine and the even ones to the back nine: ";
    if (margin <= SameDifficulty) {
        return front + "the back nine does not play harder " + totals + ".";
    }
    if (margin < PracticalNineMargin - SameDifficulty) {
        return front + "the back nine plays harder by " + Figure(margin) + " " + totals +
               ", less than the " + practical + " strokes a round that a switch needs.";
    }
    return front + "the back nine plays harder by " + Figure(margin) + " " + totals +
           ", but not by more than " + error +
           ", so the rounds do not show it clearly; the committee may still switch the nines.";
}

std::string NoteText(const AllocationNote& note) {
    const std::string index = std::to_string(note.index);
    switch (note.kind) {
    case AllocationNote::Kind::TiedForSixth:
        return "Index " + index + " stands on " + Hole(note.hole) +
               ", which is tied for 6th hardest and so counts among the six hardest holes of "
               "the course.";
    case AllocationNote::Kind::LowIndexKept:
        return "Index " + index + " stands on " + Hole(note.hole) +
               ", which is not among the six hardest holes of the course, and neither hole " +
               std::to_string(note.holes[0]) + " nor hole " + std::to_string(note.holes[1]) +
               " is, so it stays there (a rule bent).";
    case AllocationNote::Kind::LowIndexMoved:
        return "Index " + index + " was moved from " + Hole(note.from) + " to " + Hole(note.hole) +
               ": " + Hole(note.from) + " is not among the six hardest holes of the course, " +
               Hole(note.hole) + " is" + (note.tiedForSixth ? " (tied for 6th)" : "") +
               ". The first round of the " + (NineOf(note.hole) == 0 ? "front" : "back") +
               " nine was handed out again from there: index " + std::to_string(note.index + 2) +
               " to " + Hole(note.holes[0]) + ", index " + std::to_string(note.index + 4) + " to " +
               Hole(note.holes[1]) + ".";
    case AllocationNote::Kind::SameTriad:
        return "Indexes " + index + " and " + std::to_string(note.otherIndex) +
               " stand in the same triad (holes " + std::to_string(note.hole) + " to " +
               std::to_string(note.hole + 2) +
               "): the guidance gives each triad one of a nine's three lowest indexes (a rule "
               "bent).";
    }
    return {};
}

std::string ByFewPlayers(int players) {
    return "on rounds by only " + std::to_string(players) + (players == 1 ? " player" : " players");
}

std::string UnsettledNines(const NineChoice& nines, int fewPlayers) {
    const double margin = nines.back - nines.front;
    if (nines.uncertainHoles.size() == HoleCount) {
        return "The choice of nines: every hole has fewer than " + std::to_string(MinimumRounds) +
               " rounds, too few to rest it on.";
    }
    if (!nines.uncertainHoles.empty()) {
        const bool one = nines.uncertainHoles.size() == 1;
        return "The choice of nines: " + std::string(one ? "hole " : "holes ") +
               ListOfNumbers(nines.uncertainHoles) + (one ? " has" : " have") + " fewer than " +
               std::to_string(MinimumRounds) + " rounds, too few to rest it on.";
    }
    if (nines.sharedRounds && *nines.sharedRounds < MinimumRounds) {
        return "The choice of nines: " +
               (*nines.sharedRounds == 0 ? std::string("no round")
                                         : "only " + std::to_string(*nines.sharedRounds) +
                                               (*nines.sharedRounds == 1 ? " round" : " rounds")) +
               " played all 18 holes, too few to compare the nines on the rounds that played "
               "both.";
    }
    if (fewPlayers > 0) {
        return "The choice of nines: the back nine plays " + Figure(std::fabs(margin)) + " " +
               (margin < 0 ? "easier" : "harder") + " than the front nine, " +
               ByFewPlayers(fewPlayers) + ", too few to rest it on.";
    }
    if (!std::isfinite(nines.standardError)) {
        return "The choice of nines: the standard error of the margin between them is unknown "
               "while a hole has fewer than two counted rounds.";
    }
    // The margin against the one a switch needs: on which side of it the back nine plays.
    return "The choice of nines: the back nine plays " + Figure(std::fabs(margin)) + " " +
           (margin < 0 ? "easier" : "harder") + " than the front nine, which is within twice " +
           "its standard error (2 x " + Figure(nines.standardError) + " = " +
           Figure(2 * nines.standardError) + ") of the " + Figure(PracticalNineMargin) +
           " a switch needs, so the rounds cannot tell on which side of " +
           Figure(PracticalNineMargin) + " it lies.";
}

std::string HolesAndIndexes(const CardIndexes& card, const RuleBend& bend) {
    std::vector<int> indexes;
    for (int hole : bend.holes) {
        indexes.push_back(card[static_cast<std::size_t>(hole - 1)]);
    }
    const bool one = bend.holes.size() == 1;
    return (one ? "Hole " : "Holes ") + ListOfNumbers(bend.holes) +
           (one ? " has index " : " have indexes ") + ListOfNumbers(indexes);
}

} // namespace

std::string BendText(const CardIndexes& card, const RuleBend& bend) {
    const std::string where = HolesAndIndexes(card, bend);
    switch (bend.rule.kind) {
    case AllocationRule::Kind::LowestInMiddle:
        return where + ", outside the middle triad of its nine and the holes next to it, where "
                       "the guidance puts a nine's lowest index";
    case AllocationRule::Kind::SecondInOuter:
        return where + " in the middle triad of its nine: the guidance puts a nine's second-lowest "
                       "index in an outer triad";
    case AllocationRule::Kind::LowIndexesApart:
        return where + ", next to each other: the guidance keeps indexes 1 to " +
               std::to_string(bend.rule.upTo) + " apart";
    case AllocationRule::Kind::OffHoles: {
        std::vector<int> holes;
        for (int hole : bend.rule.holes) {
            if (hole != 0) {
                holes.push_back(hole);
            }
        }
        return where + ": national guidance keeps indexes 1 to " + std::to_string(bend.rule.upTo) +
               " off holes " + ListOfNumbers(holes);
    }
    case AllocationRule::Kind::NoThreeInARow:
        return where + ", three in a row: national guidance spreads indexes 1 to " +
               std::to_string(bend.rule.upTo) + " so that " + std::to_string(bend.rule.upTo) +
               " strokes never fall on three holes in a row";
    }
    return where;
}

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
        for (const RuleBend& bend :
             BendsOfCard(RuleSetOf(suggestion.rules).rules, suggestion.methodIndex)) {
            bent +=
                (bent.empty() ? " (" : "; ") + LowerFirst(BendText(suggestion.methodIndex, bend));
        }
        notes.push_back("The triad method's own card bends the rules in " +
                        Counted(suggestion.methodBends, "place") + bent +
                        "); this card, the closest to the difficulty order that bends fewer, "
                        "differs from it on holes " +
                        ListOfNumbers(changed) + ".");
        if (suggestion.fewestChanges) {
            std::vector<int> fewer;
            for (int h = 1; h <= HoleCount; ++h) {
                const auto at = static_cast<std::size_t>(h - 1);
                if ((*suggestion.fewestChanges)[at] != suggestion.methodIndex[at]) {
                    fewer.push_back(h);
                }
            }
            notes.push_back(
                "Of the cards that bend no more, the one nearest the method's own changes only " +
                Counted(static_cast<int>(fewer.size()), "hole") + " of it (" +
                ListOfNumbers(fewer) +
                "); it is the card \"Nearest the method's card\". This "
                "card is suggested instead because it keeps each hole nearer its place in the "
                "order of difficulty: the largest move of a hole from that place is the "
                "smallest any such card makes.");
        }
    }
    for (const RuleBend& bend : suggestion.bends) {
        notes.push_back(BendText(suggestion.index, bend) +
                        " (a rule bent: every card that keeps the "
                        "triads bends the rules in " +
                        Counted(static_cast<int>(suggestion.bends.size()), "place") +
                        " at least).");
    }
    return notes;
}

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

std::string UnsettledStep(const StrokeIndexSuggestion& suggestion, const AllocationStep& step) {
    const CourseDifficulty& difficulty = suggestion.difficulty;
    const auto at = [](int hole) { return static_cast<std::size_t>(hole - 1); };
    const bool known = std::isfinite(difficulty.standardError[at(step.hole)]) &&
                       std::isfinite(difficulty.standardError[at(step.runnerUp)]);
    const bool enough = difficulty.rounds[at(step.hole)] >= MinimumRounds &&
                        difficulty.rounds[at(step.runnerUp)] >= MinimumRounds;
    const std::string why = difficulty.fewPlayers > 0 ? ByFewPlayers(difficulty.fewPlayers)
                            : !known                  ? "the standard error unknown"
                            : !enough ? "on fewer than " + std::to_string(MinimumRounds) + " rounds"
                                      : "within one standard error";
    const std::string figures = " (" + Figure(difficulty.value[at(step.hole)]) + " vs " +
                                Figure(difficulty.value[at(step.runnerUp)]) + ", " + why + ")";
    if (step.kind == AllocationStep::Kind::Move) {
        return "Index " + std::to_string(step.index) + " was moved to " + Hole(step.hole) +
               " from " + Hole(step.runnerUp) + figures + ".";
    }
    return "Index " + std::to_string(step.index) + " went to " + Hole(step.hole) + " over " +
           Hole(step.runnerUp) + figures + ".";
}

std::string EntryToCheckNote(const EntryToCheck& entry) {
    const std::string where = CellDescription(entry.cell) + " holds \"" +
                              VisibleText(ValidUtf8(entry.text)) + "\", which ";
    switch (entry.kind) {
    case EntryToCheck::Kind::NoScore:
        return where + "does not count as a score: check it.";
    case EntryToCheck::Kind::ExtraText:
        return where + "counts as " + ParText(entry.strokes) + ": check it.";
    case EntryToCheck::Kind::FarAbovePar:
        return where + "is more than " + ParText(FarAbovePar) + " over the par of " +
               ParText(entry.par) + ": check it.";
    }
    return {};
}

namespace {

// "line 14, hole 7: "4x", which counts as 4", or for a course file "hole 7 of round 3: ...".
std::string EntryNotedWords(const EntryNoted& noted) {
    const EntryToCheck& entry = noted.entry;
    const std::string where = noted.line > 0 ? "line " + std::to_string(noted.line) + ", hole " +
                                                   std::to_string(noted.hole)
                                             : CellDescription(entry.cell);
    const std::string text = where + ": \"" + VisibleText(ValidUtf8(entry.text)) + "\", ";
    switch (entry.kind) {
    case EntryToCheck::Kind::NoScore:
        return text + "which does not count as a score";
    case EntryToCheck::Kind::ExtraText:
        return text + "which counts as " + ParText(entry.strokes);
    case EntryToCheck::Kind::FarAbovePar:
        return text + "more than " + ParText(FarAbovePar) + " over the par of " +
               ParText(entry.par);
    }
    return text;
}

} // namespace

std::string PooledEntriesNote(const RoundSource& source) {
    constexpr std::size_t Named = 5;
    const std::size_t count = source.entriesToCheck.size();
    if (count == 0 && source.entriesUnkept == 0) {
        return {};
    }
    std::string note = "Entries worth a second look in " + VisibleText(ValidUtf8(source.name));
    if (count > Named) {
        note += " (" + WithThousands(count) + " in all; the first " + std::to_string(Named) + ")";
    }
    note += ": ";
    for (std::size_t k = 0; k < count && k < Named; ++k) {
        note += (k == 0 ? "" : "; ") + EntryNotedWords(source.entriesToCheck[k]);
    }
    note += count > 0 ? ". Check them." : "";
    if (source.entriesUnkept > 0) {
        note += (count > 0 ? " " : "") +
                WithThousands(static_cast<std::size_t>(source.entriesUnkept)) +
                " more entries, past the first " + WithThousands(MostEntriesKept) +
                ", were not looked at.";
    }
    return note;
}

std::string MissingDataNote(const CourseAnalysis& analysis) {
    const auto holes = [](const std::vector<int>& list, const char* one, const char* many) {
        return std::string(list.size() == 1 ? "hole " : "holes ") + ListOfNumbers(list) + " " +
               (list.size() == 1 ? one : many);
    };
    std::vector<std::string> reasons;
    if (!analysis.holesWithoutPar.empty()) {
        reasons.push_back(holes(analysis.holesWithoutPar, "has no par", "have no par"));
    }
    if (!analysis.holesWithoutData.empty()) {
        reasons.push_back(
            holes(analysis.holesWithoutData, "has no counted round", "have no counted round"));
    }
    if (!analysis.holesNotFinite.empty()) {
        const std::size_t huge = analysis.holesNotFinite.size();
        reasons.push_back("the difficulty of " + std::string(huge == 1 ? "hole " : "holes ") +
                          ListOfNumbers(analysis.holesNotFinite) + " is too large to compute");
    }
    std::string note = "No stroke index is suggested: ";
    for (std::size_t i = 0; i < reasons.size(); ++i) {
        note += (i == 0 ? "" : i + 1 == reasons.size() ? ", and " : ", ") + reasons[i];
    }
    if (!analysis.holesWithoutPar.empty()) {
        note += ". Give every hole its par";
    }
    return note + ".";
}

} // namespace holecraft::report
