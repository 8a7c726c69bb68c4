#include "calc/HoleRanking.h"

#include "calc/NumberRules.h"
#include "sheet/TextRules.h"

#include <array>
#include <utility>

namespace holecraft {

namespace {

// Keys are compared as the doubles that result from adding 50, so par differences that
// differ by less than the spacing of doubles near 50 share a rank. The Par_Diff texts do not
// change while the holes are ranked, so each hole's key is read once.
using Keys = std::array<double, HoleCount>;

// Scratch space of one CALC run; each ranking refills the entries of its own holes.
struct RankTables {
    Keys key{};
    std::array<int, HoleCount> rank{};
};

enum class RankWrite { Replace, Append };

// Ranks the holes lo..hi, offset d, and writes each match into the hole's Rank text.
void RankGroup(HoleTexts& ranks, const Keys& holeKeys, RankTables& t, int lo, int hi, int d,
               RankWrite write) {
    for (int k = lo; k <= hi; ++k) {
        t.key[k] = holeKeys[k];
    }
    for (int i = lo; i < hi; ++i) {
        for (int j = i + 1; j <= hi; ++j) {
            if (t.key[j] < t.key[i]) {
                std::swap(t.key[i], t.key[j]);
            }
        }
    }
    t.rank[lo] = 1;
    for (int i = lo; i < hi; ++i) {
        for (int j = i + 1; j <= hi; ++j) {
            t.rank[j] = t.key[i] == t.key[j] ? t.rank[i] : i + 2 - d;
        }
    }
    for (int i = lo; i <= hi; ++i) {
        for (int j = lo; j <= hi; ++j) {
            if (t.key[j] != holeKeys[i]) {
                continue;
            }
            const std::string rank = NumberText(t.rank[j]);
            if (write == RankWrite::Replace) {
                ranks[i] = rank + "/";
            } else {
                ranks[i] += rank;
            }
        }
    }
}

// ‹ 3/ 7 7 7› becomes ‹3/7›: the nine-rank and the first 18-hole rank, without blanks.
void TidyRanks(HoleTexts& ranks) {
    for (std::string& t : ranks) {
        const std::string a = AfterFirst(BeforeFirst(t, "/"), " ");
        const std::string b = BeforeFirst(AfterFirst(t, "/ "), " ");
        t = a + "/" + b;
    }
}

} // namespace

HoleTexts RankTexts(const HoleTexts& parDifferences) {
    Keys keys{};
    for (int k = 0; k < HoleCount; ++k) {
        keys[k] = LeadingNumber(parDifferences[k]) + 50;
    }
    HoleTexts ranks;
    RankTables tables;
    RankGroup(ranks, keys, tables, 0, 8, 0, RankWrite::Replace);
    RankGroup(ranks, keys, tables, 9, 17, 9, RankWrite::Replace);
    RankGroup(ranks, keys, tables, 0, 17, 0, RankWrite::Append);
    TidyRanks(ranks);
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
