#include "ui/EntryKeys.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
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

bool IsUndoOrRedo(const QKeyEvent& key) {
    return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo);
}

} // namespace

bool EntryKeys::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box == nullptr) {
        return false;
    }
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Left unaccepted, the key goes to the sheet's shortcut instead of the box.
        return IsUndoOrRedo(*static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
            clickedInto_ = box;
        }
        return false;
    case QEvent::ContextMenu:
        contextMenu_(box, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    case QEvent::MouseButtonRelease:
        if (clickedInto_ == box) {
            clickedInto_ = nullptr;
            box->selectAll(); // after the press has placed the cursor
        }
        return false;
    default:
        break;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (IsUndoOrRedo(key)) {
            return true; // the sheet's undo is off (nothing to undo); the box's stays unused
        }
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
