/*
 * Builds the report of one score sheet from the course analysis and the entry checks, leaving the
 * parts that need pooled rounds empty.
 */
#include "season/SheetReport.h"

#include "analysis/CourseAnalysis.h"
#include "rounds/EntryChecks.h"

namespace holecraft {

CourseReport ReportOfSheet(const ScoreSheet& sheet, const SheetReportChoices& choices) {
    CourseReport report{.sources = {{choices.source, RoundSource::Kind::CourseFile}},
                        .analysis = AnalyseCourse(sheet, RuleSetOf(choices.rules), choices.threads),
                        .current = choices.current,
                        .entriesToCheck = EntriesToCheck(sheet),
                        .reader = choices.reader};
    // The count is known only once the analysis above has run.
    report.sources.front().rounds = report.analysis.rounds;
    return report;
}

} // namespace holecraft
