#pragma once

#include "analysis/AllocationRules.h"
#include "analysis/HandicapGroups.h"
#include "analysis/RoundSource.h"
#include "report/CourseOutput.h"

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
    std::vector<std::string_view> files; // into the arguments, so that many names cost little
    bool report = false;
    std::optional<CurrentCard> current; // implies the report
    bool help = false;
    bool version = false;
    // --pool: one analysis of the rounds of every file
    bool pool = false;
    std::optional<std::array<double, HoleCount>> pars;
    std::optional<std::uint64_t> seed; // a seed of its own when not given
    int resamples = 2000;
    unsigned threads = 0; // at most this many threads; 0: one a usable core
    // The handicap groups, where given; else the men's, or the women's for cards of a female
    // gender. `lowestQuarter`: the low group is the lowest quarter of the players.
    std::optional<HandicapRange> low;
    std::optional<HandicapRange> high;
    bool lowestQuarter = false;
    // The tee's slope and course rating, to make a Handicap Index a course handicap.
    std::optional<double> slope;
    std::optional<double> rating;
    RuleSet::Name rules = RuleSet::Name::Guidance;
    // Which cards of the exports to take: one course, tee or gender, and a season.
    std::optional<std::string> course;
    std::optional<std::string> tee;
    std::optional<std::string> gender;
    std::optional<Day> from;
    std::optional<Day> to;
    // The order of day and month in the exports' dates of numbers, where given.
    DayOrder dates = DayOrder::Unknown;
    std::string_view fromText; // as given, read once --dates is known
    std::string_view toText;
};

inline constexpr int MostResamples = 1'000'000;

/// The options, or the complaint about them.
std::optional<RateOptions> ParseRateOptions(const std::vector<std::string_view>& args,
                                            std::string& complaint);

void RateUsage(std::ostream& out);

} // namespace holecraft
