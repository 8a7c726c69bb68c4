/*
 * Fills a context menu with the editing actions of one line edit. The box's selection, its
 * read-only state and the clipboard are read once, during the call, and decide which actions are
 * enabled. Later changes do not reach the actions, so the menu has to be filled anew for each
 * opening.
 */
#include "ui/EntryEditActions.h"

#include "ui/WindowWords.h"
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

namespace holecraft {

namespace {

// The key is only shown: text after a tab stands in a menu's shortcut column, while the action
// itself gets no shortcut. UnknownKey yields an empty text, so Delete appears without a tab or
// key.
QAction* AddEdit(QMenu& menu, const QString& text, QKeySequence::StandardKey key, const char* name,
                 bool enabled) {
    const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
    QAction* action =
        menu.addAction(shortcut.isEmpty() ? text : text + QLatin1Char('\t') + shortcut);
    action->setObjectName(QString::fromLatin1(name));
    action->setEnabled(enabled);
    return action;
}

} // namespace

void AddEntryEditActions(QMenu& menu, QLineEdit& box) {
    const bool selected = box.hasSelectedText();
    const bool writable = !box.isReadOnly();
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    // The clipboard may hold no data at all, or a text that is empty; Paste is off in both cases.
    const bool canPaste =
        writable && clipboard != nullptr && clipboard->hasText() && !clipboard->text().isEmpty();
    QObject::connect(AddEdit(menu, Tr("Cu&t"), QKeySequence::Cut, "boxCut", selected && writable),
                     &QAction::triggered, &box, &QLineEdit::cut);
    QObject::connect(AddEdit(menu, Tr("&Copy"), QKeySequence::Copy, "boxCopy", selected),
                     &QAction::triggered, &box, &QLineEdit::copy);
    QObject::connect(AddEdit(menu, Tr("&Paste"), QKeySequence::Paste, "boxPaste", canPaste),
                     &QAction::triggered, &box, &QLineEdit::paste);
    // Deleting the selection as a key would, so that the sheet sees it as typing.
    QObject::connect(
        AddEdit(menu, Tr("Delete"), QKeySequence::UnknownKey, "boxDelete", selected && writable),
        &QAction::triggered, &box, [&box] { box.insert(QString()); });
    menu.addSeparator();
    // With "12" in the box and only "1" selected, Select All stays enabled; with both selected it
    // has nothing to add.
    const bool all = box.selectedText() == box.text();
    QObject::connect(AddEdit(menu, Tr("Select All"), QKeySequence::SelectAll, "boxSelectAll",
                             !box.text().isEmpty() && !all),
                     &QAction::triggered, &box, &QLineEdit::selectAll);
}

} // namespace holecraft
