/*
 * Turns a refused season analysis into sentences for the user. RefusalComplaints puts the
 * complaints about files first and the fault of the pooled rounds last; SeasonFaultWords words
 * that fault through the FaultWords overload for the type the variant holds. Sentences go through
 * Worded or WordedCount as whole templates with numbered places, so counts and lists are worded
 * first and then filled in.
 */
#include "report/RefusalWords.h"

#include "report/BasisWords.h"
#include "report/SourceWords.h"
#include "text/Worded.h"

namespace holecraft::report {

namespace {

// Borrows a PoolBasis, with just the passed-over counts and the dates set, so that PassedOverWords
// can word them here too.
std::string FaultWords(const season::NoRoundsLeft& none) {
    PoolBasis basis;
    basis.passedOver = none.passedOver;
    basis.from = none.from;
    basis.to = none.to;
    const std::string passed = PassedOverWords(basis);
    std::vector<std::string> reasons;
    if (!passed.empty()) {
        // Translators: %2 is a list of cards, as in "3 cards without a date".
        reasons.push_back(WordedCount("%2 was passed over", "%2 were passed over",
                                      static_cast<std::uint64_t>(none.passedOver.Total()),
                                      {passed}));
    }
    // Two such cards give "2 cards have no counted stroke", joined by "; " to the reason before
    // it, if there is one.
    if (none.withoutScore > 0) {
        reasons.push_back(WordedCount("%1 card has no counted stroke",
                                      "%1 cards have no counted stroke",
                                      static_cast<std::uint64_t>(none.withoutScore)));
    }
    // Keeps the sentence from ending at its colon when neither count gave a reason.
    if (reasons.empty()) {
        reasons.push_back(Worded("the files give no card"));
    }
    std::string list;
    for (std::size_t r = 0; r < reasons.size(); ++r) {
        list += (r > 0 ? "; " : "") + reasons[r];
    }
    std::string text = Worded("no rounds to analyse, and no analysis printed: %1", {list});
    // Advice follows only the counts it could change: one undated card is enough for the hint on
    // dates, and both hints can appear together.
    if (none.passedOver.outsideDates + none.passedOver.undated > 0) {
        text += Worded("; widen --from and --to, or leave them out");
    }
    if (none.passedOver.otherGroup > 0) {
        text += Worded("; give --course, --tee and --gender as the cards name them");
    }
    return text;
}

std::string FaultWords(const season::OneParsForCourses& fault) {
    return Worded("--par gives one course's pars, but the cards are of %1 courses: give each "
                  "course a par row that names it in the course column, or take one course with "
                  "--course",
                  {std::to_string(fault.courses)});
}

std::string FaultWords(const season::NoPars&) {
    return Worded("no pars: neither a course file nor a par row of the scorecards gives them; "
                  "give them with --par, holes 1 to 18 (4,4,3,...)");
}

std::string FaultWords(const season::GroupsWithoutPars& fault) {
    std::vector<std::string> groups;
    for (const GroupKey& group : fault.groups) {
        // A group without any names gives empty words, which would leave a gap in the list.
        const std::string words = GroupWords(group);
        groups.push_back(words.empty() ? Worded("no course, tee or gender") : words);
    }
    return Worded("no pars for the cards of %1, while par rows give other courses pars that "
                  "differ: give them a par row of their own, named in the course column",
                  {ListOfTexts(groups)});
}

} // namespace

// Each type SeasonFault can hold needs a FaultWords overload that accepts it, or the visit does
// not compile.
std::string SeasonFaultWords(const season::SeasonFault& fault) {
    return std::visit([](const auto& kind) { return FaultWords(kind); }, fault);
}

std::vector<std::string> RefusalComplaints(const season::SeasonChoices& choices,
                                           const season::SeasonRefusal& refusal) {
    std::vector<std::string> complaints;
    for (const auto& [place, error] : refusal.files) {
        complaints.push_back(SourceComplaint(error));
    }
    // The summary line comes once, after the single complaints: with 2 failed files of 5 it says
    // "2 of the 5 files".
    if (!refusal.files.empty()) {
        complaints.push_back(
            Worded("no analysis printed: %1 of the %2 files could not be "
                   "pooled, and the analysis is of all of them or none",
                   {std::to_string(refusal.files.size()), std::to_string(choices.files.size())}));
    }
    // Tested apart from the files, so a refusal with neither gives an empty list.
    if (refusal.fault) {
        complaints.push_back(SeasonFaultWords(*refusal.fault));
    }
    return complaints;
}

} // namespace holecraft::report
