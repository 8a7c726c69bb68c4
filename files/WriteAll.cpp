/*
 * Drops from the view what each write took, so a short write continues where it stopped.
 */
#include "files/WriteAll.h"

#include <cerrno>

#include <unistd.h>

namespace holecraft {

int WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            // Interrupted before a byte was written, so the same bytes are tried again.
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

} // namespace holecraft
