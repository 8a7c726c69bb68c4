#include "analysis/SharedRounds.h"

#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

namespace holecraft {

namespace {

// A round's strokes on the holes it played, hole 1 at 0; 0 where it played none.
RoundStrokes PlayedOf(const RoundPool& pool, std::size_t round, int& played) {
    RoundStrokes strokes{};
    played = 0;
    const std::uint8_t* bytes = pool.Bytes(round);
    for (std::size_t h = 0; h < HoleCount; ++h) {
        if (bytes[h] == 0) {
            continue;
        }
        strokes[h] = bytes[h] == RoundPool::AsideByte ? pool.Stroke(round, static_cast<int>(h + 1))
                                                      : static_cast<double>(bytes[h]);
        ++played;
    }
    return strokes;
}

// A difference summed over units, each unit the sum of its rounds' differences: from these
// the ratio of the sums and its error, clustered by the unit.
struct UnitSums {
    double sum = 0;     // of the units' sums
    double count = 0;   // of their rounds
    double squares = 0; // of each unit's sum squared
    double cross = 0;   // of each unit's sum times its rounds
    double counts = 0;  // of each unit's rounds squared
    double units = 0;

    void AddUnit(double unitSum, double unitCount) {
        if (unitCount == 0) {
            return;
        }
        sum += unitSum;
        count += unitCount;
        squares += unitSum * unitSum;
        cross += unitSum * unitCount;
        counts += unitCount * unitCount;
        units += 1;
    }
    double Mean() const { return sum / count; }
    // The variance of the ratio by units, with the factor U / (U - 1) for their number.
    double StandardError() const {
        if (units < 2) {
            return std::numeric_limits<double>::infinity();
        }
        const double mean = Mean();
        const double spread = squares - 2 * mean * cross + mean * mean * counts;
        return std::sqrt(std::max(0.0, spread) * units / (units - 1)) / count;
    }
};

// The pairs of holes a < b (from 0), in the order of the upper triangle.
constexpr std::size_t PairCount = HoleCount * (HoleCount - 1) / 2;

// The sums of one unit's rounds, for every pair of holes and the nines: packed, as a unit is
// cleared for each player.
struct OneUnit {
    std::array<double, PairCount> difference{}; // of the strokes of a less b
    std::array<double, PairCount> rounds{};
    double front = 0;
    double back = 0;
    double fullRounds = 0;

    void Add(const RoundStrokes& strokes, int played) {
        std::size_t pair = 0;
        for (std::size_t a = 0; a < HoleCount; ++a) {
            if (strokes[a] == 0) {
                pair += HoleCount - 1 - a;
                continue;
            }
            for (std::size_t b = a + 1; b < HoleCount; ++b, ++pair) {
                if (strokes[b] != 0) {
                    difference[pair] += strokes[a] - strokes[b];
                    rounds[pair] += 1;
                }
            }
        }
        if (played == HoleCount) {
            for (std::size_t h = 0; h < HoleCount; ++h) {
                (h < 9 ? front : back) += strokes[h];
            }
            fullRounds += 1;
        }
    }
};

struct AllUnits {
    std::array<UnitSums, PairCount> pairs{};
    UnitSums margin; // back less front
    UnitSums front;  // for the nines' own figures
    UnitSums back;

    void Add(const OneUnit& unit) {
        for (std::size_t pair = 0; pair < PairCount; ++pair) {
            pairs[pair].AddUnit(unit.difference[pair], unit.rounds[pair]);
        }
        margin.AddUnit(unit.back - unit.front, unit.fullRounds);
        front.AddUnit(unit.front, unit.fullRounds);
        back.AddUnit(unit.back, unit.fullRounds);
    }
};

// The rounds in the order of their units: each player's together (a counting sort), or each
// round on its own.
std::vector<std::size_t> InUnitOrder(const RoundPool& pool, std::uint32_t players) {
    std::vector<std::size_t> order(pool.Size());
    if (players == 0) {
        std::iota(order.begin(), order.end(), 0);
        return order;
    }
    std::vector<std::size_t> start(std::size_t{players} + 2, 0);
    for (std::size_t r = 0; r < pool.Size(); ++r) {
        ++start[pool.Player(r) + 1];
    }
    std::partial_sum(start.begin(), start.end(), start.begin());
    for (std::size_t r = 0; r < pool.Size(); ++r) {
        order[start[pool.Player(r)]++] = r;
    }
    return order;
}

bool EveryRoundPlaysEveryHole(const RoundPool& pool) {
    for (std::size_t r = 0; r < pool.Size(); ++r) {
        const std::uint8_t* bytes = pool.Bytes(r);
        for (std::size_t h = 0; h < HoleCount; ++h) {
            if (bytes[h] == 0) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

std::shared_ptr<const SharedRounds> OnSharedRounds(const RoundPool& pool,
                                                   const std::array<double, HoleCount>& pars,
                                                   std::uint32_t players) {
    if (pool.Empty() || EveryRoundPlaysEveryHole(pool)) {
        return nullptr;
    }
    AllUnits all;
    const std::vector<std::size_t> order = InUnitOrder(pool, players);
    OneUnit unit;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::size_t r = order[k];
        int played = 0;
        const RoundStrokes strokes = PlayedOf(pool, r, played);
        unit.Add(strokes, played);
        // A round without a player is a unit of its own, as the holes' own errors take it.
        const bool last = k + 1 == order.size() || players == 0 || pool.Player(r) == 0 ||
                          pool.Player(order[k + 1]) != pool.Player(r);
        if (last) {
            all.Add(unit);
            unit = OneUnit{};
        }
    }
    auto shared = std::make_shared<SharedRounds>();
    std::size_t at = 0;
    for (std::size_t a = 0; a < HoleCount; ++a) {
        for (std::size_t b = a + 1; b < HoleCount; ++b) {
            const UnitSums& pair = all.pairs[at++];
            const double difference = pair.count > 0 ? pair.Mean() - (pars[a] - pars[b])
                                                     : std::numeric_limits<double>::quiet_NaN();
            shared->difference[a][b] = difference;
            shared->difference[b][a] = -difference;
            shared->standardError[a][b] = shared->standardError[b][a] = pair.StandardError();
            shared->rounds[a][b] = shared->rounds[b][a] = static_cast<int>(pair.count);
        }
    }
    double parFront = 0;
    double parBack = 0;
    for (std::size_t h = 0; h < HoleCount; ++h) {
        (h < 9 ? parFront : parBack) += pars[h];
    }
    NinesOnShared& nines = shared->nines;
    nines.rounds = static_cast<int>(all.margin.count);
    if (nines.rounds > 0) {
        nines.front = all.front.Mean() - parFront;
        nines.back = all.back.Mean() - parBack;
    }
    nines.standardError = all.margin.StandardError();
    return shared;
}

NinesOnShared ResampledNines(const CourseDifficulty& whole, const HoleValues& resampled) {
    NinesOnShared nines = *whole.sharedNines;
    if (nines.rounds == 0) {
        return nines;
    }
    for (std::size_t h = 0; h < HoleCount; ++h) {
        (h < 9 ? nines.front : nines.back) += resampled[h] - whole.value[h];
    }
    return nines;
}

} // namespace holecraft
