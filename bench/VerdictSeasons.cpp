// Simulated seasons on a course whose holes play as the sample season's do, near-ties and
// all: how often the verdict on the card in use calls a card in the right order wrong, how
// often it catches two holes of a nine exchanged or the nines' orders reversed, and whether
// the seed of the resamples ever moves it. Prints "name value" lines for bench/report.py;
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

// One round each by players of handicaps 0 to 36: a higher handicap plays every hole up to
// 0.9 strokes harder, and each hole scatters by a stroke besides. The strokes are whole, and
// rounded at random so that each hole's mean is its par plus its difficulty.
RoundPool Season(int rounds, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> handicap(0, 36);
    std::uniform_real_distribution<double> unit(0, 1);
    std::normal_distribution<double> scatter(0, 1);
    RoundPool pool;
    for (int r = 0; r < rounds; ++r) {
        const double player = 0.9 * (handicap(random) - 18) / 18;
        RoundStrokes strokes{};
        for (std::size_t h = 0; h < HoleCount; ++h) {
            const double over = std::floor(Truth[h] + player + scatter(random) + unit(random));
            strokes[h] = std::max(1.0, Pars[h] + over);
        }
        pool.Add(strokes);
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
        for (int s = 0; s < seasons; ++s) {
            const RoundPool pool = Season(rounds, static_cast<std::uint64_t>(rounds) * 1000003 + s);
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
    }
    Print("verdict_swapped_pairs", static_cast<double>(apart.size()));
    Print("verdict_swapped_pairs_in_triads", static_cast<double>(apartInTriads.size()));
    Print("verdict_seeds_agree", seedsAgree ? 1 : 0);
    return seedsAgree ? 0 : 1;
}
