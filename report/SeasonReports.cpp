#include "report/SeasonReports.h"

#include "analysis/CourseAnalysis.h"
#include "analysis/NetDoubleBogey.h"
#include "analysis/ReferenceMix.h"
#include "cards/CardColumns.h"
#include "report/BasisWords.h"
#include "report/SourceWords.h"
#include "text/Words.h"

#include <algorithm>

namespace holecraft::report {

namespace {

CardFilter FilterOf(const SeasonChoices& options) {
    return {options.course, options.tee, options.gender, options.from, options.to};
}

// "the stroke index row on line 3 of cards.csv", where there is one.
std::string CardInUseFrom(const SeasonChoices& options, const PooledRounds& pooled) {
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

// The files that gave this group rounds, each with the rounds it gave it, and its entries
// worth a second look among them: those that count by a number they begin with, and those
// far above the par.
std::vector<RoundSource> SourcesOfGroup(const PooledRounds& pooled, std::size_t group,
                                        const Pars& pars) {
    std::vector<RoundSource> sources;
    for (const RoundSource& source : pooled.sources) {
        const int rounds = group < source.roundsByGroup.size() ? source.roundsByGroup[group] : 0;
        if (rounds == 0) {
            continue;
        }
        RoundSource& kept = sources.emplace_back(source);
        kept.rounds = rounds;
        kept.entriesToCheck.clear();
        for (EntryNoted noted : source.entriesToCheck) {
            if (noted.group != group) {
                continue;
            }
            if (noted.line > 0) {
                noted.entry.par = pars[static_cast<std::size_t>(noted.hole - 1)];
            }
            const EntryToCheck& entry = noted.entry;
            if (entry.kind != EntryToCheck::Kind::FarAbovePar ||
                entry.strokes > entry.par + FarAbovePar) {
                kept.entriesToCheck.push_back(std::move(noted));
            }
        }
    }
    return sources;
}

// The pars of a group: those of its own par rows, or of every course (--par, course files),
// or, where par rows give every group that has any the same, those; none where nothing does.
std::optional<ParsGiven> ParsOfGroup(const PooledRounds& pooled, std::size_t place) {
    if (place < pooled.groupPars.size() && pooled.groupPars[place]) {
        return pooled.groupPars[place];
    }
    if (pooled.pars) {
        return ParsGiven{*pooled.pars, pooled.parsFrom};
    }
    std::optional<ParsGiven> same;
    for (const auto& given : pooled.groupPars) {
        if (given && same && given->pars != same->pars) {
            return std::nullopt;
        }
        same = same ? same : given;
    }
    return same;
}

// The handicap groups of an analysis's cards: the ranges given, or the comparison method's
// for men or, where the cards are of a female gender, for women; the low one perhaps the
// lowest quarter of the players.
std::optional<GroupComparison> CompareGroupsOf(const SeasonChoices& options, const RoundPool& pool,
                                               const GroupKey& key) {
    const bool female = IsFemale(key.gender);
    const HandicapRange high = options.high.value_or(female ? WomensHighHandicaps : HighHandicaps);
    const auto quarter = options.lowestQuarter ? LowestQuarter(pool) : std::nullopt;
    const HandicapRange low =
        quarter ? *quarter : options.low.value_or(female ? WomensLowHandicaps : LowHandicaps);
    auto groups = CompareHandicapGroups(pool, low, high);
    if (groups) {
        groups->womens = female && (!options.high || (!options.low && !options.lowestQuarter));
        groups->lowestQuarter = quarter.has_value();
    }
    return groups;
}

// The slope and course rating given, where the group's cards give a Handicap Index: a
// course or playing handicap is one already.
std::optional<TeeRating> TeeRatingOf(const SeasonChoices& options, const PooledRounds& pooled,
                                     std::size_t place) {
    if (!options.slope || !options.rating) {
        return std::nullopt;
    }
    for (const RoundSource& source : pooled.sources) {
        const bool gave = place < source.roundsByGroup.size() && source.roundsByGroup[place] > 0;
        if (gave && IsCourseHandicapName(source.handicapColumn)) {
            return std::nullopt;
        }
    }
    return TeeRating{*options.slope, *options.rating};
}

// Where a group's pars come from, in words.
std::string ParsFromWords(const PooledRounds& pooled, const ParsGiven& given) {
    if (given.from == "--par") {
        return "--par";
    }
    const bool courseFile = std::any_of(pooled.sources.begin(), pooled.sources.end(), [&](auto& s) {
        return s.name == given.from && s.kind == RoundSource::Kind::CourseFile;
    });
    if (courseFile) {
        return "the course file " + given.from;
    }
    return given.line > 0
               ? "the par row on line " + std::to_string(given.line) + " of " + given.from
               : "the Par column of " + given.from;
}

CourseReport ReportOfGroup(const SeasonChoices& options, const PooledRounds& pooled,
                           const RoundGroup& group, int groups, std::uint64_t seed) {
    const auto place = static_cast<std::size_t>(&group - pooled.groups.Groups().data());
    const ParsGiven given = *ParsOfGroup(pooled, place);
    const Pars& pars = given.pars;
    // A stroke index row of an export is the card in use, unless --current gives one.
    const std::optional<CurrentCard> current =
        options.current ? options.current : pooled.strokeIndex;
    // With the card in use, a hole given up counts as net double bogey, as the handicap
    // rules score it: leaving it out would make the holes players give up on look easier.
    std::optional<NetDoubleBogeys> filled;
    const std::optional<TeeRating> tee = TeeRatingOf(options, pooled, place);
    if (current) {
        filled = FillNoReturns(group.pool, pars, *current, tee);
    }
    const RoundPool& pool = filled ? filled->pool : group.pool;
    // A cancelled run takes no further step: what it gives is dropped.
    const auto cancelled = [&options] {
        return options.progress != nullptr && options.progress->Cancelled();
    };
    CourseReport report{.sources = SourcesOfGroup(pooled, place, pars),
                        .analysis =
                            AnalyseRounds(pars, pool, RuleSetOf(options.rules), options.threads),
                        .current = current};
    if (cancelled()) {
        return report;
    }
    if (filled) {
        report.netDoubleBogeys = filled->filled;
        report.teeRating = tee;
        report.withoutFilling =
            AnalyseRounds(pars, group.pool, RuleSetOf(options.rules), options.threads);
    }
    if (report.analysis.suggestion && options.resamples > 0) {
        if (options.progress != nullptr) {
            options.progress->stage = SeasonProgress::Stage::Resampling;
        }
        const ResampleSettings settings{
            .resamples = options.resamples,
            .seed = seed,
            .threads = options.threads,
            .control = options.progress != nullptr ? &options.progress->control : nullptr};
        report.stability = ResampleStrokeIndex(pars, pool, *report.analysis.suggestion, settings);
    }
    if (cancelled()) {
        return report;
    }
    report.groups = CompareGroupsOf(options, pool, group.key);
    report.atReferenceMix = DifficultyAtReferenceMix(pool, pars, options.threads);
    report.basis = PoolBasis{.group = group.key,
                             .groups = groups,
                             .first = group.first,
                             .last = group.last,
                             .players = group.players,
                             .passedOver = pooled.groups.PassedOver(),
                             .from = options.from,
                             .to = options.to,
                             .cardInUseFrom = CardInUseFrom(options, pooled),
                             .parsFrom = ParsFromWords(pooled, given)};
    return report;
}

// Why the groups to analyse cannot all be given their pars; empty where they can.
std::string ParsRefusal(const SeasonChoices& options, const PooledRounds& pooled,
                        const std::vector<const RoundGroup*>& counted) {
    std::vector<std::string> courses;
    std::vector<std::string> without;
    for (const RoundGroup* group : counted) {
        const auto place = static_cast<std::size_t>(group - pooled.groups.Groups().data());
        const std::string course = ComparableName(group->key.course);
        if (!course.empty() && std::find(courses.begin(), courses.end(), course) == courses.end()) {
            courses.push_back(course);
        }
        if (!ParsOfGroup(pooled, place)) {
            const std::string words = GroupWords(group->key);
            without.push_back(words.empty() ? "no course, tee or gender" : words);
        }
    }
    // One list of pars for several courses would rate every course but one on wrong pars.
    if (options.pars && courses.size() > 1) {
        return "--par gives one course's pars, but the cards are of " +
               std::to_string(courses.size()) +
               " courses: give each course a par row that names it in the course column, or "
               "take one course with --course";
    }
    const bool anyRow = std::any_of(pooled.groupPars.begin(), pooled.groupPars.end(),
                                    [](const auto& given) { return given.has_value(); });
    if (!without.empty() && !anyRow) {
        return "no pars: neither a course file nor a par row of the scorecards gives them; give "
               "them with --par, holes 1 to 18 (4,4,3,...)";
    }
    if (!without.empty()) {
        std::string text = "no pars for the cards of ";
        for (std::size_t k = 0; k < without.size(); ++k) {
            text += (k == 0 ? "" : k + 1 == without.size() ? " and " : ", ") + without[k];
        }
        return text + ", while par rows give other courses pars that differ: give them a par "
                      "row of their own, named in the course column";
    }
    return {};
}

// Why no round is left to analyse, and what was passed over on the way.
std::string NoRoundsReason(const SeasonChoices& options, const PooledRounds& pooled) {
    PoolBasis basis;
    basis.passedOver = pooled.groups.PassedOver();
    basis.from = options.from;
    basis.to = options.to;
    const std::string passed = PassedOverWords(basis);
    int withoutScore = 0;
    for (const RoundSource& source : pooled.sources) {
        withoutScore += source.withoutScore;
    }
    std::vector<std::string> reasons;
    if (!passed.empty()) {
        reasons.push_back(passed + (pooled.groups.PassedOver().Total() == 1 ? " was" : " were") +
                          " passed over");
    }
    if (withoutScore > 0) {
        reasons.push_back(Counted(withoutScore, "card") + (withoutScore == 1 ? " has" : " have") +
                          " no counted stroke");
    }
    if (reasons.empty()) {
        reasons.push_back("the files give no card");
    }
    std::string text = "no rounds to analyse, and no analysis printed: ";
    for (std::size_t r = 0; r < reasons.size(); ++r) {
        text += (r > 0 ? "; " : "") + reasons[r];
    }
    if (basis.passedOver.outsideDates + basis.passedOver.undated > 0) {
        text += "; widen --from and --to, or leave them out";
    }
    if (basis.passedOver.otherGroup > 0) {
        text += "; give --course, --tee and --gender as the cards name them";
    }
    return text;
}

} // namespace

Result<std::vector<CourseReport>, SeasonRefusal> ReportSeason(const SeasonChoices& choices,
                                                              std::istream& in) {
    PooledRounds pooled{.groups = PoolGroups(FilterOf(choices))};
    pooled.groups.SetThreads(choices.threads);
    pooled.groups.SetDayOrder(choices.dates);
    if (choices.pars) {
        pooled.pars = choices.pars;
        pooled.parsFrom = "--par";
    }
    SeasonProgress* progress = choices.progress;
    const auto cancelled = [progress] { return progress != nullptr && progress->Cancelled(); };
    if (progress != nullptr) {
        pooled.groups.SetControl(&progress->control);
    }
    SeasonRefusal refusal;
    for (std::size_t f = 0; f < choices.files.size() && !cancelled(); ++f) {
        if (progress != nullptr) {
            progress->file = f;
        }
        if (auto pooledFile = PoolSource(choices.files[f], in, pooled); !pooledFile) {
            refusal.files.emplace_back(f, std::move(pooledFile).Error());
        }
    }
    if (cancelled()) {
        return SeasonRefusal{.cancelled = true};
    }
    if (!refusal.files.empty()) {
        return refusal;
    }
    // A group whose cards the season passed over all has nothing to analyse.
    std::vector<const RoundGroup*> counted;
    for (const RoundGroup& group : pooled.groups.Groups()) {
        if (group.pool.Size() > 0) {
            counted.push_back(&group);
        }
    }
    if (counted.empty()) {
        refusal.reason = NoRoundsReason(choices, pooled);
        return refusal;
    }
    if (std::string refused = ParsRefusal(choices, pooled, counted); !refused.empty()) {
        refusal.reason = std::move(refused);
        return refusal;
    }
    // Every group is resampled from the same seed, so that a run repeats as a whole.
    std::vector<CourseReport> reports;
    if (progress != nullptr) {
        progress->groups = counted.size();
    }
    for (const RoundGroup* group : counted) {
        if (progress != nullptr) {
            progress->group = reports.size();
            progress->stage = SeasonProgress::Stage::Analysing;
        }
        reports.push_back(
            ReportOfGroup(choices, pooled, *group, static_cast<int>(counted.size()), choices.seed));
        if (cancelled()) {
            return SeasonRefusal{.cancelled = true};
        }
    }
    return reports;
}

std::vector<std::string> RefusalComplaints(const SeasonChoices& choices,
                                           const SeasonRefusal& refusal) {
    std::vector<std::string> complaints;
    for (const auto& [place, error] : refusal.files) {
        complaints.push_back(SourceComplaint(error));
    }
    if (!refusal.files.empty()) {
        complaints.push_back("no analysis printed: " + std::to_string(refusal.files.size()) +
                             " of the " + std::to_string(choices.files.size()) +
                             " files could not be pooled, and the analysis is of all of them "
                             "or none");
    }
    if (!refusal.reason.empty()) {
        complaints.push_back(refusal.reason);
    }
    return complaints;
}

} // namespace holecraft::report
