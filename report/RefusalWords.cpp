#include "report/RefusalWords.h"

#include "report/BasisWords.h"
#include "report/SourceWords.h"
#include "text/Words.h"

namespace holecraft::report {

namespace {

std::string FaultWords(const season::NoRoundsLeft& none) {
    PoolBasis basis;
    basis.passedOver = none.passedOver;
    basis.from = none.from;
    basis.to = none.to;
    const std::string passed = PassedOverWords(basis);
    std::vector<std::string> reasons;
    if (!passed.empty()) {
        reasons.push_back(passed + (none.passedOver.Total() == 1 ? " was" : " were") +
                          " passed over");
    }
    if (none.withoutScore > 0) {
        reasons.push_back(Counted(none.withoutScore, "card") +
                          (none.withoutScore == 1 ? " has" : " have") + " no counted stroke");
    }
    if (reasons.empty()) {
        reasons.push_back("the files give no card");
    }
    std::string text = "no rounds to analyse, and no analysis printed: ";
    for (std::size_t r = 0; r < reasons.size(); ++r) {
        text += (r > 0 ? "; " : "") + reasons[r];
    }
    if (none.passedOver.outsideDates + none.passedOver.undated > 0) {
        text += "; widen --from and --to, or leave them out";
    }
    if (none.passedOver.otherGroup > 0) {
        text += "; give --course, --tee and --gender as the cards name them";
    }
    return text;
}

std::string FaultWords(const season::OneParsForCourses& fault) {
    return "--par gives one course's pars, but the cards are of " + std::to_string(fault.courses) +
           " courses: give each course a par row that names it in the course column, or take "
           "one course with --course";
}

std::string FaultWords(const season::NoPars&) {
    return "no pars: neither a course file nor a par row of the scorecards gives them; give "
           "them with --par, holes 1 to 18 (4,4,3,...)";
}

std::string FaultWords(const season::GroupsWithoutPars& fault) {
    std::string text = "no pars for the cards of ";
    for (std::size_t k = 0; k < fault.groups.size(); ++k) {
        const std::string words = GroupWords(fault.groups[k]);
        text += (k == 0                         ? ""
                 : k + 1 == fault.groups.size() ? " and "
                                                : ", ") +
                (words.empty() ? "no course, tee or gender" : words);
    }
    return text + ", while par rows give other courses pars that differ: give them a par row "
                  "of their own, named in the course column";
}

} // namespace

std::string SeasonFaultWords(const season::SeasonFault& fault) {
    return std::visit([](const auto& kind) { return FaultWords(kind); }, fault);
}

std::vector<std::string> RefusalComplaints(const season::SeasonChoices& choices,
                                           const season::SeasonRefusal& refusal) {
    std::vector<std::string> complaints;
    for (const auto& [place, error] : refusal.files) {
        complaints.push_back(SourceComplaint(error));
    }
    if (!refusal.files.empty()) {
        complaints.push_back("no analysis printed: " + std::to_string(refusal.files.size()) +
                             " of the " + std::to_string(choices.files.size()) +
                             " files could not be pooled, and the analysis is of all of them "
                             "or none");
    }
    if (refusal.fault) {
        complaints.push_back(SeasonFaultWords(*refusal.fault));
    }
    return complaints;
}

} // namespace holecraft::report
