#pragma once

#include "sheet/EntryChanges.h"

#include <QUndoCommand>

#include <vector>

namespace holecraft {

/// A CLEAR, ALL or LOAD on the undo stack: the entries it changed, before and after. It is
/// pushed once the command has run, so the first redo, which the stack makes on pushing,
/// leaves the sheet alone.
class EntriesCommand : public QUndoCommand {
public:
    EntriesCommand(ScoreSheet& sheet, const QString& text, std::vector<EntryChange> changes)
        : QUndoCommand(text), sheet_(sheet), changes_(std::move(changes)) {}

    void undo() override { UndoChanges(sheet_, changes_); }
    void redo() override {
        if (pushed_) {
            RedoChanges(sheet_, changes_);
        }
        pushed_ = true;
    }

private:
    ScoreSheet& sheet_;
    std::vector<EntryChange> changes_;
    bool pushed_ = false;
};

} // namespace holecraft
