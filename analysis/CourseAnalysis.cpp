#include "CourseAnalysis.h"

#include "NumberRules.h"

#include <algorithm>
#include <cmath>

namespace holecraft {

namespace {

HoleFigures FiguresOf(const ScoreSheet& sheet, int hole) {
    HoleFigures figures;
    figures.hole = hole;
    const double par = LeadingNumber(sheet.Get(Group::Par, hole - 1));
    std::vector<double> strokes;
    for (int r = 0; r < RoundCount; ++r) {
        if (const double v = LeadingNumber(sheet.StrokeText(hole, r)); v > 0) {
            strokes.push_back(v); // counts for the average, as in CALC
        }
    }
    figures.rounds = static_cast<int>(strokes.size());
    figures.fewRounds = figures.rounds < FewRounds;
    figures.parDifference = LeadingNumber(sheet.Get(Group::Par_Diff, hole - 1));
    if (strokes.empty()) {
        return figures;
    }
    double sum = 0;
    for (double v : strokes) {
        sum += v;
        const double overPar = v - par;
        ScoreMix& mix = figures.mix;
        if (overPar <= -2) {
            ++mix.eagleOrBetter;
        } else if (overPar < 0) {
            ++mix.birdie;
        } else if (overPar == 0) {
            ++mix.par;
        } else if (overPar < 2) {
            ++mix.bogey;
        } else {
            ++mix.doubleBogeyOrWorse;
        }
    }
    figures.mean = sum / figures.rounds;
    if (figures.rounds > 1) {
        double squares = 0;
        for (double v : strokes) {
            squares += (v - figures.mean) * (v - figures.mean);
        }
        figures.standardDeviation = std::sqrt(squares / (figures.rounds - 1));
    }
    return figures;
}

// Harder first; between equally hard holes the lower number first.
bool Harder(const std::array<double, HoleCount>& difficulty, int a, int b) {
    return difficulty[a - 1] != difficulty[b - 1] ? difficulty[a - 1] > difficulty[b - 1] : a < b;
}

std::string HoleList(const std::vector<int>& holes) {
    std::string text;
    for (std::size_t i = 0; i < holes.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == holes.size() ? " and " : ", ") + std::to_string(holes[i]);
    }
    return text;
}

std::string Figure(double value) {
    return PlainNumberText(std::round(value * 100) / 100);
}

// The nine indexes of one nine (ascending) given out to its three triads.
void AllocateNine(const std::array<double, HoleCount>& difficulty, int firstHole,
                  const std::array<int, 9>& indexes, std::array<int, HoleCount>& result) {
    std::array<std::vector<int>, 3> triads; // remaining holes, hardest first
    for (int t = 0; t < 3; ++t) {
        for (int k = 0; k < 3; ++k) {
            triads[t].push_back(firstHole + 3 * t + k);
        }
        std::sort(triads[t].begin(), triads[t].end(),
                  [&](int a, int b) { return Harder(difficulty, a, b); });
    }
    int next = 0;
    const auto give = [&](int triad) {
        result[triads[triad].front() - 1] = indexes[next++];
        triads[triad].erase(triads[triad].begin());
    };
    // First round: the middle triad, then the harder of the outer two, then the other.
    give(1);
    const bool firstIsHarder = Harder(difficulty, triads[0].front(), triads[2].front());
    give(firstIsHarder ? 0 : 2);
    give(firstIsHarder ? 2 : 0);
    // Then in order of each triad's hardest remaining hole.
    for (int round = 1; round < 3; ++round) {
        std::array<int, 3> order{0, 1, 2};
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return Harder(difficulty, triads[a].front(), triads[b].front());
        });
        for (int triad : order) {
            give(triad);
        }
    }
}

// The six hardest holes of the course.
std::vector<int> SixHardest(const std::array<double, HoleCount>& difficulty) {
    std::vector<int> holes(HoleCount);
    for (int h = 1; h <= HoleCount; ++h) {
        holes[h - 1] = h;
    }
    std::sort(holes.begin(), holes.end(), [&](int a, int b) { return Harder(difficulty, a, b); });
    holes.resize(6);
    return holes;
}

// Index 1 and 2 belong on one of the six hardest holes; the guidance lets either move to
// the hole at the end of the first or the start of the third triad of its nine.
void CheckLowestIndexes(const std::array<double, HoleCount>& difficulty,
                        StrokeIndexSuggestion& suggestion) {
    const std::vector<int> hardest = SixHardest(difficulty);
    const auto isHardest = [&](int hole) {
        return std::find(hardest.begin(), hardest.end(), hole) != hardest.end();
    };
    for (int lowIndex : {1, 2}) {
        const auto at = std::find(suggestion.index.begin(), suggestion.index.end(), lowIndex);
        const int hole = static_cast<int>(at - suggestion.index.begin()) + 1;
        if (isHardest(hole)) {
            continue;
        }
        const int nineStart = hole <= 9 ? 1 : 10;
        std::vector<int> candidates;
        for (int other : {nineStart + 2, nineStart + 6}) {
            if (isHardest(other)) {
                candidates.push_back(other);
            }
        }
        if (candidates.empty()) {
            suggestion.notes.push_back(
                "Index " + std::to_string(lowIndex) + " stands on hole " + std::to_string(hole) +
                ", which is not among the six hardest holes of the course, and neither hole " +
                std::to_string(nineStart + 2) + " nor hole " + std::to_string(nineStart + 6) +
                " is, so it stays there (a rule bent).");
            continue;
        }
        std::sort(candidates.begin(), candidates.end(),
                  [&](int a, int b) { return Harder(difficulty, a, b); });
        const int target = candidates.front();
        std::swap(suggestion.index[hole - 1], suggestion.index[target - 1]);
        suggestion.notes.push_back(
            "Index " + std::to_string(lowIndex) + " was moved from hole " + std::to_string(hole) +
            " to hole " + std::to_string(target) + ": hole " + std::to_string(hole) +
            " is not among the six hardest holes of the course, hole " + std::to_string(target) +
            " is; hole " + std::to_string(hole) + " takes index " +
            std::to_string(suggestion.index[hole - 1]) + " instead.");
    }
}

void CheckLowIndexesApart(StrokeIndexSuggestion& suggestion) {
    for (int h = 1; h < HoleCount; ++h) {
        const int a = suggestion.index[h - 1];
        const int b = suggestion.index[h];
        if (a <= 6 && b <= 6) {
            suggestion.notes.push_back("Holes " + std::to_string(h) + " and " +
                                       std::to_string(h + 1) +
                                       " stand next to each other with "
                                       "indexes " +
                                       std::to_string(a) + " and " + std::to_string(b) +
                                       ": the guidance keeps indexes 1 to 6 apart (a rule bent).");
        }
    }
}

} // namespace

StrokeIndexSuggestion SuggestStrokeIndex(const std::array<double, HoleCount>& difficulty) {
    StrokeIndexSuggestion suggestion;
    double front = 0;
    double back = 0;
    for (int h = 0; h < 9; ++h) {
        front += difficulty[h];
        back += difficulty[h + 9];
    }
    suggestion.oddIndexesToFront = !(back > front);
    suggestion.notes.push_back(
        std::string(suggestion.oddIndexesToFront
                        ? "The odd indexes go to the front nine and the even ones to the back nine"
                        : "The odd indexes go to the back nine and the even ones to the front "
                          "nine, because the back nine plays harder") +
        ": its par differences add up to " + Figure(suggestion.oddIndexesToFront ? front : back) +
        " against " + Figure(suggestion.oddIndexesToFront ? back : front) + ".");
    std::array<int, 9> odd{};
    std::array<int, 9> even{};
    for (int k = 0; k < 9; ++k) {
        odd[k] = 2 * k + 1;
        even[k] = 2 * k + 2;
    }
    AllocateNine(difficulty, 1, suggestion.oddIndexesToFront ? odd : even, suggestion.index);
    AllocateNine(difficulty, 10, suggestion.oddIndexesToFront ? even : odd, suggestion.index);
    CheckLowestIndexes(difficulty, suggestion);
    CheckLowIndexesApart(suggestion);
    return suggestion;
}

CourseAnalysis AnalyseCourse(const ScoreSheet& sheet) {
    CourseAnalysis analysis;
    for (int h = 1; h <= HoleCount; ++h) {
        analysis.holes[h - 1] = FiguresOf(sheet, h);
        if (analysis.holes[h - 1].rounds == 0) {
            analysis.holesWithoutData.push_back(h);
        }
    }
    for (int a = 0; a < HoleCount; ++a) {
        for (int b = a + 1; b < HoleCount; ++b) {
            const HoleFigures& x = analysis.holes[a];
            const HoleFigures& y = analysis.holes[b];
            if (x.rounds == 0 || y.rounds == 0) {
                continue;
            }
            const double standardError =
                std::sqrt(x.standardDeviation * x.standardDeviation / x.rounds +
                          y.standardDeviation * y.standardDeviation / y.rounds);
            if (std::fabs(x.parDifference - y.parDifference) <= standardError) {
                analysis.tooClose.emplace_back(x.hole, y.hole);
            }
        }
    }
    if (analysis.holesWithoutData.empty()) {
        std::array<double, HoleCount> difficulty{};
        for (int h = 0; h < HoleCount; ++h) {
            difficulty[h] = analysis.holes[h].parDifference;
        }
        analysis.suggestion = SuggestStrokeIndex(difficulty);
    }
    return analysis;
}

/// Why there is no suggestion, in plain words.
std::string MissingDataNote(const CourseAnalysis& analysis) {
    return "No stroke index is suggested: " +
           std::string(analysis.holesWithoutData.size() == 1 ? "hole " : "holes ") +
           HoleList(analysis.holesWithoutData) + " " +
           (analysis.holesWithoutData.size() == 1 ? "has" : "have") + " no counted round.";
}

} // namespace holecraft
