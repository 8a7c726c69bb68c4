#pragma once

#include "sheet/ScoreSheet.h"

#include <string>
#include <vector>

namespace holecraft {

/// One cell a command changed, with its text before and after.
struct EntryChange {
    CellRef cell;
    std::string before;
    std::string after;
};

/// The entered cells (pars and strokes) and the course name line that differ between two
/// states of a sheet: what undoing a CLEAR, ALL or LOAD has to put back. Computed cells are
/// left out, since the next CALC derives them again.
std::vector<EntryChange> EntryChanges(const ScoreSheet& before, const ScoreSheet& after);

/// Whether two states of a sheet hold the same pars and strokes, what a course file keeps.
bool SameEntries(const ScoreSheet& a, const ScoreSheet& b);

/// Puts the cells of the changes back as they were before the command.
void UndoChanges(ScoreSheet& sheet, const std::vector<EntryChange>& changes);
/// Makes the changes again.
void RedoChanges(ScoreSheet& sheet, const std::vector<EntryChange>& changes);

} // namespace holecraft
