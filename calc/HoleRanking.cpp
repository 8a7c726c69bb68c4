#include "calc/HoleRanking.h"

#include "calc/NumberRules.h"

#include <array>
#include <string>

namespace holecraft {

namespace {

// Keys are compared as the doubles that result from adding 50, so par differences that
// differ by less than the spacing of doubles near 50 share a rank.
int RankAmong(const std::array<double, HoleCount>& keys, const std::array<bool, HoleCount>& ranked,
              int hole, int first, int last) {
    int smaller = 0;
    for (int k = first; k <= last; ++k) {
        smaller += ranked[k] && keys[k] < keys[hole] ? 1 : 0;
    }
    return 1 + smaller;
}

} // namespace

HoleTexts RankTexts(const HoleTexts& parDifferences) {
    std::array<double, HoleCount> keys{};
    std::array<bool, HoleCount> ranked{};
    for (int k = 0; k < HoleCount; ++k) {
        ranked[k] = !parDifferences[k].empty();
        keys[k] = LeadingNumber(parDifferences[k]) + 50;
    }
    HoleTexts ranks;
    for (int h = 0; h < HoleCount; ++h) {
        if (ranked[h]) {
            const int nineStart = NineStart(h + 1) - 1; // from 0, as h counts
            ranks[h] = std::to_string(RankAmong(keys, ranked, h, nineStart, nineStart + 8)) + "/" +
                       std::to_string(RankAmong(keys, ranked, h, 0, HoleCount - 1));
        }
    }
    return ranks;
}

void RankHoles(ScoreSheet& sheet) {
    HoleTexts parDifferences;
    for (int h = 0; h < HoleCount; ++h) {
        parDifferences[h] = sheet.Get(Group::Par_Diff, h);
    }
    const HoleTexts ranks = RankTexts(parDifferences);
    for (int h = 0; h < HoleCount; ++h) {
        sheet.Set(Group::Rank, h, ranks[h]);
    }
}

} // namespace holecraft
