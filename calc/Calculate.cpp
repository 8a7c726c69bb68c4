#include "calc/Calculate.h"

#include "calc/HoleRanking.h"
#include "calc/NumberRules.h"

#include <array>
#include <cmath>
#include <utility>

namespace holecraft {

namespace {

// One run of CALC. The entered cells are read once; every computed text is built here and
// read back from its text where a later step reads the cell, and the sheet receives the
// texts only when every step succeeded. Where a step sets a cell several times, only the
// last text can be seen, so only that one is made.
class Calculation {
public:
    explicit Calculation(const ScoreSheet& sheet) {
        for (int h = 0; h < HoleCount; ++h) {
            par_[h] = LeadingNumber(sheet.Get(Group::Par, h));
        }
        for (int r = 0; r < RoundCount; ++r) {
            for (int h = 1; h <= HoleCount; ++h) {
                stroke_[r][h - 1] = LeadingNumber(sheet.StrokeText(h, r));
            }
        }
    }

    Result<void, CalcStop> Run() {
        for (auto step : {&Calculation::ParTotal, &Calculation::HoleHC, &Calculation::RoundTotals,
                          &Calculation::HoleAverages, &Calculation::AverageRoundTotal,
                          &Calculation::ParDifferences}) {
            if (auto done = (this->*step)(); !done) {
                return done;
            }
        }
        rank_ = RankTexts(parDiff_);
        return {};
    }

    void CommitTo(ScoreSheet& sheet) const {
        sheet.Set(Group::Par, HoleCount, parTotal_);
        for (int h = 0; h < HoleCount; ++h) {
            sheet.Set(Group::HC, h, hc_[h]);
            sheet.Set(Group::Rank, h, rank_[h]);
            sheet.Set(Group::Par_Diff, h, parDiff_[h]);
        }
        for (int r = 0; r < RoundCount; ++r) {
            sheet.Set(Group::Score, r, score_[r]);
        }
        for (int i = 0; i <= HoleCount; ++i) {
            sheet.Set(Group::Avg, i, avg_[i]);
        }
    }

private:
    using Step = Result<void, CalcStop>;

    // The text of a value and whether it can be carried on with: the value must be finite,
    // and so must its text when a later step reads it back (15 digits can round a value at
    // the very top of the range up past it).
    static bool Written(double value, std::string& text, bool plain = false) {
        if (!std::isfinite(value)) {
            return false;
        }
        text = plain ? PlainNumberText(value) : NumberText(value);
        return std::fabs(value) < 1e307 || std::isfinite(LeadingNumber(text));
    }

    // The stroke of largest magnitude among those of one hole (0: all holes) in one round
    // (-1: all rounds): the entry to name when a total or average built from them overflows.
    CellRef LargestStroke(int hole, int round) const {
        CellRef largest = Stroke(hole > 0 ? hole : 1, round >= 0 ? round : 0);
        double size = -1;
        for (int r = 0; r < RoundCount; ++r) {
            for (int h = 1; h <= HoleCount; ++h) {
                const bool inRange = (hole == 0 || h == hole) && (round < 0 || r == round);
                if (inRange && std::fabs(stroke_[r][h - 1]) > size) {
                    size = std::fabs(stroke_[r][h - 1]);
                    largest = Stroke(h, r);
                }
            }
        }
        return largest;
    }

    // The par total is accumulated through its own cell, so each partial sum is read back
    // from its text.
    Step ParTotal() {
        parTotal_ = "0";
        double total = 0;
        for (int h = 0; h < HoleCount; ++h) {
            if (!std::isfinite(par_[h]) || !Written(total + par_[h], parTotal_)) {
                return CalcStop{{Group::Par, h}};
            }
            total = LeadingNumber(parTotal_);
        }
        return {};
    }

    Step HoleHC() {
        for (int h = 0; h < HoleCount; ++h) {
            const double p = par_[h];
            if (p < 2) {
                hc_[h] = "1";
            } else if (!Written(p + p - 1, hc_[h], true)) {
                return CalcStop{{Group::Par, h}};
            }
        }
        return {};
    }

    Step RoundTotals() {
        for (int r = 0; r < RoundCount; ++r) {
            double sum = 0;
            for (int h = 1; h <= HoleCount; ++h) {
                sum += stroke_[r][h - 1];
                if (!std::isfinite(sum)) {
                    return CalcStop{Stroke(h, r)};
                }
            }
            if (!Written(sum, score_[r])) {
                return CalcStop{LargestStroke(0, r)};
            }
        }
        return {};
    }

    // Only strokes that read as a positive number count; a hole without one has no average,
    // rather than one of rounds that are gone.
    Step HoleAverages() {
        for (int h = 1; h <= HoleCount; ++h) {
            int n = 0;
            double s = 0;
            for (int r = 0; r < RoundCount; ++r) {
                if (const double v = stroke_[r][h - 1]; v > 0) {
                    n = n + 1;
                    s = s + v;
                }
            }
            if (n > 0 && !Written(NK(s / n), avg_[h - 1])) {
                return CalcStop{LargestStroke(h, -1)};
            }
        }
        return {};
    }

    // Every round with a positive total counts, a partly entered one too; without one there
    // is no average.
    Step AverageRoundTotal() {
        int n = 0;
        double s = 0;
        for (int r = 0; r < RoundCount; ++r) {
            const double t = LeadingNumber(score_[r]);
            if (t > 0) {
                n = n + 1;
                s = s + t;
                if (!std::isfinite(s)) {
                    return CalcStop{LargestStroke(0, r)};
                }
            }
        }
        if (n > 0 && !Written(NK(s / n), avg_[HoleCount])) {
            return CalcStop{LargestStroke(0, -1)};
        }
        return {};
    }

    // Taken from the two-decimal average text, not from the unrounded average; a hole without
    // an average has no difference, and is not ranked.
    Step ParDifferences() {
        for (int h = 0; h < HoleCount; ++h) {
            if (avg_[h].empty()) {
                parDiff_[h].clear();
                continue;
            }
            const double average = LeadingNumber(avg_[h]);
            if (!Written(average - par_[h], parDiff_[h])) {
                const bool parIsLarger = std::fabs(par_[h]) >= std::fabs(average);
                return CalcStop{parIsLarger ? CellRef{Group::Par, h} : LargestStroke(h + 1, -1)};
            }
        }
        return {};
    }

    std::array<double, HoleCount> par_{};
    std::array<std::array<double, HoleCount>, RoundCount> stroke_{};
    std::string parTotal_;
    HoleTexts hc_;
    HoleTexts rank_;
    std::array<std::string, RoundCount> score_;
    std::array<std::string, HoleCount + 1> avg_;
    HoleTexts parDiff_;
};

} // namespace

Result<void, CalcStop> Calculate(ScoreSheet& sheet) {
    Calculation calculation(sheet);
    if (auto done = calculation.Run(); !done) {
        return done;
    }
    calculation.CommitTo(sheet);
    return {};
}

} // namespace holecraft
