#include "HoleToolTip.h"

#include <QStringList>

namespace holecraft {

QString HoleToolTip(const CourseAnalysis& analysis, int hole) {
    const HoleFigures& figures = analysis.holes[hole - 1];
    if (figures.rounds == 0) {
        return QStringLiteral("Hole %1: no counted round").arg(hole);
    }
    const ScoreMix& mix = figures.mix;
    QString tip = QStringLiteral("Hole %1: %2 %3 counted%4\n")
                      .arg(QString::number(hole), QString::number(figures.rounds),
                           figures.rounds == 1 ? QStringLiteral("round") : QStringLiteral("rounds"),
                           figures.fewRounds ? QStringLiteral(" (few rounds)") : QString());
    tip += QStringLiteral("Mean %1, standard deviation %2\n")
               .arg(figures.mean, 0, 'f', 2)
               .arg(figures.standardDeviation, 0, 'f', 2);
    tip += QStringLiteral("Eagle or better %1, birdie %2, par %3, bogey %4, double bogey or worse "
                          "%5\n")
               .arg(mix.eagleOrBetter)
               .arg(mix.birdie)
               .arg(mix.par)
               .arg(mix.bogey)
               .arg(mix.doubleBogeyOrWorse);
    QStringList close;
    for (const auto& [a, b] : analysis.tooClose) {
        if (a == hole || b == hole) {
            close << QString::number(a == hole ? b : a);
        }
    }
    if (!close.isEmpty()) {
        tip += QStringLiteral("Too close to separate from hole%1 %2\n")
                   .arg(close.size() == 1 ? QString() : QStringLiteral("s"), close.join(", "));
    }
    if (analysis.suggestion) {
        tip +=
            QStringLiteral("Suggested stroke index: %1").arg(analysis.suggestion->index[hole - 1]);
    } else {
        tip += QString::fromStdString(MissingDataNote(analysis));
    }
    return tip;
}

} // namespace holecraft
