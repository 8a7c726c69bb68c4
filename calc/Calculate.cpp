#include "Calculate.h"

#include "HoleRanking.h"
#include "NumberRules.h"

#include <cmath>
#include <utility>

namespace holecraft {

namespace {

// One run of CALC on a working copy of the sheet. Each step returns the entry that made it
// leave the range of doubles, if any; the first such entry ends the run.
class Calculation {
public:
    explicit Calculation(const ScoreSheet& sheet) : work_(sheet) {}

    std::optional<CalcStop> Run() {
        for (auto step : {&Calculation::ParTotal, &Calculation::HoleHC, &Calculation::RoundTotals,
                          &Calculation::HoleAverages, &Calculation::AverageRoundTotal,
                          &Calculation::ParDifferences}) {
            if (auto stop = (this->*step)()) {
                return stop;
            }
        }
        RankHoles(work_);
        return std::nullopt;
    }

    const ScoreSheet& Result() const { return work_; }

private:
    using Step = std::optional<CalcStop>;

    double Read(CellRef cell) const { return LeadingNumber(work_.Get(cell)); }

    // Writes a number and tells whether it can be carried on with: the value must be finite,
    // and so must its text when a later step reads it back.
    bool Write(CellRef cell, double value, std::string text) {
        if (!std::isfinite(value) || !std::isfinite(LeadingNumber(text))) {
            return false;
        }
        work_.Set(cell, std::move(text));
        return true;
    }
    bool Write(CellRef cell, double value) { return Write(cell, value, NumberText(value)); }

    // The stroke of largest magnitude among the given holes and rounds: the entry to name
    // when a total or average built from them overflows.
    CellRef LargestStroke(int hole, int round) const {
        CellRef largest = Stroke(hole > 0 ? hole : 1, round >= 0 ? round : 0);
        double size = -1;
        for (int r = 0; r < RoundCount; ++r) {
            for (int h = 1; h <= HoleCount; ++h) {
                const bool inRange = (hole == 0 || h == hole) && (round < 0 || r == round);
                if (inRange && std::fabs(Read(Stroke(h, r))) > size) {
                    size = std::fabs(Read(Stroke(h, r)));
                    largest = Stroke(h, r);
                }
            }
        }
        return largest;
    }

    // The par total, accumulated through its own cell.
    Step ParTotal() {
        const CellRef total{Group::Par, HoleCount};
        work_.Set(total, "0");
        for (int h = 0; h < HoleCount; ++h) {
            const CellRef par{Group::Par, h};
            const double p = Read(par);
            if (!std::isfinite(p) || !Write(total, Read(total) + p)) {
                return CalcStop{par};
            }
        }
        return std::nullopt;
    }

    Step HoleHC() {
        for (int h = 0; h < HoleCount; ++h) {
            const double p = Read({Group::Par, h});
            if (p < 2) {
                work_.Set(Group::HC, h, "1");
            } else if (const double hc = p + p - 1;
                       !Write({Group::HC, h}, hc, PlainNumberText(hc))) {
                return CalcStop{{Group::Par, h}};
            }
        }
        return std::nullopt;
    }

    Step RoundTotals() {
        for (int r = 0; r < RoundCount; ++r) {
            double sum = 0;
            for (int h = 1; h <= HoleCount; ++h) {
                sum += Read(Stroke(h, r));
                if (!std::isfinite(sum)) {
                    return CalcStop{Stroke(h, r)};
                }
            }
            if (!Write({Group::Score, r}, sum)) {
                return CalcStop{LargestStroke(0, r)};
            }
        }
        return std::nullopt;
    }

    // Only strokes that read as a positive number count; a hole without one keeps its text.
    Step HoleAverages() {
        for (int h = 1; h <= HoleCount; ++h) {
            int n = 0;
            double s = 0;
            for (int r = 0; r < RoundCount; ++r) {
                const double v = Read(Stroke(h, r));
                if (v > 0) {
                    n = n + 1;
                    s = s + v;
                    if (!Write({Group::Avg, h - 1}, NK(s / n))) {
                        return CalcStop{Stroke(h, r)};
                    }
                }
            }
        }
        return std::nullopt;
    }

    // Every round with a positive total counts, a partly entered one too.
    Step AverageRoundTotal() {
        int n = 0;
        double s = 0;
        for (int r = 0; r < RoundCount; ++r) {
            const double t = Read({Group::Score, r});
            if (t > 0) {
                n = n + 1;
                s = s + t;
                if (!std::isfinite(s)) {
                    return CalcStop{LargestStroke(0, r)};
                }
            }
        }
        if (n > 0 && !Write({Group::Avg, HoleCount}, NK(s / n))) {
            return CalcStop{LargestStroke(0, -1)};
        }
        return std::nullopt;
    }

    // Taken from the two-decimal average text, not from the unrounded average.
    Step ParDifferences() {
        for (int h = 0; h < HoleCount; ++h) {
            const double average = Read({Group::Avg, h});
            const double par = Read({Group::Par, h});
            if (!Write({Group::Par_Diff, h}, average - par)) {
                const bool parIsLarger = std::fabs(par) >= std::fabs(average);
                return CalcStop{parIsLarger ? CellRef{Group::Par, h} : LargestStroke(h + 1, -1)};
            }
        }
        return std::nullopt;
    }

    ScoreSheet work_;
};

} // namespace

std::optional<CalcStop> Calculate(ScoreSheet& sheet) {
    Calculation calculation(sheet);
    if (auto stop = calculation.Run()) {
        return stop;
    }
    sheet = calculation.Result();
    return std::nullopt;
}

} // namespace holecraft
