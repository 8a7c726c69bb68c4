#include "ui/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace holecraft {

// FcInit sets up the one process-wide configuration atomically, so Qt's own call later
// finds it ready (or, at worst, builds its own and drops one of the two).
BackgroundWork WarmUpFonts() {
    return BackgroundWork([] { FcInit(); });
}

} // namespace holecraft
