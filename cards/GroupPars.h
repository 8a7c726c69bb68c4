#pragma once

#include "cards/CardError.h"
#include "cards/CardsRead.h"
#include "result/Result.h"

#include <array>
#include <vector>

namespace holecraft {

/// The pars that the cards of one course, tee and gender of an export take, and the line of
/// the par row that gives them (0: a column of pars, in an export of a row a hole).
struct ExportGroupPars {
    std::string course;
    std::string tee;
    std::string gender;
    std::array<double, HoleCount> pars{};
    int line = 0;
    /// A par row naming no course that stands above the cards too and gives other pars,
    /// which the row naming the course overrules: its line, or 0.
    int overruledLine = 0;
};

/// Each group's pars: those of the par rows that name its course, or else of the par rows
/// naming none that its cards came under; none where neither is given. Refused where a
/// group's cards would take par rows that differ; a row naming the course overrules those
/// naming none, and the first of them that differs is noted.
Result<std::vector<ExportGroupPars>, CardError> ParsOfGroups(const CardsRead& read);

} // namespace holecraft
