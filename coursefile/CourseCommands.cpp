#include "coursefile/CourseCommands.h"

#include "coursefile/CourseFile.h"
#include "sheet/SheetTexts.h"

#include <filesystem>
#include <system_error>

namespace holecraft {

namespace {

const std::string PromptTitle = "Name of the course";

} // namespace

std::optional<CourseError> SaveCourse(ScoreSheet& sheet, CoursePrompt& prompt) {
    const std::string offered = CourseName(sheet);
    const std::string name =
        prompt.AskName({PromptTitle, "Save course data", offered, NameRequest::Purpose::Save});
    if (name.empty()) {
        return std::nullopt;
    }
    std::error_code failure;
    if (name != offered && std::filesystem::exists(name, failure) && !prompt.ConfirmReplace(name)) {
        return std::nullopt;
    }
    if (auto error = SaveCourseFile(sheet, name)) {
        return error;
    }
    sheet.Set(Group::CName, 0, CourseLine(name));
    return std::nullopt;
}

std::optional<CourseError> LoadCourse(ScoreSheet& sheet, CoursePrompt& prompt) {
    const std::string name =
        prompt.AskName({PromptTitle, "Open course data", "", NameRequest::Purpose::Open});
    if (name.empty()) {
        return std::nullopt;
    }
    if (auto error = LoadCourseFile(sheet, name)) {
        return error;
    }
    sheet.Set(Group::CName, 0, CourseLine(name));
    return std::nullopt;
}

} // namespace holecraft
