/*
 * Compares two sheets slot by slot and replays the differences through Set, which reports each
 * changed cell to the sheet's observer. EntryChanges lists cells in slot order, each at most once,
 * so undo and redo can both run forwards.
 */
#include "sheet/EntryChanges.h"

namespace holecraft {

std::vector<EntryChange> EntryChanges(const ScoreSheet& before, const ScoreSheet& after) {
    std::vector<EntryChange> changes;
    for (int slot = 0; slot < ScoreSheet::CellCount; ++slot) {
        const CellRef cell = ScoreSheet::CellAt(slot);
        if (!IsEnteredCell(cell) && cell.group != Group::CName) {
            continue;
        }
        if (const std::string& was = before.Get(cell), &is = after.Get(cell); was != is) {
            changes.push_back({cell, was, is});
        }
    }
    return changes;
}

bool SameEntries(const ScoreSheet& a, const ScoreSheet& b) {
    for (int slot = 0; slot < ScoreSheet::CellCount; ++slot) {
        const CellRef cell = ScoreSheet::CellAt(slot);
        // The course name line is not compared here, so sheets that differ only in it count as the
        // same.
        if (IsEnteredCell(cell) && a.Get(cell) != b.Get(cell)) {
            return false;
        }
    }
    return true;
}

void UndoChanges(ScoreSheet& sheet, const std::vector<EntryChange>& changes) {
    for (const EntryChange& change : changes) {
        sheet.Set(change.cell, change.before);
    }
}

void RedoChanges(ScoreSheet& sheet, const std::vector<EntryChange>& changes) {
    for (const EntryChange& change : changes) {
        sheet.Set(change.cell, change.after);
    }
}

} // namespace holecraft
