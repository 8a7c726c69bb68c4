#include "CourseFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <istream>
#include <memory>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace holecraft {

namespace fs = std::filesystem;

namespace {

std::string SystemReason(int error) {
    return std::generic_category().message(error);
}

// Closes a descriptor and removes the temporary file unless the write got through.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string pathTemplate) : path_(std::move(pathTemplate)) {
        fd_ = ::mkstemp(path_.data());
        created_ = fd_ >= 0;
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

int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// The file a path names: a symbolic link is followed, so that saving through it replaces the
// file it points to rather than the link.
fs::path ResolvedTarget(const std::string& path) {
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(path, error))) {
        const fs::path resolved = fs::weakly_canonical(path, error);
        if (!error) {
            return resolved;
        }
    }
    return path;
}

mode_t NewFileMode(const fs::path& target) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) {
        return existing.st_mode & 07777;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes the bytes next to the target and renames them over it only when all went well.
std::optional<std::string> WriteAtomically(const std::string& path, std::string_view bytes) {
    if (path.empty()) {
        return "no file name was given";
    }
    const fs::path target = ResolvedTarget(path);
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    if (fs::is_directory(status)) {
        return "that is a folder";
    }
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        return "that is not an ordinary file";
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    TemporaryFile temporary(
        (folder / ("." + target.filename().string() + ".holecraft-XXXXXX")).string());
    if (!temporary.IsOpen()) {
        return SystemReason(errno);
    }
    if (::fchmod(temporary.Descriptor(), NewFileMode(target)) != 0) {
        return SystemReason(errno);
    }
    if (const int failure = WriteAll(temporary.Descriptor(), bytes)) {
        return SystemReason(failure);
    }
    if (::fsync(temporary.Descriptor()) != 0) {
        return SystemReason(errno);
    }
    if (const int failure = temporary.Close()) {
        return SystemReason(failure);
    }
    if (::rename(temporary.Path().c_str(), target.c_str()) != 0) {
        return SystemReason(errno);
    }
    temporary.Keep();
    return std::nullopt;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The whole file, as long as it is no larger than the limit.
std::optional<CourseError> ReadLimited(const std::string& path, std::string& bytes) {
    const auto failed = [&path](CourseError::Kind kind, std::string reason = {}) {
        return CourseError{.kind = kind, .path = path, .reason = std::move(reason)};
    };
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status)) {
        return failed(CourseError::Kind::ReadFailed, "that is a folder");
    }
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return failed(CourseError::Kind::ReadFailed, SystemReason(errno));
    }
    bytes.clear();
    char buffer[64 * 1024];
    while (true) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        bytes.append(buffer, got);
        if (bytes.size() > CourseFileLimit) {
            return failed(CourseError::Kind::TooLarge);
        }
        if (got < sizeof buffer) {
            if (std::ferror(file.get())) {
                return failed(CourseError::Kind::ReadFailed, SystemReason(errno ? errno : EIO));
            }
            return std::nullopt;
        }
    }
}

} // namespace

std::optional<CourseError> SaveCourseFile(const ScoreSheet& sheet, const std::string& path) {
    auto written = WriteCourse(sheet);
    if (const auto* unstorable = std::get_if<UnstorableCell>(&written)) {
        return CourseError{
            .kind = CourseError::Kind::Unstorable, .path = path, .cell = unstorable->cell};
    }
    if (auto reason = WriteAtomically(path, std::get<std::string>(written))) {
        return CourseError{
            .kind = CourseError::Kind::WriteFailed, .path = path, .reason = std::move(*reason)};
    }
    return std::nullopt;
}

std::optional<CourseError> LoadCourseBytes(ScoreSheet& sheet, std::string_view bytes,
                                           const std::string& name) {
    if (bytes.size() > CourseFileLimit) {
        return CourseError{.kind = CourseError::Kind::TooLarge, .path = name};
    }
    if (bytes.find('\0') != std::string_view::npos) {
        return CourseError{.kind = CourseError::Kind::NotText, .path = name};
    }
    const std::vector<std::string> fields = ReadCourseFields(bytes);
    if (static_cast<int>(fields.size()) < CourseFieldCount) {
        return CourseError{.kind = CourseError::Kind::Short,
                           .path = name,
                           .fieldsRead = static_cast<int>(fields.size())};
    }
    for (int field = 0; field < CourseFieldCount; ++field) {
        sheet.Set(CourseCell(field), fields[field]);
    }
    return std::nullopt;
}

std::optional<CourseError> LoadCourseFile(ScoreSheet& sheet, const std::string& path) {
    std::string bytes;
    if (auto error = ReadLimited(path, bytes)) {
        return error;
    }
    return LoadCourseBytes(sheet, bytes, path);
}

std::optional<CourseError> ReadCourseStream(std::istream& in, const std::string& name,
                                            std::string& bytes) {
    bytes.clear();
    char buffer[64 * 1024];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > CourseFileLimit) {
            return CourseError{.kind = CourseError::Kind::TooLarge, .path = name};
        }
    }
    if (in.bad()) {
        return CourseError{
            .kind = CourseError::Kind::ReadFailed, .path = name, .reason = "it could not be read"};
    }
    return std::nullopt;
}

} // namespace holecraft
