#include "files/FollowLinks.h"

#include <charconv>
#include <string_view>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace holecraft {

namespace fs = std::filesystem;

namespace {

// The value of a text of digits alone.
template <typename Whole> std::optional<Whole> Digits(std::string_view text) {
    Whole value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || text.front() < '0' || text.front() > '9' || error != std::errc() ||
        stop != end) {
        return std::nullopt;
    }
    return value;
}

// The process id of a folder of descriptors: /proc/PID/fd or /proc/PID/task/TID/fd.
std::optional<pid_t> DescriptorFolderOf(const std::string& folder) {
    std::string_view rest(folder);
    if (!rest.starts_with("/proc/") || !rest.ends_with("/fd")) {
        return std::nullopt;
    }
    rest.remove_prefix(6);
    rest.remove_suffix(3);
    const std::string_view pid = rest.substr(0, rest.find('/'));
    const std::string_view task = rest.substr(pid.size());
    if (!task.empty() &&
        !(task.starts_with("/task/") && Digits<pid_t>(task.substr(6)).has_value())) {
        return std::nullopt;
    }
    return Digits<pid_t>(pid);
}

// The descriptor a path names, with the program whose it is, when its folder is one of
// descriptors; the folder's own links (/dev/fd, /proc/self) are followed to tell.
std::optional<std::pair<pid_t, int>> NamedDescriptor(const fs::path& path) {
    if (!path.has_parent_path()) {
        return std::nullopt;
    }
    std::error_code error;
    const fs::path folder = fs::canonical(path.parent_path(), error);
    if (error) {
        return std::nullopt;
    }
    const auto pid = DescriptorFolderOf(folder.string());
    const auto number = Digits<int>(path.filename().string());
    if (!pid || !number) {
        return std::nullopt;
    }
    return std::pair{*pid, *number};
}

// Whether the kernel's rule for links in shared folders lets this user follow the link.
bool MayFollow(const fs::path& path, const struct stat& link) {
    struct stat folder {};
    const fs::path parent = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (::stat(parent.c_str(), &folder) != 0) {
        return true; // the link was just read there; the system has the last word
    }
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

} // namespace

Result<FollowedPath, LinkRefusal> FollowLinks(fs::path path) {
    for (int hop = 0; hop < 40; ++hop) {
        if (const auto descriptor = NamedDescriptor(path)) {
            if (descriptor->first != ::getpid()) {
                return LinkRefusal{.kind = LinkRefusal::Kind::OthersDescriptor,
                                   .link = path.string()};
            }
            return FollowedPath{.file = path, .descriptor = descriptor->second};
        }
        struct stat link {};
        if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
            return FollowedPath{.file = path};
        }
        if (!MayFollow(path, link)) {
            return LinkRefusal{.kind = LinkRefusal::Kind::ForeignLink, .link = path.string()};
        }
        std::error_code error;
        const fs::path target = fs::read_symlink(path, error);
        if (error) {
            return FollowedPath{.file = path};
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return LinkRefusal{.kind = LinkRefusal::Kind::Loop};
}

} // namespace holecraft
