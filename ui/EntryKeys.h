#pragma once

#include <QObject>

namespace holecraft {

/// Keys of the entry boxes, watched for each box: Enter (also from the numeric
/// keypad) moves on as Tab does, Shift+Enter back as Shift+Tab. The undo and redo keys always
/// reach the sheet's one history, never a box's own, which would keep typing apart from it.
class EntryKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace holecraft
