#pragma once

#include "analysis/AllocationRules.h"
#include "analysis/HandicapGroups.h"
#include "cards/SourceReader.h"
#include "parallel/ThreadSettings.h"
#include "result/Result.h"
#include "rounds/RoundSource.h"
#include "season/CourseReport.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace holecraft::season {

/// How far a season's analysis has come, for a window that shows it while the analysis runs
/// on a thread of its own; and the way to cancel it.
struct SeasonProgress {
    enum class Stage { Reading, Analysing, Resampling };
    std::atomic<Stage> stage{Stage::Reading};
    std::atomic<std::size_t> file{0};  // the file being read, from 0
    std::atomic<std::size_t> group{0}; // the course, tee and gender being analysed, from 0
    std::atomic<std::size_t> groups{0};
    /// The parts of the file being read in parts, or of the resampling, and the cancelling.
    RunControl control;

    bool Cancelled() const { return control.Cancelled(); }
};

/// What a season's analysis is asked to take: the files, the cards of them, the card in use,
/// the rules and the handicap groups, as holecraft-rate --pool and the window "Season" take
/// them alike.
struct SeasonChoices {
    std::vector<std::string> files; // "-" for standard input
    std::optional<std::array<double, HoleCount>> pars;
    std::uint64_t seed = 1;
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
    DayOrder dates = DayOrder::Unknown;
    std::optional<CurrentCard> current;
    SeasonProgress* progress = nullptr; // to follow or cancel the analysis
    /// Who reads the report's words: the window words its own controls.
    ReportReader reader = ReportReader::CommandLine;
};

/// No round is left to analyse: what was passed over on the way.
struct NoRoundsLeft {
    CardsPassedOver passedOver{};
    std::optional<Day> from{}; // the season asked for
    std::optional<Day> to{};
    int withoutScore = 0; // cards with no counted stroke
};

/// --par gives one course's pars for the cards of several.
struct OneParsForCourses {
    std::size_t courses = 0;
};

/// Neither a course file nor a par row gives any pars.
struct NoPars {};

/// Groups without pars of their own, while par rows give other courses pars that differ.
struct GroupsWithoutPars {
    std::vector<GroupKey> groups{};
};

/// Why the rounds pooled give no analysis, each kind with what it names.
using SeasonFault = std::variant<NoRoundsLeft, OneParsForCourses, NoPars, GroupsWithoutPars>;

/// Why a season gives no analysis: the files that could not be pooled, by their place among
/// the files, or else what is wrong with the rounds pooled.
struct SeasonRefusal {
    std::vector<std::pair<std::size_t, SourceError>> files{};
    std::optional<SeasonFault> fault{};
    bool cancelled = false; // the progress cancelled it, and nothing else is said
};

/// The analysis of each course, tee and gender of the files' cards, or why there is none:
/// nothing unless every file was pooled.
Result<std::vector<CourseReport>, SeasonRefusal> ReportSeason(const SeasonChoices& choices,
                                                              std::istream& in);

} // namespace holecraft::season
