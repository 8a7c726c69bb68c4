#include "HoleRanking.h"

#include "NumberRules.h"
#include "TextRules.h"

#include <array>
#include <utility>

namespace holecraft {

namespace {

// Keys are compared as the doubles that result from adding 50, so par differences that
// differ by less than the spacing of doubles near 50 share a rank.
double RankKey(const ScoreSheet& sheet, int hole) {
    return LeadingNumber(sheet.Get(Group::Par_Diff, hole)) + 50;
}

// Scratch space of one CALC run; each ranking refills the entries of its own holes.
struct RankTables {
    std::array<double, HoleCount> key{};
    std::array<int, HoleCount> rank{};
};

enum class RankWrite { Replace, Append };

// Ranks the holes lo..hi, offset d, and writes each match into the hole's Rank cell.
void RankGroup(ScoreSheet& sheet, RankTables& t, int lo, int hi, int d, RankWrite write) {
    for (int k = lo; k <= hi; ++k) {
        t.key[k] = RankKey(sheet, k);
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
            if (t.key[j] != RankKey(sheet, i)) {
                continue;
            }
            const std::string rank = NumberText(t.rank[j]);
            if (write == RankWrite::Replace) {
                sheet.Set(Group::Rank, i, rank + "/");
            } else {
                sheet.Set(Group::Rank, i, sheet.Get(Group::Rank, i) + rank);
            }
        }
    }
}

// ‹ 3/ 7 7 7› becomes ‹3/7›: the nine-rank and the first 18-hole rank, without blanks.
void TidyRanks(ScoreSheet& sheet) {
    for (int i = 0; i < HoleCount; ++i) {
        const std::string& t = sheet.Get(Group::Rank, i);
        const std::string a = AfterFirst(BeforeFirst(t, "/"), " ");
        const std::string b = BeforeFirst(AfterFirst(t, "/ "), " ");
        sheet.Set(Group::Rank, i, a + "/" + b);
    }
}

} // namespace

void RankHoles(ScoreSheet& sheet) {
    RankTables tables;
    RankGroup(sheet, tables, 0, 8, 0, RankWrite::Replace);
    RankGroup(sheet, tables, 9, 17, 9, RankWrite::Replace);
    RankGroup(sheet, tables, 0, 17, 0, RankWrite::Append);
    TidyRanks(sheet);
}

} // namespace holecraft
