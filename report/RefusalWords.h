#pragma once

#include "season/SeasonReports.h"

#include <string>
#include <vector>

namespace holecraft::report {

/// Why the rounds pooled give no analysis, in words: "no rounds to analyse, and no analysis
/// printed: ...".
std::string SeasonFaultWords(const season::SeasonFault& fault);

/// The complaints about a refusal, each on a line of its own, as holecraft-rate prints them
/// after its name.
std::vector<std::string> RefusalComplaints(const season::SeasonChoices& choices,
                                           const season::SeasonRefusal& refusal);

} // namespace holecraft::report
