#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace holecraft::testing {

/// The button of that object name inside a window; the test stops at once without it.
QPushButton* Button(const QWidget& window, const QString& name);

/// The widget with the keyboard focus, or nullptr.
QWidget* Focused();

} // namespace holecraft::testing
