/*
 * Moves a course between a sheet and its file, turning every failure into a CourseError that names
 * the path or source. Loading runs in two stages: ReadCourseFile or ReadCourseStream gathers the
 * raw bytes within CourseFileLimit, then LoadCourseBytes decodes and checks them and fills the
 * cells. Saving goes the other way, building the whole text in memory before ReplaceFile touches
 * the disk. In both directions nothing is changed until the data has passed its checks.
 */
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
        // A CR directly before an LF is skipped so that the pair counts once, at its LF. For "a",
        // CR, LF, "b" the loop counts 1 and the unended "b" adds 1, giving 2.
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) {
            ++lines;
        }
    }
    return lines + (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r' ? 1 : 0);
}

// Up to one byte past the limit, so that a larger file is seen to be larger; where it
// cannot be read, the system's error number.
Result<std::string, int> ReadUpToLimit(InputFile& file) {
    std::string bytes;
    char buffer[64 * 1024];
    // The size is tested before each read, so the result can pass the limit by as much as one
    // buffer. Callers must compare the size themselves, as going past the limit is not an error
    // here.
    while (bytes.size() <= CourseFileLimit) {
        const long got = file.ReadSome(buffer, sizeof buffer);
        if (got < 0) {
            // errno is taken straight after the failed read, before another call can overwrite it.
            return errno;
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

} // namespace

Result<std::string, CourseError> ReadCourseFile(const std::string& path, FileKinds kinds) {
    const auto failed = [&path](CourseError::Kind kind, std::string reason = {}) {
        return CourseError{.kind = kind, .path = path, .reason = std::move(reason)};
    };
    auto opened = InputFile::Open(path, kinds);
    if (!opened) {
        return failed(CourseError::Kind::ReadFailed, std::move(opened).Error());
    }
    InputFile& file = opened.Value();
    // Refuses a file already known to be too large without reading it. The bytes really read are
    // measured again below, because the size reported here need not match them.
    if (file.Size() > CourseFileLimit) {
        return failed(CourseError::Kind::TooLarge);
    }
    auto bytes = ReadUpToLimit(file);
    if (!bytes) {
        return failed(CourseError::Kind::ReadFailed, SystemReason(bytes.Error()));
    }
    // Tested before the second size check, so a file found to have changed is reported as such
    // even if it also came out too large.
    if (file.Changed()) {
        return failed(CourseError::Kind::ReadFailed,
                      "it changed while it was read; open it again once it is written");
    }
    if (bytes->size() > CourseFileLimit) {
        return failed(CourseError::Kind::TooLarge);
    }
    return std::move(bytes).Value();
}

CourseStep SaveCourseFile(const ScoreSheet& sheet, const std::string& path) {
    auto written = WriteCourse(sheet);
    if (!written) {
        // WriteCourse fails either with the cell that cannot be stored or because the text is too
        // large, so whatever is not an UnstorableCell is reported as Oversized.
        if (const auto* unstorable = std::get_if<UnstorableCell>(&written.Error())) {
            return CourseError{
                .kind = CourseError::Kind::Unstorable, .path = path, .cell = unstorable->cell};
        }
        return CourseError{.kind = CourseError::Kind::Oversized, .path = path};
    }
    const auto replaced = ReplaceFile(path, written.Value());
    if (replaced) {
        return {};
    }
    const ReplaceFailure& failure = replaced.Error();
    // Each kind with its own message returns from its case. System leaves the switch for the
    // WriteFailed error below, the only one that carries the system's reason.
    switch (failure.kind) {
    case ReplaceFailure::Kind::ReadOnly:
        return CourseError{.kind = CourseError::Kind::ReadOnly, .path = path};
    case ReplaceFailure::Kind::FolderMissing:
        return CourseError{
            .kind = CourseError::Kind::FolderMissing, .path = path, .folder = failure.folder};
    case ReplaceFailure::Kind::FolderNotWritable:
        return CourseError{
            .kind = CourseError::Kind::FolderNotWritable, .path = path, .folder = failure.folder};
    case ReplaceFailure::Kind::System:
        break;
    }
    return CourseError{
        .kind = CourseError::Kind::WriteFailed, .path = path, .reason = failure.reason};
}

CourseStep LoadCourseBytes(ScoreSheet& sheet, std::string_view bytes, const std::string& name) {
    if (bytes.size() > CourseFileLimit) {
        // Repeated here because bytes can be passed in directly, without going through either of
        // the reading functions that enforce the limit.
        return CourseError{.kind = CourseError::Kind::TooLarge, .path = name};
    }
    // A zero byte marks the data as something other than course text. UTF-16 text with plain Latin
    // letters is refused here too, as every second byte of those letters is zero.
    if (bytes.find('\0') != std::string_view::npos) {
        return CourseError{.kind = CourseError::Kind::NotText, .path = name};
    }
    // A file that begins with a byte order mark was saved as UTF-8 by a modern editor.
    CourseEncoding encoding = CourseEncoding::Windows1252;
    if (bytes.starts_with(Utf8ByteOrderMark)) {
        bytes.remove_prefix(Utf8ByteOrderMark.size());
        encoding = CourseEncoding::Utf8;
        // Validated before parsing, so that ReadCourse gets only well-formed UTF-8 and the error
        // can name the line of the first bad byte.
        if (const auto invalid = FirstInvalidUtf8(bytes)) {
            return CourseError{
                .kind = CourseError::Kind::NotUtf8, .path = name, .line = LineAt(bytes, *invalid)};
        }
    }
    const CourseFields read = ReadCourse(bytes, encoding);
    // The shape is judged before the number of entries, so a table with separators is reported as
    // Separated even when it also has too few fields.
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
        // An unclosed quote is reported only when entries are missing, as the likelier cause of
        // the shortage; a line of 0 means there was none. A file with all its entries loads in
        // spite of one.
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
    // Every check has passed by now, so the cells are set as a whole or not at all. The test for
    // too few fields above keeps the index within read.fields.
    for (int field = 0; field < CourseFieldCount; ++field) {
        sheet.Set(CourseCell(field), read.fields[static_cast<std::size_t>(field)]);
    }
    return {};
}

CourseStep LoadCourseFile(ScoreSheet& sheet, const std::string& path, FileKinds kinds) {
    auto bytes = ReadCourseFile(path, kinds);
    if (!bytes) {
        return std::move(bytes).Error();
    }
    // The path doubles as the source's name, so errors found in the content point to the file just
    // as read errors do.
    return LoadCourseBytes(sheet, bytes.Value(), path);
}

Result<std::string, CourseError> ReadCourseStream(std::istream& in, const std::string& name) {
    std::string bytes;
    char buffer[64 * 1024];
    // A last, partly filled read sets the stream's fail state but still delivers bytes, which
    // gcount reveals. With 100,000 bytes the first read gives 65,536, the second fails with 34,464
    // that are still appended, and the third gives 0 and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > CourseFileLimit) {
            return CourseError{.kind = CourseError::Kind::TooLarge, .path = name};
        }
    }
    // Reaching the end also leaves the stream failed, so only bad(), which signals a real input
    // error, counts as a failure.
    if (in.bad()) {
        return CourseError{
            .kind = CourseError::Kind::ReadFailed, .path = name, .reason = "it could not be read"};
    }
    return bytes;
}

} // namespace holecraft
