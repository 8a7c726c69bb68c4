#pragma once

#include <QObject>
#include <QPointer>

class QLineEdit;

namespace holecraft {

/// Keys and clicks of the entry boxes, watched for each box: Enter (also from the numeric
/// keypad) moves on as Tab does, Shift+Enter back as Shift+Tab. The undo and redo keys always
/// reach the sheet's one history, never a box's own, which would keep typing apart from it.
/// A click that brings the focus into a box selects its text, as Tab does, so that typing
/// replaces the entry rather than adding to it.
class EntryKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QLineEdit> clickedInto_; // focused by a click not yet released
};

} // namespace holecraft
