/*
 * Maps a clear button to a span of rounds and blanks their stroke cells through SetStroke, so an
 * observer hears only of cells that held text.
 */
#include "sheet/ClearRounds.h"

namespace holecraft {

void ClearRounds(ScoreSheet& sheet, int index) {
    if (index < 0 || index > ClearAllIndex) {
        return;
    }
    const int first = index < ClearAllIndex ? index : 0;
    const int last = index < ClearAllIndex ? index : RoundCount - 1;
    for (int r = first; r <= last; ++r) {
        for (int h = 1; h <= HoleCount; ++h) {
            sheet.SetStroke(h, r, "");
        }
    }
}

} // namespace holecraft
