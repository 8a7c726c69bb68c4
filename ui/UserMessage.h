#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace holecraft {

/// Tells the user something in plain words.
using MessageHandler = std::function<void(const QString&)>;

/// Tells the user through the handler where one is set (tests capture the words), else in
/// a warning box over the parent, named "message".
void TellUser(const MessageHandler& handler, QWidget* parent, const QString& text);

} // namespace holecraft
