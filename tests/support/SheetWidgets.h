#pragma once

#include <QString>
#include <QStringList>

class QPushButton;
class QWidget;

namespace holecraft::testing {

/// The button of that object name inside a window; the test stops at once without it.
QPushButton* Button(const QWidget& window, const QString& name);

/// The widget with the keyboard focus, or nullptr.
QWidget* Focused();

/// The Alt keys of a window's buttons, tick boxes and labels with a buddy that more than one
/// of them takes, each with the texts that take it ("c: &Cards of:, Save as &CSV..."); empty
/// where each key leads to one control.
QStringList SharedMnemonics(const QWidget& window);

} // namespace holecraft::testing
