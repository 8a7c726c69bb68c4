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

std::string NinesNote(const NineChoice& nines) {
    const std::string totals = "(the back nine's difficulties add up to " + Figure(nines.back) +
                               ", the front nine's to " + Figure(nines.front) + ")";
    const double margin = nines.back - nines.front;
    const std::string error =
        std::isfinite(nines.standardError)
            ? "two standard errors of that margin (2 x " + Figure(nines.standardError) + ")"
            : "two standard errors, which are unknown while a hole has "
              "fewer than two counted rounds";
    if (nines.oddToBack) {
        return "The odd indexes go to the back nine and the even ones to the front nine: the "
               "back nine plays harder by " +
               Figure(margin) + " " + totals + ", more than " + error + ".";
    }
    const std::string front =
        "The odd indexes go to the front nine and the even ones to the back nine: ";
    if (margin <= SameDifficulty) {
        return front + "the back nine does not play harder " + totals + ".";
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
               ". The first round of the " + (note.hole <= 9 ? "front" : "back") +
               " nine was handed out again from there: index " + std::to_string(note.index + 2) +
               " to " + Hole(note.holes[0]) + ", index " + std::to_string(note.index + 4) + " to " +
               Hole(note.holes[1]) + ".";
    case AllocationNote::Kind::SameTriad:
        return "Indexes " + index + " and " + std::to_string(note.otherIndex) +
               " stand in the same triad (holes " + std::to_string(note.hole) + " to " +
               std::to_string(note.hole + 2) +
               "): the guidance gives each triad one of a nine's three lowest indexes (a rule "
               "bent).";
    case AllocationNote::Kind::LowIndexesAdjacent:
        return "Holes " + std::to_string(note.hole) + " and " + std::to_string(note.hole + 1) +
               " stand next to each other with indexes " + index + " and " +
               std::to_string(note.otherIndex) +
               ": the guidance keeps indexes 1 to 6 apart (a rule bent).";
    }
    return {};
}

std::string UnsettledNines(const NineChoice& nines) {
    const double margin = nines.back - nines.front;
    if (!std::isfinite(nines.standardError)) {
        return "The choice of nines: the standard error of the margin between them is unknown "
               "while a hole has fewer than two counted rounds.";
    }
    return "The choice of nines: the back nine plays " + Figure(std::fabs(margin)) + " " +
           (margin < 0 ? "easier" : "harder") + " than the front nine, within one standard " +
           "error (" + Figure(nines.standardError) + ").";
}

} // namespace

std::vector<std::string> SuggestionNotes(const StrokeIndexSuggestion& suggestion) {
    std::vector<std::string> notes{NinesNote(suggestion.nines)};
    for (const AllocationNote& note : suggestion.notes) {
        notes.push_back(NoteText(note));
    }
    return notes;
}

std::vector<std::string> UnsettledDecisions(const StrokeIndexSuggestion& suggestion) {
    std::vector<std::string> decisions;
    if (!suggestion.nines.settled) {
        decisions.push_back(UnsettledNines(suggestion.nines));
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
    const std::string figures =
        " (" + Figure(difficulty.value[at(step.hole)]) + " vs " +
        Figure(difficulty.value[at(step.runnerUp)]) +
        (known ? ", within one standard error)" : ", the standard error unknown)");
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

std::string MissingDataNote(const CourseAnalysis& analysis) {
    if (analysis.holesWithoutData.empty()) {
        const std::size_t huge = analysis.holesNotFinite.size();
        return "No stroke index is suggested: the difficulty of " +
               std::string(huge == 1 ? "hole " : "holes ") +
               ListOfNumbers(analysis.holesNotFinite) + " is too large to compute.";
    }
    const std::size_t missing = analysis.holesWithoutData.size();
    return "No stroke index is suggested: " + std::string(missing == 1 ? "hole " : "holes ") +
           ListOfNumbers(analysis.holesWithoutData) + " " + (missing == 1 ? "has" : "have") +
           " no counted round.";
}

} // namespace holecraft::report
