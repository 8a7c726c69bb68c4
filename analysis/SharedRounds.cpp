#include "analysis/SharedRounds.h"

#include "parallel/RunParts.h"

#include <algorithm>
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

    void Add(const UnitSums& other) {
        sum += other.sum;
        count += other.count;
        squares += other.squares;
        cross += other.cross;
        counts += other.counts;
        units += other.units;
    }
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
    // The strokes of the rounds of 18 holes on each hole, which play every pair: their
    // differences are those of these sums, added at the unit's end. Only where every stroke
    // is whole, so that the sums are exact in either order.
    std::array<double, HoleCount> fullStrokes{};
    double folded = 0; // the rounds in fullStrokes

    void Add(const RoundStrokes& strokes, int played, bool whole) {
        if (played == HoleCount) {
            for (std::size_t h = 0; h < HoleCount; ++h) {
                (h < 9 ? front : back) += strokes[h];
            }
            fullRounds += 1;
            if (whole) {
                for (std::size_t h = 0; h < HoleCount; ++h) {
                    fullStrokes[h] += strokes[h];
                }
                folded += 1;
                return;
            }
        }
        std::size_t pair = 0;
        for (std::size_t a = 0; a < HoleCount; ++a) {
            if (strokes[a] == 0) {
                pair += HoleCount - 1 - a;
                continue;
            }
            // Without a branch, so that the pairs of a hole are summed several at a time:
            // a hole b without a stroke adds nothing.
            for (std::size_t b = a + 1; b < HoleCount; ++b, ++pair) {
                const double both = strokes[b] != 0 ? 1.0 : 0.0;
                difference[pair] += (strokes[a] - strokes[b]) * both;
                rounds[pair] += both;
            }
        }
    }

    // The rounds of 18 holes added to every pair.
    void Fold() {
        if (folded == 0) {
            return;
        }
        std::size_t pair = 0;
        for (std::size_t a = 0; a < HoleCount; ++a) {
            for (std::size_t b = a + 1; b < HoleCount; ++b, ++pair) {
                difference[pair] += fullStrokes[a] - fullStrokes[b];
                rounds[pair] += folded;
            }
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
    void Add(const AllUnits& other) {
        for (std::size_t pair = 0; pair < PairCount; ++pair) {
            pairs[pair].Add(other.pairs[pair]);
        }
        margin.Add(other.margin);
        front.Add(other.front);
        back.Add(other.back);
    }
};

// Units of one round each, as rounds without a player are: their sums added straight into
// the pairs', and those of rounds of 18 holes in products of their strokes, from which each
// pair's sums of differences and of their squares follow. Only where every stroke is whole,
// so that every sum is exact in any order.
struct SingleRounds {
    std::array<double, HoleCount> strokes{};
    std::array<std::array<double, HoleCount>, HoleCount> products{}; // [a][b], a <= b
    double full = 0;                                                 // rounds of 18 holes

    void Add(const RoundStrokes& round, int played, AllUnits& all) {
        double front = 0;
        double back = 0;
        for (std::size_t h = 0; h < HoleCount; ++h) {
            (h < 9 ? front : back) += round[h];
        }
        if (played == HoleCount) {
            for (std::size_t a = 0; a < HoleCount; ++a) {
                strokes[a] += round[a];
                for (std::size_t b = a; b < HoleCount; ++b) {
                    products[a][b] += round[a] * round[b];
                }
            }
            full += 1;
            all.margin.AddUnit(back - front, 1);
            all.front.AddUnit(front, 1);
            all.back.AddUnit(back, 1);
            return;
        }
        std::size_t pair = 0;
        for (std::size_t a = 0; a < HoleCount; ++a) {
            for (std::size_t b = a + 1; b < HoleCount; ++b, ++pair) {
                if (round[a] != 0 && round[b] != 0) {
                    all.pairs[pair].AddUnit(round[a] - round[b], 1);
                }
            }
        }
    }

    // The rounds of 18 holes added to every pair, each a unit of its own.
    void AddTo(AllUnits& all) const {
        if (full == 0) {
            return;
        }
        std::size_t pair = 0;
        for (std::size_t a = 0; a < HoleCount; ++a) {
            for (std::size_t b = a + 1; b < HoleCount; ++b, ++pair) {
                const double difference = strokes[a] - strokes[b];
                UnitSums sums;
                sums.sum = difference;
                sums.count = full;
                sums.squares = products[a][a] - 2 * products[a][b] + products[b][b];
                sums.cross = difference;
                sums.counts = full;
                sums.units = full;
                all.pairs[pair].Add(sums);
            }
        }
    }
};

// Units are summed in stretches of at least this many rounds, each on a core of its own.
constexpr std::size_t StretchRounds = std::size_t{1} << 15;

// The rounds in the order of their units, each player's together (a counting sort), or each
// round on its own; and where the stretches of them end, each at a unit's end. The
// stretches' sums are added in order. Their ends depend on the rounds alone, not on the
// cores, and whole strokes sum to whole numbers, exact in any order, so that the figures are
// the same on any number of cores. Strokes kept aside are summed in one stretch, in the order
// of the units, as on one core.
struct UnitOrder {
    std::vector<std::uint32_t> rounds;
    std::vector<bool> unitEnds; // whether a unit ends with the round at this place
    std::vector<std::size_t> stretchEnds;
};

// The rounds in the order of their players, each player's in the pool's order (a counting
// sort), and where each player's end; in parts on every core where each part's counts of
// the players take less than a byte a round.
std::vector<std::uint32_t> SortedByPlayer(const RoundPool& pool, std::uint32_t players,
                                          unsigned threads, std::vector<std::uint32_t>& order) {
    const std::size_t slots = std::size_t{players} + 1;
    const std::size_t parts = std::clamp<std::size_t>(pool.Size() / (std::size_t{1} << 18), 1, 16);
    const std::size_t used = parts * slots * 4 <= pool.Size() ? parts : 1;
    const auto range = [&](std::size_t k) {
        return std::pair(k * pool.Size() / used, (k + 1) * pool.Size() / used);
    };
    std::vector<std::vector<std::uint32_t>> counts(used);
    RunParts(used, {.threads = threads}, [&](std::size_t k, unsigned) {
        counts[k].assign(slots, 0);
        const auto [first, last] = range(k);
        for (std::size_t r = first; r < last; ++r) {
            ++counts[k][pool.Player(r)];
        }
    });
    // Each part's first place for each player: after every part's rounds of the players
    // before, and the parts' before it of the same player, so that the sort is stable.
    std::vector<std::uint32_t> end(slots, 0);
    std::uint32_t place = 0;
    for (std::size_t player = 0; player < slots; ++player) {
        for (std::vector<std::uint32_t>& part : counts) {
            const std::uint32_t count = part[player];
            part[player] = place;
            place += count;
        }
        end[player] = place;
    }
    RunParts(used, {.threads = threads}, [&](std::size_t k, unsigned) {
        const auto [first, last] = range(k);
        for (std::size_t r = first; r < last; ++r) {
            order[counts[k][pool.Player(r)]++] = static_cast<std::uint32_t>(r);
        }
    });
    return end;
}

UnitOrder InUnitOrder(const RoundPool& pool, std::uint32_t players, unsigned threads) {
    UnitOrder order{
        std::vector<std::uint32_t>(pool.Size()), std::vector<bool>(pool.Size(), true), {}};
    const std::size_t least = pool.AnyAside() ? pool.Size() : StretchRounds;
    std::size_t ones = pool.Size(); // the rounds that are units of their own, first
    if (players == 0) {
        std::iota(order.rounds.begin(), order.rounds.end(), 0);
    } else {
        const std::vector<std::uint32_t> start =
            SortedByPlayer(pool, players, threads, order.rounds);
        ones = start[0];
        // Each player's rounds now end where start[player] stands.
        std::fill(order.unitEnds.begin() + static_cast<std::ptrdiff_t>(ones), order.unitEnds.end(),
                  false);
        for (std::uint32_t player = 1; player <= players; ++player) {
            if (start[player] > ones) {
                order.unitEnds[start[player] - 1] = true;
            }
        }
        std::size_t from = 0;
        for (std::size_t r = least; r <= ones; r += least) {
            order.stretchEnds.push_back(r);
            from = r;
        }
        for (std::uint32_t player = 1; player <= players; ++player) {
            if (start[player] - from >= least && start[player] < pool.Size()) {
                order.stretchEnds.push_back(start[player]);
                from = start[player];
            }
        }
        if (from < pool.Size()) {
            order.stretchEnds.push_back(pool.Size());
        }
        return order;
    }
    for (std::size_t r = least; r < ones; r += least) {
        order.stretchEnds.push_back(r);
    }
    if (!pool.Empty()) {
        order.stretchEnds.push_back(pool.Size());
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
                                                   std::uint32_t players, unsigned threads) {
    if (pool.Empty() || EveryRoundPlaysEveryHole(pool)) {
        return nullptr;
    }
    const UnitOrder unitOrder = InUnitOrder(pool, players, threads);
    const std::vector<std::uint32_t>& order = unitOrder.rounds;
    const std::vector<std::size_t>& stretches = unitOrder.stretchEnds;
    std::vector<AllUnits> sums(stretches.size());
    RunParts(stretches.size(), {.threads = threads}, [&](std::size_t s, unsigned) {
        AllUnits& all = sums[s];
        OneUnit unit;
        bool begun = false; // whether the unit has a round yet
        SingleRounds singles;
        const bool whole = !pool.AnyAside();
        constexpr std::size_t Ahead = 16;
        for (std::size_t k = s == 0 ? 0 : stretches[s - 1]; k < stretches[s]; ++k) {
            // The rounds of a player lie anywhere in the pool: the bytes of one a little
            // ahead are asked for now, so that the memory's wait overlaps the sums.
            if (k + Ahead < order.size()) {
                __builtin_prefetch(pool.Bytes(order[k + Ahead]));
            }
            int played = 0;
            const RoundStrokes strokes = PlayedOf(pool, order[k], played);
            if (whole && !begun && unitOrder.unitEnds[k]) {
                singles.Add(strokes, played, all);
                continue;
            }
            unit.Add(strokes, played, whole);
            begun = true;
            if (unitOrder.unitEnds[k]) {
                unit.Fold();
                all.Add(unit);
                unit = OneUnit{};
                begun = false;
            }
        }
        singles.AddTo(all);
    });
    AllUnits all;
    for (const AllUnits& stretch : sums) {
        all.Add(stretch);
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
