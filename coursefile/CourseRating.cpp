#include "coursefile/CourseRating.h"

#include "coursefile/CourseFile.h"
#include "sheet/SheetTexts.h"

namespace holecraft {

std::variant<ScoreSheet, RatingRefusal> RateCourseBytes(std::string_view bytes,
                                                        const std::string& name) {
    ScoreSheet sheet;
    if (auto error = LoadCourseBytes(sheet, bytes, name)) {
        return RatingRefusal{std::move(*error)};
    }
    sheet.Set(Group::CName, 0, CourseLine(name));
    if (const auto stop = Calculate(sheet)) {
        return RatingRefusal{*stop};
    }
    return sheet;
}

} // namespace holecraft
