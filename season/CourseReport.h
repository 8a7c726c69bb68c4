#pragma once

#include "analysis/CourseAnalysis.h"
#include "analysis/HandicapGroups.h"
#include "analysis/IndexStability.h"
#include "analysis/NetDoubleBogey.h"
#include "analysis/ReferenceMix.h"
#include "rounds/EntryChecks.h"
#include "rounds/RoundSource.h"
#include "sheet/CellRef.h"

#include <array>
#include <optional>
#include <vector>

namespace holecraft {

/// The stroke index of holes 1 to 18 on the card today (--current).
using CurrentCard = std::array<int, HoleCount>;

/// Who reads the words: holecraft-rate's user, to whom the report names its options, or the
/// window's, who has none of them to give.
enum class ReportReader { CommandLine, Window };

/// Why the slope and course rating given made no Handicap Index a course handicap.
enum class TeeRatingUnused {
    NoCardInUse,     // no hole is filled in without the card in use, which strokes need
    CourseHandicaps, // the cards give course or playing handicaps, taken as they are
};

/// Everything the analysis of a course prints: what its rounds say, and where they came from.
struct CourseReport {
    std::vector<RoundSource> sources;
    CourseAnalysis analysis;
    std::optional<CurrentCard> current{};       // with --current
    std::optional<IndexStability> stability{};  // from resampling the rounds
    std::optional<GroupComparison> groups{};    // where cards carry handicaps
    std::vector<EntryToCheck> entriesToCheck{}; // of a sheet's rounds
    std::optional<PoolBasis> basis{};           // of pooled rounds
    /// With --current, the holes without a score counted as net double bogey, per hole, and
    /// the analysis of the rounds as they were, to show whether the filling moved a decision.
    std::optional<std::array<int, HoleCount>> netDoubleBogeys{};
    std::optional<CourseAnalysis> withoutFilling{};
    /// Where cards give pick-ups: how many of each hole, and how many of them counted as par +
    /// 2 (where the card in use or the card's handicap is not known); and the analysis with
    /// those left without a score, to show what counting them moved.
    std::optional<std::array<int, HoleCount>> pickUps{};
    std::optional<std::array<int, HoleCount>> pickUpsAtParPlusTwo{};
    std::optional<CourseAnalysis> withoutPickUps{};
    /// Whether any of the rounds' cards gives a handicap.
    bool anyHandicap = false;
    /// The slope and course rating that made the cards' indexes course handicaps for it.
    std::optional<TeeRating> teeRating{};
    /// Given, but not used, and why.
    std::optional<TeeRatingUnused> teeRatingUnused{};
    /// Each hole's difficulty with the rounds weighted to a reference mix of handicaps.
    std::optional<MixedDifficulty> atReferenceMix{};
    ReportReader reader = ReportReader::CommandLine;
};

} // namespace holecraft
