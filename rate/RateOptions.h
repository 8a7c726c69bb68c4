#pragma once

#include "analysis/AllocationRules.h"
#include "analysis/HandicapGroups.h"
#include "report/CourseOutput.h"
#include "rounds/RoundSource.h"
#include "season/SeasonReports.h"

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace holecraft {

/// What the command line of holecraft-rate asks for.
struct RateOptions {
    OutputFormat format = OutputFormat::Table;
    bool decimalComma = false;           // CSV with semicolons and decimal commas
    std::size_t tableWidth = 0;          // the terminal's, which the table fits; 0: no limit
    std::vector<std::string_view> files; // into the arguments, so that many names cost little
    std::string_view output;             // --output: the file to write; empty for standard output
    bool report = false;
    bool help = false;
    bool version = false;
    // --pool: one analysis of the rounds of every file
    bool pool = false;
    std::optional<std::uint64_t> seed; // a seed of its own when not given
    // What to pool and how: the cards to take, the card in use, the rules and the handicap
    // groups. Its files and seed are set as the pool is made.
    season::SeasonChoices season;
    std::string_view fromText; // as given, read once --dates is known
    std::string_view toText;
};

inline constexpr int MostResamples = 1'000'000;

/// The options, or the complaint about them.
std::optional<RateOptions> ParseRateOptions(const std::vector<std::string_view>& args,
                                            std::string& complaint);

void RateUsage(std::ostream& out);

} // namespace holecraft
