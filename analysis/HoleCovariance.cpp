#include "analysis/HoleCovariance.h"

#include "parallel/RunParts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

namespace holecraft {

namespace {

// The pairs of holes a <= b (from 0), a hole with itself among them, in the order of the
// upper triangle.
constexpr std::size_t PairCount = HoleCount * (HoleCount + 1) / 2;

std::size_t PairAt(std::size_t a, std::size_t b) {
    return a * (2 * std::size_t{HoleCount} - a + 1) / 2 + (b - a);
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
// rounds a core. A round that counts every hole, as most do, adds to every pair: its products
// go into a square of all the pairs at once, which the compiler adds in vectors, and its
// strokes into one total, which every pair takes at the end.
AllPairs SumsOfRounds(const RoundPool& pool, bool datedOnly, unsigned threads) {
    const std::size_t least = 1U << 15;
    threads = pool.AnyAside() ? 1 : threads;
    struct Part {
        AllPairs partial{};
        HoleMatrix full{}; // products of the rounds that count every hole
        HoleValues fullStrokes{};
        double fullRounds = 0;
    };
    std::vector<Part> parts(RangesOf(pool.Size(), least, ThreadsFor(threads)));
    RunRanges(pool.Size(), least, {.threads = threads},
              [&](std::size_t k, std::size_t begin, std::size_t end) {
                  Part part;
                  for (std::size_t r = begin; r < end; ++r) {
                      if (datedOnly && !pool.DayOf(r)) {
                          continue;
                      }
                      const CountedStrokes counted = CountedOf(pool, r);
                      if (counted.count == HoleCount) {
                          const HoleValues& x = counted.strokes;
                          for (std::size_t a = 0; a < HoleCount; ++a) {
                              for (std::size_t b = 0; b < HoleCount; ++b) {
                                  part.full[a][b] += x[a] * x[b];
                              }
                              part.fullStrokes[a] += x[a];
                          }
                          part.fullRounds += 1;
                          continue;
                      }
                      for (std::size_t i = 0; i < counted.count; ++i) {
                          for (std::size_t j = i; j < counted.count; ++j) {
                              PairSums& pair =
                                  part.partial[PairAt(counted.hole[i], counted.hole[j])];
                              pair.product += counted.strokes[i] * counted.strokes[j];
                              pair.first += counted.strokes[i];
                              pair.second += counted.strokes[j];
                              pair.count += 1;
                          }
                      }
                  }
                  parts[k] = part;
              });
    AllPairs total{};
    for (const Part& part : parts) {
        for (std::size_t a = 0; a < HoleCount; ++a) {
            for (std::size_t b = a; b < HoleCount; ++b) {
                PairSums& pair = total[PairAt(a, b)];
                const PairSums& partial = part.partial[PairAt(a, b)];
                pair.product += partial.product + part.full[a][b];
                pair.first += partial.first + part.fullStrokes[a];
                pair.second += partial.second + part.fullStrokes[b];
                pair.count += partial.count + part.fullRounds;
            }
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

// The totals over every round, from the pairs' sums of a hole with itself.
HoleTotals TotalsOfPairs(const AllPairs& sums) {
    HoleTotals totals;
    for (std::size_t h = 0; h < HoleCount; ++h) {
        totals.strokes[h] = sums[PairAt(h, h)].first;
        totals.rounds[h] = sums[PairAt(h, h)].count;
    }
    return totals;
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

// Each unit's strokes and rounds on each hole, the unit's holes side by side.
struct UnitSums {
    std::vector<double> strokes;
    std::vector<double> rounds;
};

// The sums of units of many rounds (players, days), numbered from 0 to `units` by `unitOf`,
// which gives `units` or more for a round of no unit; a part of the rounds a core where the
// parts' sums take at most 64 MB. Nothing where one unit's sums would take over 256 MB.
template <typename UnitOf>
std::optional<UnitSums> SumsOfUnits(const RoundPool& pool, std::size_t units, UnitOf unitOf,
                                    unsigned threads) {
    const std::uint64_t partBytes = std::uint64_t{units} * HoleCount * 2 * sizeof(double);
    if (partBytes > (256ULL << 20)) {
        return std::nullopt;
    }
    const std::size_t least = 1U << 15;
    threads =
        pool.AnyAside()
            ? 1
            : static_cast<unsigned>(std::min<std::uint64_t>(
                  std::max<std::uint64_t>((64ULL << 20) / std::max<std::uint64_t>(partBytes, 1), 1),
                  ThreadsFor(threads)));
    std::vector<UnitSums> parts(RangesOf(pool.Size(), least, threads));
    RunRanges(pool.Size(), least, {.threads = threads},
              [&](std::size_t k, std::size_t begin, std::size_t end) {
                  UnitSums& part = parts[k];
                  part.strokes.assign(units * HoleCount, 0);
                  part.rounds.assign(units * HoleCount, 0);
                  for (std::size_t r = begin; r < end; ++r) {
                      const std::size_t unit = unitOf(r);
                      if (unit >= units) {
                          continue;
                      }
                      const CountedStrokes counted = CountedOf(pool, r);
                      double* strokes = part.strokes.data() + unit * HoleCount;
                      double* rounds = part.rounds.data() + unit * HoleCount;
                      for (std::size_t i = 0; i < counted.count; ++i) {
                          strokes[counted.hole[i]] += counted.strokes[i];
                          rounds[counted.hole[i]] += 1;
                      }
                  }
              });
    UnitSums& sums = parts.front();
    for (std::size_t k = 1; k < parts.size(); ++k) {
        for (std::size_t i = 0; i < sums.strokes.size(); ++i) {
            sums.strokes[i] += parts[k].strokes[i];
            sums.rounds[i] += parts[k].rounds[i];
        }
    }
    return std::move(sums);
}

HoleTotals TotalsOfUnits(const UnitSums& sums) {
    HoleTotals totals;
    for (std::size_t i = 0; i < sums.strokes.size(); ++i) {
        totals.strokes[i % HoleCount] += sums.strokes[i];
        totals.rounds[i % HoleCount] += sums.rounds[i];
    }
    return totals;
}

// The cross-products of the units' departures from the holes' means.
CrossProducts OfUnits(const UnitSums& sums, const HoleTotals& totals) {
    const HoleValues mean = totals.Mean();
    CrossProducts products;
    for (std::size_t at = 0; at < sums.strokes.size(); at += HoleCount) {
        HoleValues off{};
        for (std::size_t h = 0; h < HoleCount; ++h) {
            off[h] = sums.strokes[at + h] - mean[h] * sums.rounds[at + h];
            products.units[h] += sums.rounds[at + h] > 0 ? 1 : 0;
        }
        for (std::size_t a = 0; a < HoleCount; ++a) {
            for (std::size_t b = a; b < HoleCount; ++b) {
                products.cross[a][b] += off[a] * off[b];
            }
        }
    }
    return products;
}

// The days of the rounds numbered from 0, in a table by the day where the days span at most
// about ten thousand years; a round without a day numbered past them all.
struct DayNumbers {
    std::vector<std::size_t> ofRound;
    std::size_t days = 0;
};

DayNumbers NumbersOfDays(const RoundPool& pool) {
    std::int32_t first = std::numeric_limits<std::int32_t>::max();
    std::int32_t last = std::numeric_limits<std::int32_t>::min();
    for (std::size_t r = 0; r < pool.Size(); ++r) {
        if (const auto day = pool.DayOf(r)) {
            first = std::min(first, *day);
            last = std::max(last, *day);
        }
    }
    DayNumbers numbers;
    numbers.ofRound.assign(pool.Size(), SIZE_MAX);
    if (first > last) {
        return numbers;
    }
    const auto span = static_cast<std::size_t>(std::int64_t{last} - first + 1);
    std::vector<std::size_t> ofDay(std::min<std::size_t>(span, 4'000'000), SIZE_MAX);
    std::unordered_map<std::int32_t, std::size_t> beyond;
    for (std::size_t r = 0; r < pool.Size(); ++r) {
        const auto day = pool.DayOf(r);
        if (!day) {
            continue;
        }
        const auto offset = static_cast<std::size_t>(std::int64_t{*day} - first);
        std::size_t& number = offset < ofDay.size()
                                  ? ofDay[offset]
                                  : beyond.try_emplace(*day, SIZE_MAX).first->second;
        if (number == SIZE_MAX) {
            number = numbers.days++;
        }
        numbers.ofRound[r] = number;
    }
    return numbers;
}

// What the days add to the covariance of the dated rounds, beyond the rounds as units: the
// days' own, less the rounds' own, as a second way of clustering adds to the first (the
// rounds of one player on one day are taken as one round). Nothing without two days.
std::optional<HoleMatrix> OfDays(const RoundPool& pool, const HoleTotals& totals,
                                 unsigned threads) {
    if (!pool.AnyDay()) {
        return std::nullopt;
    }
    const DayNumbers numbers = NumbersOfDays(pool);
    const auto days = SumsOfUnits(
        pool, numbers.days, [&](std::size_t r) { return numbers.ofRound[r]; }, threads);
    if (!days || numbers.days < 2) {
        return std::nullopt;
    }
    const HoleMatrix ofDays = Scaled(OfUnits(*days, totals), totals);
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
    HoleTotals totals;
    CrossProducts products;
    if (players > 0) {
        const auto sums = SumsOfUnits(
            pool, players + std::size_t{1}, [&](std::size_t r) { return pool.Player(r); }, threads);
        if (!sums) {
            return std::nullopt;
        }
        totals = TotalsOfUnits(*sums);
        products = OfUnits(*sums, totals);
    } else {
        const AllPairs sums = SumsOfRounds(pool, false, threads);
        totals = TotalsOfPairs(sums);
        products = OfRounds(sums, totals);
    }
    return HoleCovariance{.ofUnits = Scaled(products, totals),
                          .ofDays = OfDays(pool, totals, threads)};
}

} // namespace holecraft
