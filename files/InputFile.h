#pragma once

#include "result/Result.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace holecraft {

/// What may be read: ordinary files only, so that reading never waits on a named pipe; or,
/// for a pipe handed over by name (the command line's /dev/fd/N), pipes too.
enum class FileKinds { Ordinary, OrdinaryOrPipe };

/// What tells two names of one file apart from two files: the device and the inode.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

/// A file open for reading. It is opened without waiting, so that a named pipe nobody writes
/// to cannot hold the program up, and taken only when it is of the kinds allowed.
class InputFile {
public:
    /// The file, or why it cannot be read: the system's words ("No such file or directory")
    /// or ours ("that is a folder").
    static Result<InputFile, std::string> Open(const std::string& path, FileKinds kinds);

    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&&) = delete;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    /// The size on disk; 0 for a pipe.
    std::uint64_t Size() const { return size_; }

    /// Which file it is, however it was named.
    FileIdentity Identity() const { return identity_; }

    /// Reads the next bytes into the buffer: how many, 0 at the end, or -1 with errno set.
    long ReadSome(char* buffer, std::size_t size);

    /// Reads up to `size` bytes from `offset` on, wherever the next read would begin, and
    /// leaves that as it was: how many (fewer only at the end), or -1 with errno set. Several
    /// threads may read so at once.
    long ReadAt(char* buffer, std::size_t size, std::uint64_t offset) const;

    /// Whether it is an ordinary file, which can be read at any offset.
    bool Ordinary() const { return ordinary_; }

    /// Whether an ordinary file was written to since it was opened: its size or the time of
    /// its last change differ. What was read of a file rewritten meanwhile may be part old
    /// and part new, or short of rows. A pipe never counts as changed.
    bool Changed() const;

private:
    InputFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    int fd_;
    std::uint64_t size_;
    FileIdentity identity_{};
    bool ordinary_ = false;
    std::int64_t changedAt_ = 0; // the time of the last change, in nanoseconds
};

/// Which ordinary file an open descriptor is, such as standard input redirected from a
/// file; nothing for a pipe, a terminal or a descriptor that is not open.
std::optional<FileIdentity> OrdinaryFileOn(int descriptor);

/// What a file named on the command line may be: an ordinary file, or a pipe handed over by
/// name (bash's <(...) gives /dev/fd/63), which is read as standard input is.
FileKinds KindsFor(const std::string& name);

/// The system's words for an errno value.
std::string SystemReason(int error);

} // namespace holecraft
