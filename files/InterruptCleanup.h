#pragma once

#include <functional>
#include <string>

namespace holecraft {

/// What a program is writing when SIGINT, SIGTERM or SIGHUP ends it: temporary files and
/// scratch folders, which are removed, with all in them, before it ends by that signal, so
/// that an interrupted write leaves nothing behind. (SIGKILL cannot be caught; the next
/// writer sweeps what a killed one left.) Signals are process-wide, so this is too.
class InterruptCleanup {
public:
    /// Run at the very start of the program, before any other thread: the three signals are
    /// then taken by a thread of their own, which removes what is noted and ends the program
    /// by the signal as its default would. A signal the program was started to ignore (as a
    /// shell leaves SIGINT of a job in the background) stays ignored.
    static void Watch();

    /// Makes a file or folder by `make`, which gives its path, or an empty one when it made
    /// none, and notes it for removal: under the same lock that an interruption takes, so
    /// that nothing made slips between being made and being noted.
    static std::string Make(const std::function<std::string()>& make);

    /// Forgets a path noted: it was renamed into place, or removed.
    static void Forget(const std::string& path);
};

} // namespace holecraft
