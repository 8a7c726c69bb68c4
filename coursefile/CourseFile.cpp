#include "coursefile/CourseFile.h"

#include "files/ReplaceFile.h"
#include "text/Windows1252.h"

#include <cerrno>
#include <istream>
#include <vector>

namespace holecraft {

namespace {

// The lines of a text however they end (CR LF, LF or CR), a last one without an end
// included.
int LinesIn(std::string_view bytes) {
    int lines = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) {
            ++lines;
        }
    }
    return lines + (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r' ? 1 : 0);
}

// Up to one byte past the limit, so that a larger file is seen to be larger.
std::optional<int> ReadUpToLimit(InputFile& file, std::string& bytes) {
    bytes.clear();
    char buffer[64 * 1024];
    while (bytes.size() <= CourseFileLimit) {
        const long got = file.ReadSome(buffer, sizeof buffer);
        if (got < 0) {
            return errno;
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return std::nullopt;
}

} // namespace

std::optional<CourseError> ReadCourseFile(const std::string& path, FileKinds kinds,
                                          std::string& bytes) {
    const auto failed = [&path](CourseError::Kind kind, std::string reason = {}) {
        return CourseError{.kind = kind, .path = path, .reason = std::move(reason)};
    };
    auto opened = InputFile::Open(path, kinds);
    if (auto* reason = std::get_if<std::string>(&opened)) {
        return failed(CourseError::Kind::ReadFailed, std::move(*reason));
    }
    InputFile& file = std::get<InputFile>(opened);
    if (file.Size() > CourseFileLimit) {
        return failed(CourseError::Kind::TooLarge);
    }
    if (const auto failure = ReadUpToLimit(file, bytes)) {
        return failed(CourseError::Kind::ReadFailed, SystemReason(*failure));
    }
    if (bytes.size() > CourseFileLimit) {
        return failed(CourseError::Kind::TooLarge);
    }
    return std::nullopt;
}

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
    case ReplaceFailure::Kind::FolderMissing:
        return CourseError{
            .kind = CourseError::Kind::FolderMissing, .path = path, .folder = failure->folder};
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
    if (const auto fault = CourseShape(read)) {
        return fault->kind == CourseShapeFault::Kind::Separator
                   ? CourseError{.kind = CourseError::Kind::Separated,
                                 .path = name,
                                 .line = fault->line,
                                 .separator = fault->separator}
                   : CourseError{.kind = CourseError::Kind::TooManyEntries,
                                 .path = name,
                                 .fieldsRead = fault->entries};
    }
    if (static_cast<int>(read.fields.size()) < CourseFieldCount) {
        if (read.unclosedQuoteLine > 0) {
            return CourseError{.kind = CourseError::Kind::UnclosedQuote,
                               .path = name,
                               .line = read.unclosedQuoteLine};
        }
        return CourseError{.kind = CourseError::Kind::Short,
                           .path = name,
                           .fieldsRead = static_cast<int>(read.fields.size()),
                           .linesRead = LinesIn(bytes)};
    }
    for (int field = 0; field < CourseFieldCount; ++field) {
        sheet.Set(CourseCell(field), read.fields[static_cast<std::size_t>(field)]);
    }
    return std::nullopt;
}

std::optional<CourseError> LoadCourseFile(ScoreSheet& sheet, const std::string& path,
                                          FileKinds kinds) {
    std::string bytes;
    if (auto error = ReadCourseFile(path, kinds, bytes)) {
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
