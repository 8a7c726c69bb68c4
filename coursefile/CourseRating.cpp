/*
 * Loads, names and calculates a local sheet in that order, stopping at the first failure, so that
 * a caller gets a finished sheet or a refusal, never a half-filled one.
 */
#include "coursefile/CourseRating.h"

#include "coursefile/CourseFile.h"
#include "sheet/SheetTexts.h"

namespace holecraft {

Result<ScoreSheet, RatingRefusal> RateCourseBytes(std::string_view bytes, const std::string& name) {
    ScoreSheet sheet;
    if (auto loaded = LoadCourseBytes(sheet, bytes, name); !loaded) {
        return RatingRefusal{std::move(loaded).Error()};
    }
    sheet.Set(Group::CName, 0, CourseLine(name));
    if (auto calculated = Calculate(sheet); !calculated) {
        return RatingRefusal{calculated.Error()};
    }
    return sheet;
}

} // namespace holecraft
