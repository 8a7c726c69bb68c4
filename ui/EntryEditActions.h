#pragma once

class QLineEdit;
class QMenu;

namespace holecraft {

/// Adds to a menu what an entry box's own context menu offers besides undo and redo: Cut,
/// Copy, Paste, Delete and Select All, each enabled as the box allows it now. The box's own
/// undo would keep its typing out of the sheet's history, so the sheet's menu offers its
/// own undo and redo instead, once.
void AddEntryEditActions(QMenu& menu, QLineEdit& box);

} // namespace holecraft
