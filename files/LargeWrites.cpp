/*
 * Ignores SIGXFSZ for the whole process, so write reports EFBIG.
 */
#include "files/LargeWrites.h"

#include <csignal>

namespace holecraft {

void LetLargeWritesFail() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace holecraft
