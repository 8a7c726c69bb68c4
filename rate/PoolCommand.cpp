/*
 * Pools the rounds of all the files and writes one result, stopping with complaints and status 1
 * at the first stage that fails. The choices are fixed first, then the season is reported, then
 * the text is built in memory and copied to the output.
 */
#include "rate/PoolCommand.h"

#include "rate/Complaint.h"
#include "report/RefusalWords.h"
#include "season/SeasonReports.h"

#include <random>
#include <sstream>

namespace holecraft {

namespace {

std::uint64_t SeedOfItsOwn() {
    std::random_device device;
    // The first draw fills the upper 32 bits and the second the lower. The cast precedes the
    // shift, as a 32-bit value cannot be shifted by 32.
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

season::SeasonChoices ChoicesOf(const RateOptions& options) {
    season::SeasonChoices choices = options.season;
    choices.files.assign(options.files.begin(), options.files.end());
    choices.seed = options.seed.value_or(SeedOfItsOwn());
    return choices;
}

} // namespace

int RunPool(const RateOptions& options, std::istream& in, std::ostream& out, std::ostream& err) {
    const season::SeasonChoices choices = ChoicesOf(options);
    const auto reports = season::ReportSeason(choices, in);
    if (!reports) {
        for (const std::string& complaint : report::RefusalComplaints(choices, reports.Error())) {
            Complain(err, complaint);
        }
        return 1;
    }
    // Written whole or not at all: memory that runs out while it is written leaves nothing.
    std::ostringstream written;
    const std::string problem = WritePooledAnalyses(options.format, written, reports.Value(),
                                                    {.decimalComma = options.decimalComma});
    if (!problem.empty()) {
        Complain(err, problem);
        return 1;
    }
    out << written.view();
    return out ? 0 : 1;
}

} // namespace holecraft
