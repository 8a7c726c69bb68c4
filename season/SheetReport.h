#pragma once

#include "analysis/AllocationRules.h"
#include "season/CourseReport.h"
#include "sheet/ScoreSheet.h"

#include <optional>
#include <string>

namespace holecraft {

/// What the report of a sheet's rounds is asked to take.
struct SheetReportChoices {
    std::string source; // the file, or the name the window gives the sheet
    RuleSet::Name rules = RuleSet::Name::Guidance;
    std::optional<CurrentCard> current{};
    ReportReader reader = ReportReader::CommandLine;
    unsigned threads = 0; // 0: one a usable core
};

/// The report of a calculated sheet's rounds: each hole's figures, the card in use and the
/// entries worth a second look, as holecraft-rate --report and the window "Stroke index"
/// give it alike.
CourseReport ReportOfSheet(const ScoreSheet& sheet, const SheetReportChoices& choices);

} // namespace holecraft
