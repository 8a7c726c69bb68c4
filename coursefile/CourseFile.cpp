#include "CourseFile.h"

#include "ReplaceFile.h"
#include "Windows1252.h"

#include <cerrno>
#include <istream>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace holecraft {

namespace {

std::string SystemReason(int error) {
    return std::generic_category().message(error);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int Get() const { return fd_; }

private:
    int fd_;
};

// Up to one byte past the limit, so that a larger file is seen to be larger.
std::optional<int> ReadUpToLimit(int fd, std::string& bytes) {
    bytes.clear();
    char buffer[64 * 1024];
    while (bytes.size() <= CourseFileLimit) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return std::nullopt;
}

// The whole file, as long as it is an ordinary file (or, where allowed, a pipe) no larger
// than the limit. It is opened without waiting, so that a named pipe nobody writes to cannot
// hold the program up.
std::optional<CourseError> ReadLimited(const std::string& path, FileKinds kinds,
                                       std::string& bytes) {
    const auto failed = [&path](CourseError::Kind kind, std::string reason = {}) {
        return CourseError{.kind = kind, .path = path, .reason = std::move(reason)};
    };
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0) {
        return failed(CourseError::Kind::ReadFailed, SystemReason(errno));
    }
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) {
        return failed(CourseError::Kind::ReadFailed, SystemReason(errno));
    }
    const bool pipe = S_ISFIFO(status.st_mode) && kinds == FileKinds::OrdinaryOrPipe;
    if (S_ISDIR(status.st_mode)) {
        return failed(CourseError::Kind::ReadFailed, "that is a folder");
    }
    if (!S_ISREG(status.st_mode) && !pipe) {
        return failed(CourseError::Kind::ReadFailed, "that is not an ordinary file");
    }
    if (static_cast<std::size_t>(status.st_size) > CourseFileLimit) {
        return failed(CourseError::Kind::TooLarge);
    }
    // A pipe is read as standard input is, waiting for its writer.
    const int flags = ::fcntl(file.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return failed(CourseError::Kind::ReadFailed, SystemReason(errno));
    }
    if (const auto failure = ReadUpToLimit(file.Get(), bytes)) {
        return failed(CourseError::Kind::ReadFailed, SystemReason(*failure));
    }
    if (bytes.size() > CourseFileLimit) {
        return failed(CourseError::Kind::TooLarge);
    }
    return std::nullopt;
}

} // namespace

std::optional<CourseError> SaveCourseFile(const ScoreSheet& sheet, const std::string& path) {
    auto written = WriteCourse(sheet);
    if (const auto* unstorable = std::get_if<UnstorableCell>(&written)) {
        return CourseError{
            .kind = CourseError::Kind::Unstorable, .path = path, .cell = unstorable->cell};
    }
    if (std::holds_alternative<OversizedCourse>(written)) {
        return CourseError{.kind = CourseError::Kind::Oversized, .path = path};
    }
    const auto failure = ReplaceFile(path, std::get<std::string>(written));
    if (!failure) {
        return std::nullopt;
    }
    switch (failure->kind) {
    case ReplaceFailure::Kind::ReadOnly:
        return CourseError{.kind = CourseError::Kind::ReadOnly, .path = path};
    case ReplaceFailure::Kind::FolderNotWritable:
        return CourseError{
            .kind = CourseError::Kind::FolderNotWritable, .path = path, .folder = failure->folder};
    case ReplaceFailure::Kind::System:
        break;
    }
    return CourseError{
        .kind = CourseError::Kind::WriteFailed, .path = path, .reason = failure->reason};
}

std::optional<CourseError> LoadCourseBytes(ScoreSheet& sheet, std::string_view bytes,
                                           const std::string& name) {
    if (bytes.size() > CourseFileLimit) {
        return CourseError{.kind = CourseError::Kind::TooLarge, .path = name};
    }
    if (bytes.find('\0') != std::string_view::npos) {
        return CourseError{.kind = CourseError::Kind::NotText, .path = name};
    }
    // A file that begins with a byte order mark was saved as UTF-8 by a modern editor.
    CourseEncoding encoding = CourseEncoding::Windows1252;
    if (bytes.starts_with(Utf8ByteOrderMark)) {
        bytes.remove_prefix(Utf8ByteOrderMark.size());
        encoding = CourseEncoding::Utf8;
        if (const auto invalid = FirstInvalidUtf8(bytes)) {
            return CourseError{
                .kind = CourseError::Kind::NotUtf8, .path = name, .line = LineAt(bytes, *invalid)};
        }
    }
    const CourseFields read = ReadCourse(bytes, encoding);
    if (static_cast<int>(read.fields.size()) < CourseFieldCount) {
        if (read.unclosedQuoteLine > 0) {
            return CourseError{.kind = CourseError::Kind::UnclosedQuote,
                               .path = name,
                               .line = read.unclosedQuoteLine};
        }
        return CourseError{.kind = CourseError::Kind::Short,
                           .path = name,
                           .fieldsRead = static_cast<int>(read.fields.size())};
    }
    for (int field = 0; field < CourseFieldCount; ++field) {
        sheet.Set(CourseCell(field), read.fields[static_cast<std::size_t>(field)]);
    }
    return std::nullopt;
}

std::optional<CourseError> LoadCourseFile(ScoreSheet& sheet, const std::string& path,
                                          FileKinds kinds) {
    std::string bytes;
    if (auto error = ReadLimited(path, kinds, bytes)) {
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
