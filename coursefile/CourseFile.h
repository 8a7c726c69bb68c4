#pragma once

#include "CourseFormat.h"
#include "ScoreSheet.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace holecraft {

/// Why a course file could not be written or read.
struct CourseError {
    enum class Kind {
        Unstorable,  // a cell holds a character the file cannot store; see cell
        WriteFailed, // the file system refused; see reason
        ReadFailed,  // the file could not be opened or read; see reason
        TooLarge,    // far larger than any course file
        NotText,     // holds bytes that no course file holds
        Short,       // ends before the last entry; see fieldsRead
    };
    Kind kind;
    std::string path{};
    std::string reason{}; // the system's words, for WriteFailed and ReadFailed
    CellRef cell{};       // for Unstorable
    int fieldsRead = 0;   // for Short
};

/// No real course file comes near this; anything larger is refused unread.
inline constexpr std::size_t CourseFileLimit = 1024 * 1024;

/// Writes the course file of a sheet at the path, replacing any file there only once the
/// whole new file is safely written; on failure the old file stays as it was and nothing
/// else is left behind.
std::optional<CourseError> SaveCourseFile(const ScoreSheet& sheet, const std::string& path);

/// Reads the course file at the path into the sheet's entered cells. The whole file is read
/// and checked first: on failure no cell changes. CName is not touched.
std::optional<CourseError> LoadCourseFile(ScoreSheet& sheet, const std::string& path);

/// Reads the bytes of a course file into the sheet's entered cells, checked as LoadCourseFile
/// checks a file; the name stands for the source in an error.
std::optional<CourseError> LoadCourseBytes(ScoreSheet& sheet, std::string_view bytes,
                                           const std::string& name);

/// Reads a whole stream (standard input, say), refusing more than CourseFileLimit bytes.
std::optional<CourseError> ReadCourseStream(std::istream& in, const std::string& name,
                                            std::string& bytes);

/// What went wrong, in a few words, without the name: "no such file or directory".
std::string CourseErrorReason(const CourseError& error);

/// The error in plain words for the user.
std::string DescribeCourseError(const CourseError& error);

} // namespace holecraft
