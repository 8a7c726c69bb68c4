#pragma once

#include "coursefile/CourseError.h"
#include "coursefile/CourseFormat.h"
#include "files/InputFile.h"
#include "sheet/ScoreSheet.h"

#include <iosfwd>
#include <string>

namespace holecraft {

/// Writes the course file of a sheet at the path, replacing any file there only once the
/// whole new file is safely written; on failure the old file stays as it was and nothing
/// else is left behind. A sheet that LOAD could not read back is refused before anything is
/// touched, and so is a file that may not be written.
CourseStep SaveCourseFile(const ScoreSheet& sheet, const std::string& path);

/// Reads the course file at the path into the sheet's entered cells. The whole file is read
/// and checked first: on failure no cell changes. CName is not touched.
CourseStep LoadCourseFile(ScoreSheet& sheet, const std::string& path,
                          FileKinds kinds = FileKinds::Ordinary);

/// Reads the bytes of a course file into the sheet's entered cells, checked as LoadCourseFile
/// checks a file; the name stands for the source in an error. Bytes that begin with a UTF-8
/// byte order mark are read as UTF-8, all others as Windows-1252.
CourseStep LoadCourseBytes(ScoreSheet& sheet, std::string_view bytes, const std::string& name);

/// The bytes of the whole file at the path, as long as it is of the kinds allowed and no
/// larger than CourseFileLimit.
Result<std::string, CourseError> ReadCourseFile(const std::string& path, FileKinds kinds);

/// The bytes of a whole stream (standard input, say), refusing more than CourseFileLimit.
Result<std::string, CourseError> ReadCourseStream(std::istream& in, const std::string& name);

} // namespace holecraft
