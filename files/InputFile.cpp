/*
 * Opens a file, checks what it is through the open descriptor, and reads it in sequence or at
 * offsets. KindsFor picks the kinds that Open accepts for a name; Open records size, identity and
 * change time from one fstat, and Changed compares a fresh fstat with that record. Since the
 * checks use the descriptor, replacing the file under its name afterwards does not alter which one
 * is read.
 */
#include "files/InputFile.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace holecraft {

std::string SystemReason(int error) {
    return std::generic_category().message(error);
}

FileKinds KindsFor(const std::string& name) {
    // Goes by the spelling alone: /dev/fd/63 may be a pipe, while a named pipe given as /tmp/p is
    // refused by Open.
    const bool handedOver =
        name.starts_with("/dev/fd/") || name == "/dev/stdin" || name.starts_with("/proc/self/fd/");
    return handedOver ? FileKinds::OrdinaryOrPipe : FileKinds::Ordinary;
}

namespace {

// The last change of a file's content or of its status, whichever is later: both a write and
// a truncation move it.
std::int64_t ChangeTime(const struct stat& status) {
    const auto nanoseconds = [](const timespec& time) {
        return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
    };
    // A change of permissions alone moves the status time too, so Changed reports that as well.
    return std::max(nanoseconds(status.st_mtim), nanoseconds(status.st_ctim));
}

} // namespace

std::optional<FileIdentity> OrdinaryFileOn(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                        static_cast<std::uint64_t>(status.st_ino)};
}

Result<InputFile, std::string> InputFile::Open(const std::string& path, FileKinds kinds) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return SystemReason(errno);
    }
    // Owns the descriptor from here on, so each early return below closes it.
    InputFile file(fd, 0);
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        return SystemReason(errno);
    }
    const bool pipe = S_ISFIFO(status.st_mode) && kinds == FileKinds::OrdinaryOrPipe;
    if (S_ISDIR(status.st_mode)) {
        return std::string("that is a folder");
    }
    if (!S_ISREG(status.st_mode) && !pipe) {
        return std::string("that is not an ordinary file");
    }
    // A pipe is read as standard input is, waiting for its writer.
    const int flags = ::fcntl(fd, F_GETFL);
    // With O_NONBLOCK left on, reading a pipe whose writer has nothing ready would fail with
    // EAGAIN, which ReadSome hands back as -1.
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return SystemReason(errno);
    }
    file.size_ = pipe ? 0 : static_cast<std::uint64_t>(status.st_size);
    file.changedAt_ = ChangeTime(status);
    file.ordinary_ = S_ISREG(status.st_mode);
    file.identity_ = {static_cast<std::uint64_t>(status.st_dev),
                      static_cast<std::uint64_t>(status.st_ino)};
    return file;
}

InputFile::InputFile(InputFile&& other) noexcept
    : fd_(other.fd_), size_(other.size_), identity_(other.identity_), ordinary_(other.ordinary_),
      changedAt_(other.changedAt_) {
    // Keeps the destructor of the moved-from object from closing the descriptor, which now belongs
    // to this one.
    other.fd_ = -1;
}

bool InputFile::Changed() const {
    struct stat status {};
    if (!ordinary_ || ::fstat(fd_, &status) != 0) {
        return false;
    }
    return static_cast<std::uint64_t>(status.st_size) != size_ || ChangeTime(status) != changedAt_;
}

InputFile::~InputFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

long InputFile::ReadSome(char* buffer, std::size_t size) {
    while (true) {
        const ssize_t got = ::read(fd_, buffer, size);
        if (got >= 0 || errno != EINTR) {
            return static_cast<long>(got);
        }
    }
}

long InputFile::ReadAt(char* buffer, std::size_t size, std::uint64_t offset) const {
    std::size_t done = 0;
    while (done < size) {
        // One call may give less than asked: for 100 bytes from offset 40, a first read of 60 is
        // followed by one of 40 at offset 100.
        const ssize_t got =
            ::pread(fd_, buffer + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return -1;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return static_cast<long>(done);
}

} // namespace holecraft
