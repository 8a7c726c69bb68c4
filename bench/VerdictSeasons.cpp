// Simulated seasons of a club (Season says how it plays) on a course whose holes play as the
// sample season's do, near-ties and all: how often the verdict on the card in use calls a
// card in the right order wrong, also on days that play their holes apart; how often it
// catches two holes of a nine exchanged (any 0.3 apart, and 10 and 12 at 0.30 and 0.35, 10
// and 11 at 0.42, 4 and 5 with index 1 at 0.57), the odd indexes on the other nine or the
// nines' orders reversed; the error it takes for a difference and for the margin of the
// nines against their true spread over the seasons; and whether the seed of the resamples
// ever moves it. Prints "name value" lines for bench/report.py;
// exits 1 when two seeds give one season different verdicts.
//
//   verdict_seasons SEASONS [RESAMPLES]
#include "analysis/CardVerdict.h"
#include "analysis/CourseAnalysis.h"
#include "analysis/IndexStability.h"
#include "report/VerdictWords.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace holecraft;

namespace {

constexpr std::array<double, HoleCount> Pars{4, 4, 3, 5, 4, 4, 3, 4, 5, 4, 3, 4, 5, 4, 4, 3, 5, 4};
// The sample season's difficulties: holes 1 and 2 three hundredths apart, 8 and 9 too, 15 and
// 16 one apart, 5 and 14 equal.
constexpr HoleValues Truth{1.23, 1.20, 0.96, 1.11, 1.68, 0.97, 0.84, 1.06, 1.03,
                           1.38, 0.96, 1.03, 1.09, 1.68, 0.85, 0.86, 1.10, 0.99};

// How the simulated club plays, beyond the holes' own difficulties.
struct Club {
    HoleValues truth = Truth;
    double dayByHole = 0.05; // a day's own effect on each hole, as wind on the exposed ones
};

// A season of a club's members, each playing 2 to 40 rounds (about 9 on average, so that
// 1,000 rounds are by about 110 members) on 40 days, with handicaps 0 to 36:
// - a higher handicap plays every hole harder, each hole by a slope of its own (0.7 to 1.1
//   strokes from handicap 18 to 36);
// - each member has a form of their own (0.15 strokes a hole, 2.7 a round) and holes of their
//   liking (0.1);
// - each day plays harder or easier (0.05 a hole), and each hole by the day (Club::dayByHole);
// - each hole scatters by a stroke besides.
// The strokes are whole, rounded at random so that each hole's mean is its par plus its
// difficulty, which every effect leaves as it is on average.
RoundPool Season(int rounds, std::uint64_t seed, const Club& club) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    std::normal_distribution<double> normal(0, 1);
    std::exponential_distribution<double> extra(1.0 / 7);
    std::array<HoleValues, 40> days{};
    for (HoleValues& day : days) {
        const double whole = 0.05 * normal(random);
        for (double& hole : day) {
            hole = whole + club.dayByHole * normal(random);
        }
    }
    RoundPool pool;
    std::uint32_t player = 0;
    while (static_cast<int>(pool.Size()) < rounds) {
        ++player;
        const double handicap = (unit(random) * 36 - 18) / 18;
        const double form = 0.15 * normal(random);
        HoleValues liking{};
        for (double& hole : liking) {
            hole = 0.1 * normal(random);
        }
        const int count = std::min(40, 2 + static_cast<int>(extra(random)));
        for (int r = 0; r < count && static_cast<int>(pool.Size()) < rounds; ++r) {
            const std::size_t dayNumber = static_cast<std::size_t>(unit(random) * 40) % 40;
            const HoleValues& day = days[dayNumber];
            RoundStrokes strokes{};
            for (std::size_t h = 0; h < HoleCount; ++h) {
                const double slope = 0.9 + 0.2 * std::sin(static_cast<double>(h) * 2.1);
                const double mean = club.truth[h] + slope * handicap + form + liking[h] + day[h];
                const double over = std::floor(mean + normal(random) + unit(random));
                strokes[h] = std::max(1.0, Pars[h] + over);
            }
            pool.Add(strokes, std::nullopt, player, static_cast<std::int32_t>(dayNumber));
        }
    }
    return pool;
}

CardIndexes Exchanged(CardIndexes card, int a, int b) {
    std::swap(card[static_cast<std::size_t>(a - 1)], card[static_cast<std::size_t>(b - 1)]);
    return card;
}

// Each nine's order turned round: its hardest hole takes its highest index.
CardIndexes NinesReversed(const CardIndexes& card) {
    CardIndexes reversed = card;
    for (std::size_t h = 0; h < HoleCount; ++h) {
        reversed[h] = (card[h] % 2 == 1 ? 18 : 20) - card[h]; // 1 and 17, 2 and 18 change places
    }
    return reversed;
}

// Whether the card gives the two holes one triad, or one round of three of their nine.
bool KeepsTriadsExchanged(const CardIndexes& card, int a, int b) {
    const int roundA = (card[static_cast<std::size_t>(a - 1)] - 1) / 6;
    const int roundB = (card[static_cast<std::size_t>(b - 1)] - 1) / 6;
    return TriadOf(a) == TriadOf(b) || roundA == roundB;
}

struct Tally {
    int seasons = 0;
    int changes = 0;      // advised to change to the suggested card
    int roundsCalled = 0; // the rounds, not the rules alone, called for it
};

// The odd indexes on the other nine, each nine's order kept: 1 and 2 change places, 3 and 4.
CardIndexes OddOnTheOtherNine(const CardIndexes& card) {
    CardIndexes other = card;
    for (int& index : other) {
        index += index % 2 == 1 ? 1 : -1;
    }
    return other;
}

// The spread of a figure over the seasons, beside the mean of the errors given for it.
struct Spread {
    double sum = 0;
    double squares = 0;
    double errors = 0;
    double independent = 0;
    int count = 0;
    void Add(double value, double error, double asIndependent) {
        sum += value;
        squares += value * value;
        errors += error;
        independent += asIndependent;
        ++count;
    }
    double TrueSpread() const {
        const double mean = sum / count;
        return std::sqrt((squares - count * mean * mean) / (count - 1));
    }
};

// A club whose hole 12 plays 0.30 easier than hole 10 (1.08 against 1.38).
Club Closer(double dayByHole) {
    Club club;
    club.truth[11] = 1.08;
    club.dayByHole = dayByHole;
    return club;
}

void Print(const std::string& name, double value) {
    std::printf("%s %.4f\n", name.c_str(), value);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: verdict_seasons SEASONS [RESAMPLES]\n");
        return 2;
    }
    const int seasons = std::atoi(argv[1]);
    const int resamples = argc > 2 ? std::atoi(argv[2]) : 200;
    CourseDifficulty truth;
    truth.value = Truth;
    const CardIndexes correct = SuggestStrokeIndex(truth).index;
    CourseDifficulty closer;
    closer.value = Closer(0).truth;
    const CardIndexes correctCloser = SuggestStrokeIndex(closer).index;
    // The national recommendations bend more of the difficulty order to keep their rules.
    const CardIndexes correctNational = SuggestStrokeIndex(truth, NationalRuleSet()).index;
    // The plain order of difficulty, index 1 to the hardest: it breaks the nines and the
    // triads, which the rules and not the rounds hold against it.
    CardIndexes inOrder{};
    const std::array<int, HoleCount> hardest = HardestFirst(Truth);
    for (std::size_t k = 0; k < hardest.size(); ++k) {
        inOrder[static_cast<std::size_t>(hardest[k] - 1)] = static_cast<int>(k) + 1;
    }

    // Every pair of one nine at least 0.3 strokes apart, and those of them whose exchange
    // still keeps the triads, where only the rounds can tell.
    std::vector<std::pair<int, int>> apart;
    std::vector<std::pair<int, int>> apartInTriads;
    for (int a = 1; a <= HoleCount; ++a) {
        for (int b = a + 1; b <= HoleCount; ++b) {
            const double gap = std::fabs(Truth[static_cast<std::size_t>(a - 1)] -
                                         Truth[static_cast<std::size_t>(b - 1)]);
            if (NineOf(a) == NineOf(b) && gap >= 0.3 - 1e-9) {
                apart.emplace_back(a, b);
                if (KeepsTriadsExchanged(correct, a, b)) {
                    apartInTriads.emplace_back(a, b);
                }
            }
        }
    }

    bool seedsAgree = true;
    for (const int rounds : {300, 1000}) {
        Tally right;
        Tally swapped;
        Tally swappedInTriads;
        Tally reversed;
        Tally rightNational;
        Tally plainOrder;
        Tally gap30;
        Tally gap35;
        Tally gap42;
        Tally gap57;
        Tally otherNine;
        Tally heavyDays;
        Tally gap30HeavyDays;
        Tally rightIndependent;
        Tally gap35Independent;
        Tally gap57Independent;
        Tally otherNineIndependent;
        Spread errors1012;
        Spread errorsHeavyDays;
        Spread margins;
        for (int s = 0; s < seasons; ++s) {
            const auto seasonSeed = static_cast<std::uint64_t>(rounds) * 1000003 + s;
            const RoundPool pool = Season(rounds, seasonSeed, Club{});
            const CourseAnalysis analysis = AnalyseRounds(Pars, pool);
            const StrokeIndexSuggestion& suggestion = *analysis.suggestion;
            const auto judge = [&](Tally& tally, const CardIndexes& card) {
                const CardVerdict verdict = JudgeCardInUse(card, suggestion);
                ++tally.seasons;
                tally.changes += verdict.advice == CardAdvice::Change ? 1 : 0;
                tally.roundsCalled += verdict.RoundsCallForChange() ? 1 : 0;
            };
            judge(right, correct);
            const auto [a, b] = apart[static_cast<std::size_t>(s) % apart.size()];
            judge(swapped, Exchanged(correct, a, b));
            const auto [c, d] = apartInTriads[static_cast<std::size_t>(s) % apartInTriads.size()];
            judge(swappedInTriads, Exchanged(correct, c, d));
            judge(reversed, NinesReversed(correct));
            judge(plainOrder, inOrder);
            judge(gap35, Exchanged(correct, 10, 12));
            judge(gap42, Exchanged(correct, 10, 11));
            judge(gap57, Exchanged(correct, 4, 5));
            judge(otherNine, OddOnTheOtherNine(correct));
            // The same verdicts with the holes taken as independent, as they were judged
            // before the errors of differences came from the rounds that played both.
            StrokeIndexSuggestion independent = suggestion;
            independent.difficulty.covariance.reset();
            independent.difficulty.dayCovariance.reset();
            independent.nines.standardError = [&] {
                double variance = 0;
                for (const double error : suggestion.difficulty.standardError) {
                    variance += error * error;
                }
                return std::sqrt(variance);
            }();
            const auto judgeIndependent = [&](Tally& tally, const CardIndexes& card) {
                ++tally.seasons;
                tally.changes +=
                    JudgeCardInUse(card, independent).advice == CardAdvice::Change ? 1 : 0;
            };
            judgeIndependent(rightIndependent, correct);
            judgeIndependent(gap35Independent, Exchanged(correct, 10, 12));
            judgeIndependent(gap57Independent, Exchanged(correct, 4, 5));
            judgeIndependent(otherNineIndependent, OddOnTheOtherNine(correct));
            const CourseDifficulty& difficulty = suggestion.difficulty;
            errors1012.Add(difficulty.value[11] - difficulty.value[9],
                           DifferenceError(difficulty, 9, 11),
                           std::hypot(difficulty.standardError[9], difficulty.standardError[11]));
            margins.Add(suggestion.nines.back - suggestion.nines.front,
                        suggestion.nines.standardError, [&] {
                            double variance = 0;
                            for (const double error : difficulty.standardError) {
                                variance += error * error;
                            }
                            return std::sqrt(variance);
                        }());
            // Hole 12 0.30 from hole 10; and both on days that play their holes apart.
            const auto judgeOn = [&](Tally& tally, const Club& club, std::uint64_t offset,
                                     const CardIndexes& card) {
                const RoundPool other = Season(rounds, seasonSeed + offset, club);
                const CourseAnalysis otherAnalysis = AnalyseRounds(Pars, other);
                const CardVerdict verdict = JudgeCardInUse(card, *otherAnalysis.suggestion);
                if (club.dayByHole > 0.1 && card == correctCloser) {
                    const CourseDifficulty& on = otherAnalysis.suggestion->difficulty;
                    errorsHeavyDays.Add(on.value[11] - on.value[9], DifferenceError(on, 9, 11),
                                        std::hypot(on.standardError[9], on.standardError[11]));
                }
                ++tally.seasons;
                tally.changes += verdict.advice == CardAdvice::Change ? 1 : 0;
            };
            judgeOn(gap30, Closer(0.05), 7919, Exchanged(correctCloser, 10, 12));
            judgeOn(heavyDays, Closer(0.15), 104729, correctCloser);
            judgeOn(gap30HeavyDays, Closer(0.15), 104729, Exchanged(correctCloser, 10, 12));
            const CourseAnalysis national = AnalyseRounds(Pars, pool, NationalRuleSet());
            const CardVerdict onNational = JudgeCardInUse(correctNational, *national.suggestion);
            ++rightNational.seasons;
            rightNational.changes += onNational.advice == CardAdvice::Change ? 1 : 0;

            // The whole section as the report writes it, beside resamples of ten seeds.
            if (s < 10 && rounds == 300 && resamples > 0) {
                CourseReport base{.sources = {}, .analysis = analysis};
                base.current = Exchanged(correct, c, d);
                std::string first;
                for (std::uint64_t seed = 1; seed <= 10; ++seed) {
                    CourseReport withSeed = base;
                    ResampleSettings settings;
                    settings.resamples = resamples;
                    settings.seed = seed;
                    withSeed.stability = ResampleStrokeIndex(Pars, pool, suggestion, settings);
                    const std::string verdict = report::CardInUseJson(withSeed).dump();
                    if (seed == 1) {
                        first = verdict;
                    } else if (verdict != first) {
                        seedsAgree = false;
                    }
                }
            }
        }
        const std::string at = "_" + std::to_string(rounds);
        Print("verdict_correct_changed" + at, right.changes);
        Print("verdict_correct_national_changed" + at, rightNational.changes);
        Print("verdict_swapped_caught" + at, swapped.changes);
        Print("verdict_swapped_in_triads_caught" + at, swappedInTriads.changes);
        Print("verdict_swapped_in_triads_by_rounds" + at, swappedInTriads.roundsCalled);
        Print("verdict_reversed_caught" + at, reversed.changes);
        Print("verdict_plain_order_changed" + at, plainOrder.changes);
        Print("verdict_plain_order_by_rounds" + at, plainOrder.roundsCalled);
        Print("verdict_seasons" + at, right.seasons);
        Print("verdict_gap_030_caught" + at, gap30.changes);
        Print("verdict_gap_035_caught" + at, gap35.changes);
        Print("verdict_gap_042_caught" + at, gap42.changes);
        Print("verdict_gap_057_caught" + at, gap57.changes);
        Print("verdict_other_nine_caught" + at, otherNine.changes);
        Print("verdict_correct_heavy_days_changed" + at, heavyDays.changes);
        Print("verdict_independent_correct_changed" + at, rightIndependent.changes);
        Print("verdict_independent_gap_035_caught" + at, gap35Independent.changes);
        Print("verdict_independent_gap_057_caught" + at, gap57Independent.changes);
        Print("verdict_independent_other_nine_caught" + at, otherNineIndependent.changes);
        Print("verdict_gap_030_heavy_days_caught" + at, gap30HeavyDays.changes);
        // The error given over the true spread of the figure across the seasons: 1 is right.
        Print("verdict_pair_error_ratio" + at,
              errors1012.errors / errors1012.count / errors1012.TrueSpread());
        Print("verdict_pair_independent_ratio" + at,
              errors1012.independent / errors1012.count / errors1012.TrueSpread());
        Print("verdict_pair_error_ratio_heavy_days" + at,
              errorsHeavyDays.errors / errorsHeavyDays.count / errorsHeavyDays.TrueSpread());
        Print("verdict_nines_error_ratio" + at,
              margins.errors / margins.count / margins.TrueSpread());
        Print("verdict_nines_independent_ratio" + at,
              margins.independent / margins.count / margins.TrueSpread());
    }
    Print("verdict_swapped_pairs", static_cast<double>(apart.size()));
    Print("verdict_swapped_pairs_in_triads", static_cast<double>(apartInTriads.size()));
    Print("verdict_seeds_agree", seedsAgree ? 1 : 0);
    return seedsAgree ? 0 : 1;
}
