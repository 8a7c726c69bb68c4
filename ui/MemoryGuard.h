#pragma once

#include <QString>

#include <functional>

namespace holecraft {

/// Runs a command of a window. Memory that runs out in it would otherwise leave through Qt's
/// event loop and end the program; instead `tell` is given a message naming the command,
/// and the window goes on. Returns whether the command ran to its end.
bool RunGuarded(const QString& command, const std::function<void()>& run,
                const std::function<void(const QString&)>& tell);

} // namespace holecraft
