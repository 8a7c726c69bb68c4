#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class QLineEdit;

namespace holecraft {

/// Keys and clicks of the entry boxes, watched for each box: Enter (also from the numeric
/// keypad) moves on as Tab does, Shift+Enter back as Shift+Tab. The undo and redo keys always
/// reach the sheet's one history, never a box's own, which would keep typing apart from it.
/// A click that brings the focus into a box selects its text, as Tab does, so that typing
/// replaces the entry rather than adding to it. A box's context menu is the sheet's.
class EntryKeys : public QObject {
public:
    /// Opens the context menu of a box at a place on the screen.
    using ContextMenu = std::function<void(QLineEdit* box, QPoint at)>;

    EntryKeys(QObject* parent, ContextMenu contextMenu)
        : QObject(parent), contextMenu_(std::move(contextMenu)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ContextMenu contextMenu_;
    QPointer<QLineEdit> clickedInto_; // focused by a click not yet released
};

} // namespace holecraft
