#include "coursefile/CourseCommands.h"

#include "coursefile/CourseFile.h"
#include "sheet/SheetTexts.h"
#include "text/Blanks.h"

#include <filesystem>
#include <system_error>

namespace holecraft {

namespace {

const std::string PromptTitle = "Name of the course";

// A name of blanks alone would make a file whose name nobody sees: it counts as no answer.
std::string Answer(CoursePrompt& prompt, const NameRequest& request) {
    std::string name = prompt.AskName(request);
    return WithoutBlanks(name, SpacesAndTabs).empty() ? std::string() : name;
}

} // namespace

CourseCommandOutcome RunSaveCourse(ScoreSheet& sheet, CoursePrompt& prompt) {
    const std::string offered = CourseName(sheet);
    NameRequest request{PromptTitle, "Save course data", offered, NameRequest::Purpose::Save};
    std::string name;
    for (;;) {
        name = Answer(prompt, request);
        if (name.empty()) {
            return {};
        }
        std::error_code failure;
        if (name == offered || !std::filesystem::exists(name, failure) ||
            prompt.ConfirmReplace(name)) {
            break;
        }
        // "No" to replacing a file: back to the name, to change it.
        request.defaultName = name;
    }
    if (auto error = SaveCourseFile(sheet, name)) {
        return {.error = std::move(error)};
    }
    sheet.Set(Group::CName, 0, CourseLine(name));
    return {.done = true};
}

CourseCommandOutcome RunLoadCourse(ScoreSheet& sheet, CoursePrompt& prompt) {
    const std::string name =
        Answer(prompt, {PromptTitle, "Open course data", "", NameRequest::Purpose::Open});
    if (name.empty()) {
        return {};
    }
    if (auto error = LoadCourseFile(sheet, name)) {
        return {.error = std::move(error)};
    }
    sheet.Set(Group::CName, 0, CourseLine(name));
    return {.done = true};
}

std::optional<CourseError> SaveCourse(ScoreSheet& sheet, CoursePrompt& prompt) {
    return RunSaveCourse(sheet, prompt).error;
}

std::optional<CourseError> LoadCourse(ScoreSheet& sheet, CoursePrompt& prompt) {
    return RunLoadCourse(sheet, prompt).error;
}

} // namespace holecraft
