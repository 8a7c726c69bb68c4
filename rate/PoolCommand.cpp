#include "rate/PoolCommand.h"

#include "analysis/CourseAnalysis.h"
#include "analysis/NetDoubleBogey.h"
#include "cards/SourceReader.h"
#include "rate/Complaint.h"
#include "report/CourseOutput.h"

#include <random>
#include <sstream>

namespace holecraft {

namespace {

std::uint64_t SeedOfItsOwn() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

CardFilter FilterOf(const RateOptions& options) {
    return {options.course, options.tee, options.gender, options.from, options.to};
}

// "the stroke index row on line 3 of cards.csv", where there is one.
std::string CardInUseFrom(const RateOptions& options, const PooledRounds& pooled) {
    std::string row;
    for (const RoundSource& source : pooled.sources) {
        if (source.strokeIndexLine > 0 && row.empty()) {
            row = "the stroke index row on line " + std::to_string(source.strokeIndexLine) +
                  " of " + (source.name == "-" ? std::string("standard input") : source.name);
        }
    }
    if (options.current) {
        return row.empty() ? "the one --current gives" : "the one --current gives, over " + row;
    }
    return row;
}

// The analysis of one course, tee and gender.
CourseReport ReportOfGroup(const RateOptions& options, const PooledRounds& pooled,
                           const RoundGroup& group, std::uint64_t seed) {
    const Pars& pars = *pooled.pars;
    // A stroke index row of an export is the card in use, unless --current gives one.
    const std::optional<CurrentCard> current =
        options.current ? options.current : pooled.strokeIndex;
    // With the card in use, a hole given up counts as net double bogey, as the handicap
    // rules score it: leaving it out would make the holes players give up on look easier.
    std::optional<NetDoubleBogeys> filled;
    if (current) {
        filled = FillNoReturns(group.pool, pars, *current);
    }
    const RoundPool& pool = filled ? filled->pool : group.pool;
    CourseReport report{.sources = pooled.sources,
                        .analysis =
                            AnalyseRounds(pars, pool, RuleSetOf(options.rules), options.threads),
                        .current = current};
    if (filled) {
        report.netDoubleBogeys = filled->filled;
    }
    if (report.analysis.suggestion && options.resamples > 0) {
        const ResampleSettings settings{
            .resamples = options.resamples, .seed = seed, .threads = options.threads};
        report.stability = ResampleStrokeIndex(pars, pool, *report.analysis.suggestion, settings);
    }
    report.groups = CompareHandicapGroups(pool, options.low, options.high);
    const PoolGroups& groups = pooled.groups;
    report.basis = PoolBasis{.group = group.key,
                             .groups = static_cast<int>(groups.Groups().size()),
                             .first = group.first,
                             .last = group.last,
                             .players = group.players,
                             .passedOver = groups.PassedOver(),
                             .from = options.from,
                             .to = options.to,
                             .cardInUseFrom = CardInUseFrom(options, pooled)};
    return report;
}

} // namespace

int RunPool(const RateOptions& options, std::istream& in, std::ostream& out, std::ostream& err) {
    PooledRounds pooled{.groups = PoolGroups(FilterOf(options))};
    pooled.groups.SetThreads(options.threads);
    if (options.pars) {
        pooled.pars = options.pars;
        pooled.parsFrom = "--par";
    }
    std::size_t refused = 0;
    for (const std::string_view file : options.files) {
        if (const auto pooledFile = PoolSource(file, in, pooled); !pooledFile) {
            Complain(err, SourceComplaint(pooledFile.Error()));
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
    if (pooled.groups.Groups().empty()) {
        Complain(err, "no rounds to analyse: every card was passed over by --course, --tee, "
                      "--gender, --from or --to, or had no counted stroke");
        return 1;
    }
    // Every group is resampled from the same seed, so that a run repeats as a whole.
    const std::uint64_t seed = options.seed.value_or(SeedOfItsOwn());
    std::vector<CourseReport> reports;
    for (const RoundGroup& group : pooled.groups.Groups()) {
        reports.push_back(ReportOfGroup(options, pooled, group, seed));
    }
    // Written whole or not at all: memory that runs out while it is written leaves nothing.
    std::ostringstream written;
    WritePooledAnalyses(options.format, written, reports, {.decimalComma = options.decimalComma});
    out << written.view();
    return out ? 0 : 1;
}

} // namespace holecraft
