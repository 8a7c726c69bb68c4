#include "analysis/NetDoubleBogey.h"

#include "parallel/RunParts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace holecraft {

int StrokesReceived(double handicap, int index) {
    // To the nearest whole stroke, a half upward as the handicap rules round: +2.5 (a plus
    // handicap, below scratch, held as -2.5) is +2, not +3.
    const auto whole = static_cast<long>(std::floor(handicap + 0.5));
    if (whole >= 0) {
        return static_cast<int>(whole / HoleCount) + (index <= whole % HoleCount ? 1 : 0);
    }
    const long plus = -whole;
    return -(static_cast<int>(plus / HoleCount) + (index > HoleCount - plus % HoleCount ? 1 : 0));
}

namespace {

// What a rule needs to score the holes given up.
struct Filling {
    const std::array<double, HoleCount>& pars;
    const std::optional<std::array<int, HoleCount>>& card;
    const std::optional<TeeRating>& tee;
    bool countPickUps;
    double par = 0; // of the course

    Filling(const std::array<double, HoleCount>& holePars,
            const std::optional<std::array<int, HoleCount>>& cardInUse,
            const std::optional<TeeRating>& teeRating, bool pickUps)
        : pars(holePars), card(cardInUse), tee(teeRating), countPickUps(pickUps) {
        for (const double hole : pars) {
            par += hole;
        }
    }
};

// The rule on round r of the pool, whose strokes are `strokes` (doubles, or bytes):
// `score(h, strokes)` gives each hole it scores its strokes, counted in `counts`.
template <class Strokes, class Score>
void ScoreRound(const RoundPool& pool, std::size_t r, const Filling& rule, NoReturnCounts& counts,
                const Strokes& strokes, const Score& score) {
    const auto handicap = pool.Handicap(r);
    const PickUps pickUps = pool.PickedUp(r);
    const auto pickedUp = [pickUps](std::size_t h) { return (pickUps >> h & 1U) != 0; };
    // A nine without any score was not played (a nine-hole round), not given up.
    std::array<bool, 2> played{};
    for (std::size_t h = 0; h < HoleCount; ++h) {
        played[h / 9] = played[h / 9] || strokes[h] != 0 || pickedUp(h);
        counts.pickUps[h] += pickedUp(h) ? 1 : 0;
    }
    if (handicap && rule.card) {
        const double course = rule.tee ? rule.tee->CourseHandicap(*handicap, rule.par) : *handicap;
        for (std::size_t h = 0; h < HoleCount; ++h) {
            if (strokes[h] == 0 && played[h / 9]) {
                score(h, rule.pars[h] + PickUpOverPar + StrokesReceived(course, (*rule.card)[h]));
                ++counts.filled[h];
            }
        }
    } else if (rule.countPickUps && pickUps != 0) {
        for (std::size_t h = 0; h < HoleCount; ++h) {
            if (pickedUp(h) && rule.pars[h] > 0) {
                score(h, rule.pars[h] + PickUpOverPar);
                ++counts.parPlusTwo[h];
            }
        }
    }
}

// A round of the pool with its holes given up filled, counted in `counts`.
RoundStrokes FilledRound(const RoundPool& pool, std::size_t r, const Filling& rule,
                         NoReturnCounts& counts) {
    RoundStrokes strokes = pool.Strokes(r);
    ScoreRound(pool, r, rule, counts, strokes,
               [&strokes](std::size_t h, double filled) { strokes[h] = filled; });
    return strokes;
}

// The same for a pool of whole strokes, in bytes: false where a hole filled takes strokes
// that are not whole or more than a byte holds, whose byte is then AsideByte.
bool FilledBytes(const RoundPool& pool, std::size_t r, const Filling& rule, NoReturnCounts& counts,
                 std::array<std::uint8_t, HoleCount>& bytes) {
    std::memcpy(bytes.data(), pool.Bytes(r), HoleCount);
    bool whole = true;
    ScoreRound(pool, r, rule, counts, bytes, [&](std::size_t h, double filled) {
        bytes[h] = RoundPool::ByteOf(filled);
        whole = whole && bytes[h] != RoundPool::AsideByte;
    });
    return whole;
}

void AddCounts(NoReturnCounts& all, const NoReturnCounts& part) {
    for (std::size_t h = 0; h < HoleCount; ++h) {
        all.filled[h] += part.filled[h];
        all.parPlusTwo[h] += part.parPlusTwo[h];
        all.pickUps[h] += part.pickUps[h];
    }
}

// Parts of whole blocks of the pool, each filled on a core of its own.
constexpr std::size_t PartRounds = 8 * RoundPool::BlockRounds;

std::size_t PartsOf(const RoundPool& pool) {
    return (pool.Size() + PartRounds - 1) / PartRounds;
}

std::size_t PartEnd(const RoundPool& pool, std::size_t k) {
    return std::min(pool.Size(), (k + 1) * PartRounds);
}

// The round's strokes as bytes, where each is whole and takes one.
bool AsBytes(const RoundStrokes& strokes, std::array<std::uint8_t, HoleCount>& bytes) {
    for (std::size_t h = 0; h < HoleCount; ++h) {
        bytes[h] = RoundPool::ByteOf(strokes[h]);
        if (bytes[h] == RoundPool::AsideByte) {
            return false;
        }
    }
    return true;
}

} // namespace

NetDoubleBogeys FillNoReturns(const RoundPool& pool, const std::array<double, HoleCount>& pars,
                              const std::optional<std::array<int, HoleCount>>& card,
                              const std::optional<TeeRating>& tee, bool countPickUps,
                              unsigned threads) {
    // Each part joins the pool before it without a copy, in order.
    const Filling rule(pars, card, tee, countPickUps);
    std::vector<NetDoubleBogeys> parts(PartsOf(pool));
    RunParts(parts.size(), {.threads = threads}, [&](std::size_t k, unsigned) {
        NetDoubleBogeys& part = parts[k];
        part.pool = RoundPool(pool.MaxSize());
        for (std::size_t r = k * PartRounds; r < PartEnd(pool, k); ++r) {
            part.pool.Add(FilledRound(pool, r, rule, part), pool.Handicap(r), pool.Player(r),
                          pool.DayOf(r));
        }
    });
    NetDoubleBogeys result;
    result.pool = RoundPool(pool.MaxSize());
    for (NetDoubleBogeys& part : parts) {
        result.pool.Join(part.pool);
        AddCounts(result, part);
    }
    return result;
}

NoReturnPlan PlanNoReturns(const RoundPool& pool, const std::array<double, HoleCount>& pars,
                           const std::optional<std::array<int, HoleCount>>& card,
                           const std::optional<TeeRating>& tee, unsigned threads) {
    const Filling rule(pars, card, tee, true);
    struct Part {
        NoReturnCounts counts;
        bool whole = true;
    };
    std::vector<Part> parts(PartsOf(pool));
    RunParts(parts.size(), {.threads = threads}, [&](std::size_t k, unsigned) {
        std::array<std::uint8_t, HoleCount> bytes{};
        for (std::size_t r = k * PartRounds; r < PartEnd(pool, k); ++r) {
            const bool whole = pool.AnyAside()
                                   ? AsBytes(FilledRound(pool, r, rule, parts[k].counts), bytes)
                                   : FilledBytes(pool, r, rule, parts[k].counts, bytes);
            parts[k].whole = parts[k].whole && whole;
        }
    });
    NoReturnPlan plan{.counts = {}, .inPlace = !pool.AnyAside()};
    for (const Part& part : parts) {
        AddCounts(plan.counts, part.counts);
        plan.inPlace = plan.inPlace && part.whole;
    }
    return plan;
}

void FillNoReturnsInPlace(RoundPool& pool, const std::array<double, HoleCount>& pars,
                          const std::optional<std::array<int, HoleCount>>& card,
                          const std::optional<TeeRating>& tee, unsigned threads) {
    const Filling rule(pars, card, tee, true);
    RunParts(PartsOf(pool), {.threads = threads}, [&](std::size_t k, unsigned) {
        NoReturnCounts counts;
        std::array<std::uint8_t, HoleCount> bytes{};
        for (std::size_t r = k * PartRounds; r < PartEnd(pool, k); ++r) {
            if (FilledBytes(pool, r, rule, counts, bytes)) {
                pool.SetBytes(r, bytes.data());
            }
        }
    });
    pool.ForgetPickUps();
}

} // namespace holecraft
