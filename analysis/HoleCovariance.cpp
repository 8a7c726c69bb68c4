#include "analysis/HoleCovariance.h"

#include "parallel/RunParts.h"

#include <cmath>
#include <unordered_map>
#include <vector>

namespace holecraft {

namespace {

// The pairs of holes a <= b (from 0), a hole with itself among them, in the order of the
// upper triangle.
constexpr std::size_t PairCount = HoleCount * (HoleCount + 1) / 2;

std::size_t PairAt(std::size_t a, std::size_t b) {
    return a * (2 * HoleCount - a + 1) / 2 + (b - a);
}

// Sums over the rounds that played both holes of a pair: of the two strokes' product, of
// each stroke, and how many. Whole strokes keep every sum exact, in any order of adding.
struct PairSums {
    double product = 0;
    double first = 0;
    double second = 0;
    double count = 0;
};

using AllPairs = std::array<PairSums, PairCount>;

// A round's counted strokes: how many, and which holes (from 0) with what strokes.
struct CountedStrokes {
    std::size_t count = 0;
    std::array<std::size_t, HoleCount> hole{};
    std::array<double, HoleCount> strokes{};
};

CountedStrokes CountedOf(const RoundPool& pool, std::size_t round) {
    CountedStrokes counted;
    const std::uint8_t* bytes = pool.Bytes(round);
    for (std::size_t h = 0; h < HoleCount; ++h) {
        const std::uint8_t byte = bytes[h];
        if (byte == 0) {
            continue;
        }
        counted.hole[counted.count] = h;
        counted.strokes[counted.count++] = byte == RoundPool::AsideByte
                                               ? pool.Stroke(round, static_cast<int>(h + 1))
                                               : static_cast<double>(byte);
    }
    return counted;
}

// The pairs' sums over the rounds (only the dated ones, with `datedOnly`), a part of the
// rounds a core.
AllPairs SumsOfRounds(const RoundPool& pool, bool datedOnly, unsigned threads) {
    const std::size_t least = 1U << 15;
    threads = pool.AnyAside() ? 1 : threads;
    std::vector<AllPairs> parts(RangesOf(pool.Size(), least, ThreadsFor(threads)));
    RunRanges(pool.Size(), least, {.threads = threads},
              [&](std::size_t k, std::size_t begin, std::size_t end) {
                  AllPairs sums{};
                  for (std::size_t r = begin; r < end; ++r) {
                      if (datedOnly && !pool.DayOf(r)) {
                          continue;
                      }
                      const CountedStrokes counted = CountedOf(pool, r);
                      for (std::size_t i = 0; i < counted.count; ++i) {
                          for (std::size_t j = i; j < counted.count; ++j) {
                              PairSums& pair = sums[PairAt(counted.hole[i], counted.hole[j])];
                              pair.product += counted.strokes[i] * counted.strokes[j];
                              pair.first += counted.strokes[i];
                              pair.second += counted.strokes[j];
                              pair.count += 1;
                          }
                      }
                  }
                  parts[k] = sums;
              });
    AllPairs total{};
    for (const AllPairs& part : parts) {
        for (std::size_t p = 0; p < PairCount; ++p) {
            total[p].product += part[p].product;
            total[p].first += part[p].first;
            total[p].second += part[p].second;
            total[p].count += part[p].count;
        }
    }
    return total;
}

// The holes' totals and counts of strokes over the whole pool.
struct HoleTotals {
    HoleValues strokes{};
    HoleValues rounds{};
    HoleValues Mean() const {
        HoleValues mean{};
        for (std::size_t h = 0; h < HoleCount; ++h) {
            mean[h] = strokes[h] / rounds[h];
        }
        return mean;
    }
};

HoleTotals TotalsOf(const RoundPool& pool) {
    HoleTotals totals;
    for (std::size_t r = 0; r < pool.Size(); ++r) {
        const CountedStrokes counted = CountedOf(pool, r);
        for (std::size_t i = 0; i < counted.count; ++i) {
            totals.strokes[counted.hole[i]] += counted.strokes[i];
            totals.rounds[counted.hole[i]] += 1;
        }
    }
    return totals;
}

// The cross-products of the units' departures from the holes' means, a hole with itself
// too, and for each hole how many units played it.
struct CrossProducts {
    HoleMatrix cross{};
    HoleValues units{};
};

// The covariance of the means the cross-products give: over the two holes' rounds, with
// each hole's factor for its number of units, U / (U - 1).
HoleMatrix Scaled(const CrossProducts& products, const HoleTotals& totals) {
    HoleMatrix covariance{};
    for (std::size_t a = 0; a < HoleCount; ++a) {
        for (std::size_t b = a; b < HoleCount; ++b) {
            const double ua = products.units[a];
            const double ub = products.units[b];
            const double factor = ua > 1 && ub > 1 ? std::sqrt(ua / (ua - 1) * ub / (ub - 1)) : 0;
            covariance[a][b] = covariance[b][a] =
                factor * products.cross[a][b] / (totals.rounds[a] * totals.rounds[b]);
        }
    }
    return covariance;
}

// Each round its own unit, from the pairs' sums.
CrossProducts OfRounds(const AllPairs& sums, const HoleTotals& totals) {
    const HoleValues mean = totals.Mean();
    CrossProducts products;
    for (std::size_t a = 0; a < HoleCount; ++a) {
        for (std::size_t b = a; b < HoleCount; ++b) {
            const PairSums& pair = sums[PairAt(a, b)];
            products.cross[a][b] = pair.product - mean[b] * pair.first - mean[a] * pair.second +
                                   mean[a] * mean[b] * pair.count;
        }
        products.units[a] = sums[PairAt(a, a)].count;
    }
    return products;
}

// Units of many rounds (players, days), numbered from 0 by `unitOf`, which gives `none` for a
// round of no unit: each unit's sums on each hole, and from them the cross-products of their
// departures from the holes' means. Nothing where the sums would take over 256 MB.
template <typename UnitOf>
std::optional<CrossProducts> OfUnits(const RoundPool& pool, std::size_t units, UnitOf unitOf,
                                     const HoleTotals& totals) {
    if (units * HoleCount * 2 * sizeof(double) > (256ULL << 20)) {
        return std::nullopt;
    }
    std::vector<double> strokes(units * HoleCount);
    std::vector<double> rounds(units * HoleCount);
    for (std::size_t r = 0; r < pool.Size(); ++r) {
        const std::size_t unit = unitOf(r);
        if (unit >= units) {
            continue;
        }
        const CountedStrokes counted = CountedOf(pool, r);
        for (std::size_t i = 0; i < counted.count; ++i) {
            strokes[unit * HoleCount + counted.hole[i]] += counted.strokes[i];
            rounds[unit * HoleCount + counted.hole[i]] += 1;
        }
    }
    const HoleValues mean = totals.Mean();
    CrossProducts products;
    for (std::size_t u = 0; u < units; ++u) {
        HoleValues off{};
        for (std::size_t h = 0; h < HoleCount; ++h) {
            off[h] = strokes[u * HoleCount + h] - mean[h] * rounds[u * HoleCount + h];
            products.units[h] += rounds[u * HoleCount + h] > 0 ? 1 : 0;
        }
        for (std::size_t a = 0; a < HoleCount; ++a) {
            for (std::size_t b = a; b < HoleCount; ++b) {
                products.cross[a][b] += off[a] * off[b];
            }
        }
    }
    return products;
}

// What the days add to the covariance of the dated rounds, beyond the rounds as units: the
// days' own, less the rounds' own, as a second way of clustering adds to the first (the
// rounds of one player on one day are taken as one round). Nothing without days.
std::optional<HoleMatrix> OfDays(const RoundPool& pool, const HoleTotals& totals,
                                 unsigned threads) {
    if (!pool.AnyDay()) {
        return std::nullopt;
    }
    std::unordered_map<std::int32_t, std::size_t> dayNumbers;
    std::vector<std::size_t> unitOfRound(pool.Size());
    for (std::size_t r = 0; r < pool.Size(); ++r) {
        const auto day = pool.DayOf(r);
        unitOfRound[r] =
            day ? dayNumbers.try_emplace(*day, dayNumbers.size()).first->second : SIZE_MAX;
    }
    const auto days = OfUnits(
        pool, dayNumbers.size(), [&](std::size_t r) { return unitOfRound[r]; }, totals);
    if (!days || dayNumbers.size() < 2) {
        return std::nullopt;
    }
    const HoleMatrix ofDays = Scaled(*days, totals);
    const HoleMatrix ofRounds = Scaled(OfRounds(SumsOfRounds(pool, true, threads), totals), totals);
    HoleMatrix added{};
    for (std::size_t a = 0; a < HoleCount; ++a) {
        for (std::size_t b = 0; b < HoleCount; ++b) {
            added[a][b] = ofDays[a][b] - ofRounds[a][b];
        }
    }
    return added;
}

} // namespace

std::optional<HoleCovariance> CovarianceOfMeans(const RoundPool& pool, std::uint32_t players,
                                                unsigned threads) {
    const HoleTotals totals = TotalsOf(pool);
    std::optional<CrossProducts> products;
    if (players > 0) {
        products = OfUnits(
            pool, players + std::size_t{1}, [&](std::size_t r) { return pool.Player(r); }, totals);
    } else {
        products = OfRounds(SumsOfRounds(pool, false, threads), totals);
    }
    if (!products) {
        return std::nullopt;
    }
    return HoleCovariance{.ofUnits = Scaled(*products, totals),
                          .ofDays = OfDays(pool, totals, threads)};
}

} // namespace holecraft
