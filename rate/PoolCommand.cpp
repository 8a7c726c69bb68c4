#include "rate/PoolCommand.h"

#include "analysis/CourseAnalysis.h"
#include "cards/SourceReader.h"
#include "rate/Complaint.h"
#include "report/CourseOutput.h"

#include <random>

namespace holecraft {

namespace {

std::uint64_t SeedOfItsOwn() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

} // namespace

int RunPool(const RateOptions& options, std::istream& in, std::ostream& out, std::ostream& err) {
    PooledRounds pooled;
    if (options.pars) {
        pooled.pars = options.pars;
        pooled.parsFrom = "--par";
    }
    std::size_t refused = 0;
    for (const std::string_view file : options.files) {
        if (const auto error = PoolSource(file, in, pooled)) {
            Complain(err, SourceComplaint(*error));
            ++refused;
        }
    }
    if (refused > 0) {
        Complain(err, "no analysis printed: " + std::to_string(refused) + " of the " +
                          std::to_string(options.files.size()) +
                          " files could not be pooled, and the analysis is of all of them or "
                          "none");
        return 1;
    }
    if (!pooled.pars) {
        Complain(err, "no pars: neither a course file nor a par row of the scorecards gives "
                      "them; give them with --par, holes 1 to 18 (4,4,3,...)");
        return 1;
    }
    CourseReport report{.sources = std::move(pooled.sources),
                        .analysis =
                            AnalyseRounds(*pooled.pars, pooled.pool, RuleSetOf(options.rules)),
                        .current = options.current};
    if (report.analysis.suggestion && options.resamples > 0) {
        const ResampleSettings settings{.resamples = options.resamples,
                                        .seed = options.seed.value_or(SeedOfItsOwn())};
        report.stability =
            ResampleStrokeIndex(*pooled.pars, pooled.pool, *report.analysis.suggestion, settings);
    }
    report.groups = CompareHandicapGroups(pooled.pool, options.low, options.high);
    WritePooledAnalysis(options.format, out, report);
    return out ? 0 : 1;
}

} // namespace holecraft
