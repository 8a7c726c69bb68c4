/*
 * Points descriptor 2 at an in-memory file and keeps a duplicate of the real one, so that Release
 * can swap it back and read what was caught. A saved_ of 0 or more means that holding is in force.
 */
#include "files/HeldStandardError.h"

#include "files/WriteAll.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace holecraft {

HeldStandardError::HeldStandardError() {
    held_ = ::memfd_create("holecraft-held-errors", MFD_CLOEXEC);
    if (held_ < 0) {
        return;
    }
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ < 0 || ::dup2(held_, STDERR_FILENO) < 0) {
        if (saved_ >= 0) {
            ::close(saved_);
        }
        ::close(held_);
        saved_ = held_ = -1;
    }
}

HeldStandardError::~HeldStandardError() {
    if (saved_ >= 0) {
        const std::string held = Release();
        [[maybe_unused]] const int passed = WriteAll(STDERR_FILENO, held);
    }
}

std::string HeldStandardError::Release() {
    if (saved_ < 0) {
        return {};
    }
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
    std::string held;
    char buffer[4096];
    ssize_t got = 0;
    // Reads by offset, because writes through descriptor 2 have moved the file position that held_
    // shares with it.
    while ((got = ::pread(held_, buffer, sizeof buffer, static_cast<off_t>(held.size()))) > 0) {
        held.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(held_);
    held_ = -1;
    return held;
}

} // namespace holecraft
