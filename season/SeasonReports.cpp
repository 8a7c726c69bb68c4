#include "season/SeasonReports.h"

#include "analysis/CourseAnalysis.h"
#include "analysis/NetDoubleBogey.h"
#include "analysis/ReferenceMix.h"
#include "cards/CardColumns.h"

#include <algorithm>

namespace holecraft::season {

namespace {

CardFilter FilterOf(const SeasonChoices& options) {
    return {options.course, options.tee, options.gender, options.from, options.to};
}

// The card in use, where --current or a stroke index row of an export gives one.
std::optional<CardInUseOrigin> CardInUseOf(const SeasonChoices& options,
                                           const PooledRounds& pooled) {
    CardInUseOrigin origin{.given = options.current.has_value()};
    for (const RoundSource& source : pooled.sources) {
        if (source.strokeIndexLine > 0 && origin.strokeIndexLine == 0) {
            origin.strokeIndexLine = source.strokeIndexLine;
            origin.file = source.name;
        }
    }
    if (!origin.given && origin.strokeIndexLine == 0) {
        return std::nullopt;
    }
    origin.rowCard = pooled.strokeIndex;
    return origin;
}

// The files that gave this group rounds, each with the rounds it gave it, and its entries
// worth a second look among them: those that count by a number they begin with, and those
// far above the par.
std::vector<RoundSource> SourcesOfGroup(const PooledRounds& pooled, std::size_t group,
                                        const Pars& pars) {
    std::vector<RoundSource> sources;
    for (const RoundSource& source : pooled.sources) {
        const int rounds = group < source.roundsByGroup.size() ? source.roundsByGroup[group] : 0;
        const int duplicates =
            group < source.duplicatesByGroup.size() ? source.duplicatesByGroup[group] : 0;
        // A file whose every card was given before stays, to say so.
        if (rounds == 0 && duplicates == 0) {
            continue;
        }
        RoundSource& kept = sources.emplace_back(source);
        kept.rounds = rounds;
        kept.duplicates = duplicates;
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
    auto groups = CompareHandicapGroups(pool, low, high, options.threads);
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

// Where a group's pars come from.
ParsOrigin ParsOriginOf(const PooledRounds& pooled, const ParsGiven& given) {
    if (given.from == "--par") {
        return {};
    }
    const bool courseFile = std::any_of(pooled.sources.begin(), pooled.sources.end(), [&](auto& s) {
        return s.name == given.from && s.kind == RoundSource::Kind::CourseFile;
    });
    if (courseFile) {
        return {.kind = ParsOrigin::Kind::CourseFile, .file = given.from};
    }
    return given.line > 0 ? ParsOrigin{.kind = ParsOrigin::Kind::ParRow,
                                       .file = given.from,
                                       .line = given.line,
                                       .overruledLine = given.overruledLine}
                          : ParsOrigin{.kind = ParsOrigin::Kind::ParColumn, .file = given.from};
}

std::size_t PlaceOf(const PooledRounds& pooled, const RoundGroup* group) {
    return static_cast<std::size_t>(group - pooled.groups.Groups().data());
}

CourseReport ReportOfGroup(const SeasonChoices& options, const PooledRounds& pooled,
                           const RoundGroup& group, RoundPool rounds, int groups,
                           std::uint64_t seed) {
    const std::size_t place = PlaceOf(pooled, &group);
    const ParsGiven given = *ParsOfGroup(pooled, place);
    const Pars& pars = given.pars;
    // A stroke index row of an export is the card in use, unless --current gives one.
    const std::optional<CurrentCard> current =
        options.current ? options.current : pooled.strokeIndex;
    const std::optional<TeeRating> tee = TeeRatingOf(options, pooled, place);
    const RuleSet rules = RuleSetOf(options.rules);
    // A cancelled run takes no further step: what it gives is dropped.
    const auto cancelled = [&options] {
        return options.progress != nullptr && options.progress->Cancelled();
    };
    CourseReport report{.sources = SourcesOfGroup(pooled, place, pars),
                        .analysis = {},
                        .current = current,
                        .reader = options.reader};
    if (options.slope && options.rating && !(current && tee)) {
        report.teeRatingUnused =
            current ? TeeRatingUnused::CourseHandicaps : TeeRatingUnused::NoCardInUse;
    }
    report.anyHandicap = rounds.AnyHandicap();
    const bool anyPickUp = rounds.AnyPickUp();
    // With the card in use, a hole given up counts as net double bogey, as the handicap
    // rules score it, and a pick-up without it as par + 2: leaving them out would make the
    // holes players give up on look easier.
    std::optional<NoReturnPlan> plan;
    if (current || anyPickUp) {
        plan = PlanNoReturns(rounds, pars, current, tee, options.threads);
    }
    // What the rounds give scored otherwise comes first, from the rounds as read: the holes
    // are then scored in the rounds themselves, so that a large pool is not held twice.
    if (cancelled()) {
        return report;
    }
    if (current) {
        report.netDoubleBogeys = plan->counts.filled;
        report.teeRating = tee;
        // The net double bogeys follow the card being judged; the pick-ups at par + 2 do not.
        report.withoutFilling =
            anyPickUp ? AnalyseRounds(pars,
                                      FillNoReturns(rounds, pars, std::nullopt, std::nullopt, true,
                                                    options.threads)
                                          .pool,
                                      rules, options.threads)
                      : AnalyseRounds(pars, rounds, rules, options.threads);
    }
    if (cancelled()) {
        return report;
    }
    if (anyPickUp) {
        report.pickUps = plan->counts.pickUps;
        report.pickUpsAtParPlusTwo = plan->counts.parPlusTwo;
        const bool anyAtParPlusTwo =
            std::any_of(plan->counts.parPlusTwo.begin(), plan->counts.parPlusTwo.end(),
                        [](int n) { return n > 0; });
        // Without the card in use, nothing is scored but the pick-ups: leaving them
        // without a score leaves the rounds as read.
        if (anyAtParPlusTwo && current) {
            report.withoutPickUps = AnalyseRounds(
                pars, FillNoReturns(rounds, pars, current, tee, false, options.threads).pool, rules,
                options.threads);
        } else if (anyAtParPlusTwo) {
            report.withoutPickUps = AnalyseRounds(pars, rounds, rules, options.threads);
        }
    }
    if (cancelled()) {
        return report;
    }
    std::optional<NetDoubleBogeys> filled;
    if (plan && plan->inPlace) {
        FillNoReturnsInPlace(rounds, pars, current, tee, options.threads);
    } else if (plan) {
        filled = FillNoReturns(rounds, pars, current, tee, true, options.threads);
    }
    const RoundPool& pool = filled ? filled->pool : rounds;
    report.analysis = AnalyseRounds(pars, pool, rules, options.threads);
    if (cancelled()) {
        return report;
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
                             .cardInUse = CardInUseOf(options, pooled),
                             .pars = ParsOriginOf(pooled, given)};
    return report;
}

// Why the groups to analyse cannot all be given their pars; none where they can.
std::optional<SeasonFault> ParsFault(const SeasonChoices& options, const PooledRounds& pooled,
                                     const std::vector<const RoundGroup*>& counted) {
    std::vector<std::string> courses;
    std::vector<GroupKey> without;
    for (const RoundGroup* group : counted) {
        const auto place = static_cast<std::size_t>(group - pooled.groups.Groups().data());
        const std::string course = ComparableName(group->key.course);
        if (!course.empty() && std::find(courses.begin(), courses.end(), course) == courses.end()) {
            courses.push_back(course);
        }
        if (!ParsOfGroup(pooled, place)) {
            without.push_back(group->key);
        }
    }
    // One list of pars for several courses would rate every course but one on wrong pars.
    if (options.pars && courses.size() > 1) {
        return OneParsForCourses{courses.size()};
    }
    const bool anyRow = std::any_of(pooled.groupPars.begin(), pooled.groupPars.end(),
                                    [](const auto& given) { return given.has_value(); });
    if (!without.empty() && !anyRow) {
        return NoPars{};
    }
    if (!without.empty()) {
        return GroupsWithoutPars{std::move(without)};
    }
    return std::nullopt;
}

// What was passed over on the way to no round left.
NoRoundsLeft NoRoundsOf(const SeasonChoices& options, const PooledRounds& pooled) {
    NoRoundsLeft none{
        .passedOver = pooled.groups.PassedOver(), .from = options.from, .to = options.to};
    for (const RoundSource& source : pooled.sources) {
        none.withoutScore += source.withoutScore;
    }
    return none;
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
        refusal.fault = NoRoundsOf(choices, pooled);
        return refusal;
    }
    if (auto fault = ParsFault(choices, pooled, counted)) {
        refusal.fault = std::move(fault);
        return refusal;
    }
    // No card is added from here on.
    pooled.groups.FinishAdding();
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
        reports.push_back(ReportOfGroup(choices, pooled, *group,
                                        pooled.groups.TakePool(PlaceOf(pooled, group)),
                                        static_cast<int>(counted.size()), choices.seed));
        if (cancelled()) {
            return SeasonRefusal{.cancelled = true};
        }
    }
    return reports;
}

} // namespace holecraft::season
