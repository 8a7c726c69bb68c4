#include "ui/EntryKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace holecraft {

namespace {

bool IsEnter(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// Shift alone, or nothing; the keypad's own flag does not count.
bool ShiftAtMost(const QKeyEvent& key) {
    return (key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == Qt::NoModifier;
}

// Leaves a key the box would take for its own undo or redo to the sheet's shortcut: the
// event goes back unaccepted, and the shortcut then fires.
bool LeaveToSheet(const QLineEdit& box, const QKeyEvent& key) {
    return (key.matches(QKeySequence::Undo) && !box.isUndoAvailable()) ||
           (key.matches(QKeySequence::Redo) && !box.isRedoAvailable());
}

} // namespace

bool EntryKeys::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box == nullptr) {
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        return LeaveToSheet(*box, *static_cast<QKeyEvent*>(event));
    }
    if (event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (IsEnter(key) && ShiftAtMost(key)) {
            const bool back = key.modifiers() & Qt::ShiftModifier;
            QKeyEvent tab(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                          back ? Qt::ShiftModifier : Qt::NoModifier);
            QApplication::sendEvent(box, &tab);
            return true;
        }
    }
    return false;
}

} // namespace holecraft
