#pragma once

#include <QObject>

namespace holecraft {

/// Keys of the entry boxes, watched for each box: Enter (also from the numeric keypad) moves
/// on as Tab does, Shift+Enter back as Shift+Tab. Undo and redo keys stay with the box while
/// it has typing of its own to undo or redo; after that they reach the sheet's undo.
class EntryKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace holecraft
