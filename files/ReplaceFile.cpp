#include "files/ReplaceFile.h"

#include "files/FollowLinks.h"
#include "files/InterruptCleanup.h"
#include "files/WriteAll.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace holecraft {

namespace fs = std::filesystem;

namespace {

std::string SystemReason(int error) {
    return std::generic_category().message(error);
}

ReplaceFailure Refused(int error) {
    return {.kind = ReplaceFailure::Kind::System, .reason = SystemReason(error)};
}

// Closes a descriptor and removes the temporary file unless the write got through.
class TemporaryFile {
public:
    // Noted for removal should the program be interrupted while it is written.
    explicit TemporaryFile(std::string pathTemplate) : path_(std::move(pathTemplate)) {
        InterruptCleanup::Make([this] {
            fd_ = ::mkstemp(path_.data());
            created_ = fd_ >= 0;
            return created_ ? path_ : std::string();
        });
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (created_ && !kept_) {
            ::unlink(path_.c_str());
        }
        if (created_) {
            InterruptCleanup::Forget(path_);
        }
    }

    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }
    int Descriptor() const { return fd_; }

    // Returns 0 or the errno of the failed close.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }
    void Keep() { kept_ = true; }

private:
    std::string path_;
    int fd_ = -1;
    bool created_ = false;
    bool kept_ = false;
};

// Temporary files are named ".NAME.holecraft-PID-XXXXXX" beside the course, NAME cut short
// where the whole would exceed the folder's limit on a name (room is kept for the longest
// process id, so that every writer of a file cuts it alike).
constexpr std::string_view TemporaryMark = ".holecraft-";
constexpr std::size_t LongestPid = 10;
constexpr std::string_view Unique = "-XXXXXX";

std::string TemporaryPrefix(const fs::path& folder, const std::string& name) {
    long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (nameMax <= 0) {
        nameMax = 255;
    }
    const std::size_t fixed = 1 + TemporaryMark.size() + LongestPid + Unique.size();
    const std::size_t room =
        static_cast<std::size_t>(nameMax) > fixed ? static_cast<std::size_t>(nameMax) - fixed : 0;
    return "." + name.substr(0, room) + std::string(TemporaryMark);
}

// Removes the temporary files that writers of the same file left when they were killed: those
// whose process no longer runs.
void SweepLeftovers(const fs::path& folder, const std::string& prefix) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) {
            continue;
        }
        const char* digits = name.data() + prefix.size();
        pid_t pid = 0;
        const auto [end, failed] = std::from_chars(digits, name.data() + name.size(), pid);
        const bool shaped =
            failed == std::errc() && pid > 0 &&
            std::string_view(end, name.data() + name.size()).size() == Unique.size() && *end == '-';
        if (shaped && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH) {
            fs::remove(entry.path(), error);
        }
    }
}

// A file that exists and may not be written, by its mode or for this user, is not replaced,
// as an editor will not overwrite it.
bool IsReadOnly(const fs::path& target, const struct stat& existing) {
    return (existing.st_mode & 0222) == 0 ||
           (::access(target.c_str(), W_OK) != 0 && errno == EACCES);
}

void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::string FolderName(const fs::path& target) {
    if (target.has_parent_path()) {
        return target.parent_path().string();
    }
    std::error_code error;
    return fs::current_path(error).string();
}

// The words for a path whose links are not followed.
std::string RefusalReason(const LinkRefusal& refusal) {
    switch (refusal.kind) {
    case LinkRefusal::Kind::Loop:
        break;
    case LinkRefusal::Kind::ForeignLink:
        return "it leads through " + refusal.link +
               ", a link that another user made in a folder that everyone may write to, which "
               "is not followed";
    case LinkRefusal::Kind::OthersDescriptor:
        return "that is an open file of another program";
    }
    return SystemReason(ELOOP);
}

// The file that replacing the path would replace, once its links are followed, or why it
// cannot be replaced: what is no ordinary file, a read-only file, or a folder that is
// missing or closed to new files.
Result<fs::path, ReplaceFailure> Destination(const std::string& path) {
    if (path.empty()) {
        return ReplaceFailure{.kind = ReplaceFailure::Kind::System,
                              .reason = "no file name was given"};
    }
    auto followed = FollowLinks(path);
    if (!followed) {
        return ReplaceFailure{.kind = ReplaceFailure::Kind::System,
                              .reason = RefusalReason(followed.Error())};
    }
    if (followed.Value().descriptor) {
        return ReplaceFailure{.kind = ReplaceFailure::Kind::System,
                              .reason = "that is an open descriptor, not a file"};
    }
    fs::path target = std::move(followed).Value().file;
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        return ReplaceFailure{.kind = ReplaceFailure::Kind::System, .reason = "that is a folder"};
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        return ReplaceFailure{.kind = ReplaceFailure::Kind::System,
                              .reason = "that is not an ordinary file"};
    }
    if (exists && IsReadOnly(target, existing)) {
        return ReplaceFailure{.kind = ReplaceFailure::Kind::ReadOnly};
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    struct stat place {};
    const bool placed = ::stat(folder.c_str(), &place) == 0;
    if (!placed && errno != ENOENT && errno != ENOTDIR) {
        return Refused(errno);
    }
    if (!placed || !S_ISDIR(place.st_mode)) {
        return ReplaceFailure{.kind = ReplaceFailure::Kind::FolderMissing,
                              .folder = FolderName(target)};
    }
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0 &&
        (errno == EACCES || errno == EPERM)) {
        return ReplaceFailure{.kind = ReplaceFailure::Kind::FolderNotWritable,
                              .folder = FolderName(target)};
    }
    return target;
}

} // namespace

Result<void, ReplaceFailure> CheckReplaceable(const std::string& path) {
    if (auto target = Destination(path); !target) {
        return std::move(target).Error();
    }
    return {};
}

Result<void, ReplaceFailure> ReplaceFile(const std::string& path, std::string_view bytes) {
    auto destination = Destination(path);
    if (!destination) {
        return std::move(destination).Error();
    }
    const fs::path& target = destination.Value();
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string prefix = TemporaryPrefix(folder, target.filename().string());
    SweepLeftovers(folder, prefix);

    TemporaryFile temporary(
        (folder / (prefix + std::to_string(::getpid()) + std::string(Unique))).string());
    if (!temporary.IsOpen()) {
        if (errno == EACCES || errno == EPERM) {
            return ReplaceFailure{.kind = ReplaceFailure::Kind::FolderNotWritable,
                                  .folder = FolderName(target)};
        }
        if (errno == ENOENT) {
            return ReplaceFailure{.kind = ReplaceFailure::Kind::FolderMissing,
                                  .folder = FolderName(target)};
        }
        return Refused(errno);
    }
    if (exists) {
        // Only root, or an owner in the file's group, may; anyone else keeps their own. Before
        // the mode, which a change of owner would clear of its set-id bits.
        [[maybe_unused]] const int kept =
            ::fchown(temporary.Descriptor(), existing.st_uid, existing.st_gid);
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = exists ? existing.st_mode & 07777 : 0666 & ~mask;
    if (::fchmod(temporary.Descriptor(), mode) != 0) {
        return Refused(errno);
    }
    if (const int failure = WriteAll(temporary.Descriptor(), bytes)) {
        return Refused(failure);
    }
    if (::fsync(temporary.Descriptor()) != 0) {
        return Refused(errno);
    }
    if (const int failure = temporary.Close()) {
        return Refused(failure);
    }
    if (::rename(temporary.Path().c_str(), target.c_str()) != 0) {
        return Refused(errno);
    }
    temporary.Keep();
    SyncFolder(folder);
    return {};
}

} // namespace holecraft
