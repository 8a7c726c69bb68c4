#pragma once

#include "parallel/BackgroundWork.h"

namespace holecraft {

/// Loads the system's font configuration on a second core while the program connects to
/// the display and builds its windows; the first text box would otherwise wait for it.
/// Keep the returned work until the program ends.
BackgroundWork WarmUpFonts();

} // namespace holecraft
