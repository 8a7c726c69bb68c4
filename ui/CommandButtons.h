#pragma once

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QPushButton;
class QWidget;

namespace holecraft {

/// A push button of a window, with the object name the tests find it by.
QPushButton* CommandButton(const QString& caption, const QString& name, QWidget* parent);

/// Clicking the button runs the command guarded, named by the button's caption, so that memory
/// running out in it is told through `tell` instead of ending the program.
void RunOnClick(QPushButton* button, std::function<void()> command,
                std::function<void(const QString&)> tell);

/// A window's commands wired at once: each button runs its command as RunOnClick does, Close
/// closes the window, and the print key clicks Print.
void WireCommands(QWidget* window,
                  const std::vector<std::pair<QPushButton*, std::function<void()>>>& commands,
                  QPushButton* print, QPushButton* close,
                  const std::function<void(const QString&)>& tell);

} // namespace holecraft
