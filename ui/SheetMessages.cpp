/*
 * Names the entry that stopped CALC by hole and round, by hole alone for a par, or else by its
 * general description, within one fixed sentence.
 */
#include "SheetMessages.h"

namespace holecraft {

QString CalcStopMessage(const CalcStop& stop) {
    const CellRef cell = stop.cell;
    QString entry;
    if (IsStrokeGroup(cell.group)) {
        // Rounds are stored from 0: index 2 reads as round 3.
        entry = QStringLiteral("the entry for hole %1 in round %2")
                    .arg(HoleOf(cell.group))
                    .arg(cell.index + 1);
    } else if (cell.group == Group::Par) {
        entry = QStringLiteral("the par of hole %1").arg(cell.index + 1);
    } else {
        entry =
            QStringLiteral("the entry in %1").arg(QString::fromStdString(CellDescription(cell)));
    }
    return QStringLiteral("CALC stopped: %1 is too large to compute. The sheet has not been "
                          "changed.")
        .arg(entry);
}

} // namespace holecraft
