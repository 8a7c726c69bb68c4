#pragma once

#include "report/ReportText.h"
#include "rounds/RoundSource.h"
#include "season/CourseReport.h"

#include <string>
#include <vector>

namespace holecraft::report {

/// The words of what an analysis rests on, beyond the rounds and their files.

/// "tee Yellow, gender F"; empty for a group that names nothing.
std::string GroupWords(const GroupKey& group);

/// Where the card in use comes from: "the one --current gives, over the stroke index row on
/// line 3 of cards.csv"; for the window's reader, "the one typed in the boxes of the window".
std::string CardInUseWords(const CardInUseOrigin& origin,
                           ReportReader reader = ReportReader::CommandLine);

/// Where the pars come from: "the par row on line 2 of cards.csv".
std::string ParsOriginWords(const ParsOrigin& origin);

/// The cards a pool passed over and why: "600 cards played outside 2026-05-01 to
/// 2026-06-30"; empty where it passed over none.
std::string PassedOverWords(const PoolBasis& basis);

/// The sentences after the first of the basis: the group and the season, the players, the
/// cards passed over, the rounds without a score on a hole, how resamples draw, and the
/// rules the suggested index keeps.
std::vector<std::string> BasisSentences(const CourseReport& report);

/// The same as figures.
Json PoolBasisJson(const CourseReport& report);

} // namespace holecraft::report
