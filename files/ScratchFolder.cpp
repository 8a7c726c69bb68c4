/*
 * Makes a folder under Parent() and holds its path until the object goes. Make first sweeps what
 * dead processes left, then creates the folder inside InterruptCleanup::Make, whose callback
 * returns the path, or an empty string on failure. The destructor removes the tree and then calls
 * Forget. An empty path_ means the object owns nothing, which is how a move hands the folder on.
 */
#include "files/ScratchFolder.h"

#include "files/InputFile.h"
#include "files/InterruptCleanup.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace holecraft {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view Mark = "holecraft-";

// Removes the scratch folders of this user's earlier runs that were killed: those whose
// process no longer runs. A folder is named holecraft-PID-XXXXXX.
void SweepLeftovers(const std::string& parent) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(parent, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(Mark)) {
            continue;
        }
        const char* digits = name.data() + Mark.size();
        const char* end = name.data() + name.size();
        pid_t pid = 0;
        const auto [stop, failed] = std::from_chars(digits, end, pid);
        struct stat folder {};
        // In holecraft-123-abcdef the number stops at the second dash, leaving 7 characters: that
        // dash and mkdtemp's six.
        const bool shaped = failed == std::errc() && pid > 0 && end - stop == 7 && *stop == '-';
        // lstat does not follow a symbolic link, so a link of such a name is left alone. Only
        // ESRCH shows that the process is gone; EPERM would mean it runs as another user.
        if (shaped && ::lstat(entry.path().c_str(), &folder) == 0 && S_ISDIR(folder.st_mode) &&
            folder.st_uid == ::geteuid() && pid != ::getpid() && ::kill(pid, 0) != 0 &&
            errno == ESRCH) {
            fs::remove_all(entry.path(), error);
        }
    }
}

} // namespace

std::string ScratchFolder::Parent() {
    // No thread of the program changes the environment, so any thread may read it.
    const char* folder = std::getenv("TMPDIR"); // NOLINT(concurrency-mt-unsafe)
    return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

Result<ScratchFolder, ScratchProblem> ScratchFolder::Make() {
    const std::string parent = Parent();
    SweepLeftovers(parent);
    const std::string pattern =
        parent + "/" + std::string(Mark) + std::to_string(::getpid()) + "-XXXXXX";
    int error = 0;
    // mkdtemp makes the folder for its owner alone, under a name no one else has taken.
    std::string made = InterruptCleanup::Make([&] {
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (::mkdtemp(name.data()) == nullptr) {
            // Kept at once, since later calls may change errno.
            error = errno;
            return std::string();
        }
        return std::string(name.data());
    });
    if (made.empty()) {
        return ScratchProblem{.reason = SystemReason(error),
                              .folder = parent,
                              .missing = error == ENOENT || error == ENOTDIR};
    }
    return ScratchFolder(std::move(made));
}

ScratchFolder::ScratchFolder(ScratchFolder&& other) noexcept : path_(std::move(other.path_)) {
    // A moved-from string need not be empty, and a path left in it would make the old object's
    // destructor remove the new one's folder.
    other.path_.clear();
}

ScratchFolder::~ScratchFolder() {
    if (!path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
        InterruptCleanup::Forget(path_);
    }
}

Result<std::string, ScratchProblem> ScratchFolder::Read(const std::string& name) const {
    auto file = InputFile::Open(PathOf(name), FileKinds::Ordinary);
    if (!file) {
        return ScratchProblem{file.Error()};
    }
    std::string bytes(file.Value().Size(), '\0');
    std::size_t read = 0;
    while (true) {
        // Room is needed even at the expected end, as a read of 0 bytes could not tell it. A
        // 10-byte file fills the buffer, which grows to 65546; the next read gives 0, and the text
        // is cut back to 10.
        if (read == bytes.size()) {
            bytes.resize(bytes.size() + 65536);
        }
        const long got = file.Value().ReadSome(bytes.data() + read, bytes.size() - read);
        if (got < 0) {
            return ScratchProblem{SystemReason(errno)};
        }
        if (got == 0) {
            break;
        }
        read += static_cast<std::size_t>(got);
    }
    bytes.resize(read);
    return bytes;
}

} // namespace holecraft
