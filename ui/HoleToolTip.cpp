/*
 * Builds a hole's tool tip line by line from an analysis already made. The lines run from the
 * count of rounds through mean, difficulty and spread of scores to the suggested stroke index.
 * Where the data for the next lines is lacking, the text ends early with the note on missing data,
 * so later lines can rely on what earlier checks have established.
 */
#include "ui/HoleToolTip.h"

#include "report/ReportText.h"
#include "report/SuggestionWords.h"

#include <QStringList>

#include "text/Worded.h"
#include "ui/WindowWords.h"
#include <algorithm>

namespace holecraft {

namespace {

// Figures as every report prints them.
QString Figure(const std::optional<double>& value) {
    return QString::fromStdString(WithDecimalMark(report::TwoDecimals(value)));
}

// Needs at least one counted round, which the early return in HoleToolTip ensures: 1 birdie in 4
// rounds passes 0.25 to Percent.
QString Share(const HoleFigures& figures, int count) {
    return QString::fromStdString(report::Percent(static_cast<double>(count) / figures.rounds));
}

} // namespace

QString HoleToolTip(const CourseAnalysis& analysis, int hole) {
    // Holes are numbered from 1, so hole 1 is element 0; a hole of 0 or beyond the last would read
    // outside the array.
    const HoleFigures& figures = analysis.holes[static_cast<std::size_t>(hole - 1)];
    if (figures.rounds == 0) {
        return Tr("Hole %1: no counted round").arg(hole) + QLatin1Char('\n') +
               QString::fromStdString(report::MissingDataNote(analysis));
    }
    const ScoreMix& mix = figures.mix;
    QStringList lines;
    const QString counted = QString::fromStdString(WordedCount(
        "%1 round counted", "%1 rounds counted", static_cast<std::uint64_t>(figures.rounds)));
    lines << Tr("Hole %1: %2").arg(QString::number(hole), counted) +
                 (figures.fewRounds ? Tr(" (few rounds)") : QString()) +
                 (figures.withoutPar ? Tr(", no par") : QString());
    lines << Tr("Mean %1 (exact; the Average cell is cut to two decimals), standard deviation "
                "%2")
                 .arg(Figure(figures.mean), Figure(figures.standardDeviation));
    // Difficulty, rank and the shares are all measured against par, so without one the text stops
    // after the mean.
    if (figures.withoutPar) {
        lines << QString::fromStdString(report::MissingDataNote(analysis));
        return lines.join(QLatin1Char('\n'));
    }
    lines << Tr("Difficulty %1 (mean minus par), standard error %2")
                 .arg(Figure(figures.difficulty), Figure(figures.standardError));
    // Only holes that have a rank are counted: with 16 of 18 ranked, the hardest reads "1 of 16".
    const auto ranked = std::count_if(analysis.holes.begin(), analysis.holes.end(),
                                      [](const HoleFigures& h) { return h.difficultyRank; });
    lines << Tr("Difficulty rank %1 of %2 (1 is the hardest; the Rank row counts from the "
                "easiest)")
                 .arg(QString::number(figures.difficultyRank.value_or(0)), QString::number(ranked));
    lines << Tr("Eagle or better %1, birdie %2, par %3, bogey %4, double bogey or worse %5")
                 .arg(Share(figures, mix.eagleOrBetter), Share(figures, mix.birdie),
                      Share(figures, mix.par), Share(figures, mix.bogey),
                      Share(figures, mix.doubleBogeyOrWorse));
    // The suggestion is optional and is dereferenced below, so this check must come first.
    if (!analysis.suggestion) {
        lines << QString::fromStdString(report::MissingDataNote(analysis));
        return lines.join(QLatin1Char('\n'));
    }
    lines << Tr("Suggested stroke index: %1")
                 .arg(analysis.suggestion->index[static_cast<std::size_t>(hole - 1)]);
    for (const AllocationStep& step : analysis.suggestion->steps) {
        // An unsettled step concerns both the hole it chose and the runner-up, so it shows in the
        // tips of both, and one hole may get several such lines.
        if (!step.settled && (step.hole == hole || step.runnerUp == hole)) {
            lines << Tr("Not settled: %1")
                         .arg(QString::fromStdString(
                             report::UnsettledStep(*analysis.suggestion, step)));
        }
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace holecraft
