#pragma once

#include "coursefile/CourseError.h"
#include "coursefile/CourseRating.h"

#include <string>

namespace holecraft {

/// The words for a course file error, in one place for the window and holecraft-rate.

/// What went wrong, in a few words, without the name: "no such file or directory".
std::string CourseErrorReason(const CourseError& error);

/// The error as a sentence for the user, naming the file and what was left as it was.
std::string DescribeCourseError(const CourseError& error);

/// Why a course file gives no rated sheet, as holecraft-rate says it after the file's name:
/// the course error's reason, or the line that CALC stopped with.
std::string RatingRefusalReason(const RatingRefusal& refusal);

} // namespace holecraft
