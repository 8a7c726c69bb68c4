/*
 * Runs a command and turns a std::bad_alloc from it into a message and a false result.
 */
#include "ui/MemoryGuard.h"

#include "ui/WindowWords.h"
#include <new>

namespace holecraft {

bool RunGuarded(const QString& command, const std::function<void()>& run,
                const std::function<void(const QString&)>& tell) {
    // Any other exception passes through to the caller, and then tell is not called.
    try {
        run();
        return true;
    } catch (const std::bad_alloc&) {
        tell(Tr("Holecraft ran out of memory, and %1 was not done. The sheet keeps its entries: "
                "close other programs, or save the course, and try again.")
                 .arg(command));
        return false;
    }
}

} // namespace holecraft
