#include "analysis/HoleCovariance.h"

#include "parallel/RunParts.h"

#include <cmath>
#include <vector>

namespace holecraft {

namespace {

// A pair of holes a < b, numbered from 0 in the order of the upper triangle.
constexpr std::size_t PairCount = HoleCount * (HoleCount - 1) / 2;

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

// The place of the pair a < b in the upper triangle.
std::size_t PairAt(std::size_t a, std::size_t b) {
    return a * (2 * HoleCount - a - 1) / 2 + (b - a - 1);
}

// Each round its own unit: the pairs' sums in one pass, a part of the rounds a core.
AllPairs SumsOfRounds(const RoundPool& pool, unsigned threads) {
    const std::size_t least = 1U << 15;
    threads = pool.AnyAside() ? 1 : threads;
    std::vector<AllPairs> parts(RangesOf(pool.Size(), least, ThreadsFor(threads)));
    RunRanges(pool.Size(), least, {.threads = threads},
              [&](std::size_t k, std::size_t begin, std::size_t end) {
                  AllPairs sums{};
                  for (std::size_t r = begin; r < end; ++r) {
                      const CountedStrokes counted = CountedOf(pool, r);
                      for (std::size_t i = 0; i < counted.count; ++i) {
                          for (std::size_t j = i + 1; j < counted.count; ++j) {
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
};

// The cross-products of the units' departures from the holes' means, and for each hole how
// many units played it.
struct CrossProducts {
    HoleMatrix cross{};
    HoleValues units{};
};

// Each player a unit: the players' sums on each hole, and from them the cross-products of
// their departures from the holes' means. Nothing where the sums would take over 256 MB.
std::optional<CrossProducts> CrossProductsOfPlayers(const RoundPool& pool, std::uint32_t players,
                                                    const HoleTotals& totals) {
    const std::uint64_t bytes = (players + 1ULL) * HoleCount * 2 * sizeof(double);
    if (bytes > (256ULL << 20)) {
        return std::nullopt;
    }
    std::vector<double> strokes((players + 1ULL) * HoleCount);
    std::vector<double> rounds((players + 1ULL) * HoleCount);
    for (std::size_t r = 0; r < pool.Size(); ++r) {
        const CountedStrokes counted = CountedOf(pool, r);
        const std::size_t at = std::size_t{pool.Player(r)} * HoleCount;
        for (std::size_t i = 0; i < counted.count; ++i) {
            strokes[at + counted.hole[i]] += counted.strokes[i];
            rounds[at + counted.hole[i]] += 1;
        }
    }
    HoleValues mean{};
    for (std::size_t h = 0; h < HoleCount; ++h) {
        mean[h] = totals.strokes[h] / totals.rounds[h];
    }
    CrossProducts products;
    for (std::size_t p = 0; p <= players; ++p) {
        HoleValues off{};
        for (std::size_t h = 0; h < HoleCount; ++h) {
            off[h] = strokes[p * HoleCount + h] - mean[h] * rounds[p * HoleCount + h];
            products.units[h] += rounds[p * HoleCount + h] > 0 ? 1 : 0;
        }
        for (std::size_t a = 0; a < HoleCount; ++a) {
            for (std::size_t b = a + 1; b < HoleCount; ++b) {
                products.cross[a][b] += off[a] * off[b];
            }
        }
    }
    return products;
}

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

} // namespace

std::optional<HoleMatrix> CovarianceOfMeans(const RoundPool& pool, const HoleValues& standardErrors,
                                            std::uint32_t players, unsigned threads) {
    const HoleTotals totals = TotalsOf(pool);
    CrossProducts products;
    if (players > 0) {
        auto ofPlayers = CrossProductsOfPlayers(pool, players, totals);
        if (!ofPlayers) {
            return std::nullopt;
        }
        products = *ofPlayers;
    } else {
        const AllPairs sums = SumsOfRounds(pool, threads);
        for (std::size_t a = 0; a < HoleCount; ++a) {
            const double meanA = totals.strokes[a] / totals.rounds[a];
            for (std::size_t b = a + 1; b < HoleCount; ++b) {
                const PairSums& pair = sums[PairAt(a, b)];
                const double meanB = totals.strokes[b] / totals.rounds[b];
                products.cross[a][b] = pair.product - meanB * pair.first - meanA * pair.second +
                                       meanA * meanB * pair.count;
            }
        }
        products.units = totals.rounds;
    }
    // Each hole's own variance is its squared error as given; a pair's covariance takes the
    // two holes' factor for the units' number, U / (U - 1), as their errors do.
    HoleMatrix covariance{};
    for (std::size_t a = 0; a < HoleCount; ++a) {
        covariance[a][a] = standardErrors[a] * standardErrors[a];
        for (std::size_t b = a + 1; b < HoleCount; ++b) {
            const double ua = products.units[a];
            const double ub = products.units[b];
            const double factor = ua > 1 && ub > 1 ? std::sqrt(ua / (ua - 1) * ub / (ub - 1)) : 0;
            covariance[a][b] = covariance[b][a] =
                factor * products.cross[a][b] / (totals.rounds[a] * totals.rounds[b]);
        }
    }
    return covariance;
}

} // namespace holecraft
