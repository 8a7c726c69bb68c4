#pragma once

#include "analysis/StrokeIndex.h"
#include "parallel/ThreadSettings.h"
#include "rounds/RoundPool.h"
#include "sheet/CellRef.h"

#include <array>
#include <cstdint>

namespace holecraft {

/// How the rounds are resampled, `resamples` times: whole rounds, or whole players where
/// every round names one, drawn with replacement as many as the pool holds, or for a large
/// pool each counted a Poisson(1) number of times. The same seed gives the same figures,
/// whatever the threads.
struct ResampleSettings {
    int resamples = 2000;
    std::uint64_t seed = 1;
    unsigned threads = 0;          // at most this many; 0: one a usable core
    ThreadStarter startThread{};   // empty: StartThread
    RunControl* control = nullptr; // to follow or cancel the resampling; a cancelled run's
                                   // figures are of the resamples done, and of no use
};

/// How one hole's index fares over the resamples.
struct HoleStability {
    double holds = 0; // share of the resamples that give the hole its suggested index
    int low = 0;      // 5th percentile of the index the resamples give it
    int high = 0;     // 95th percentile
    std::array<int, HoleCount> indexCounts{}; // resamples giving it index i + 1, at i
};

/// How sure the suggestion is, from the rounds themselves: the whole suggestion run again on
/// every resample of the rounds.
struct IndexStability {
    ResampleSettings settings;
    unsigned threadsUsed = 0;
    /// Whole players were drawn, each with all their rounds, as every round named its
    /// player; otherwise whole rounds.
    bool byPlayer = false;
    /// Each unit (round or player) was counted a Poisson(1) number of times in a resample,
    /// as for large pools; otherwise exactly as many units were drawn as the pool holds.
    bool poisson = false;
    /// Resamples in which every hole kept a counted round, so that there was a suggestion;
    /// the others give no hole its index.
    int withSuggestion = 0;
    std::array<HoleStability, HoleCount> holes{};
    double oddToBack = 0; // share of the resamples in which the back nine takes the odd indexes
};

/// Index holding in fewer resamples than this is flagged.
inline constexpr double StableShare = 0.6;

IndexStability ResampleStrokeIndex(const std::array<double, HoleCount>& pars, const RoundPool& pool,
                                   const StrokeIndexSuggestion& suggestion,
                                   const ResampleSettings& settings);

} // namespace holecraft
