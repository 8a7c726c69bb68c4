#include "CourseCommands.h"

#include "CourseFile.h"
#include "TextRules.h"

namespace holecraft {

namespace {

const std::string FreshCourseLine = "Course name:";
const std::string CourseLinePrefix = "Course name: ";
const std::string PromptTitle = "Name of the course";

// The name of the course last saved or loaded, read back from the course line.
std::string CurrentCourseName(const ScoreSheet& sheet) {
    const std::string& line = sheet.Get(Group::CName, 0);
    return line == FreshCourseLine ? std::string() : AfterFirst(line, CourseLinePrefix);
}

} // namespace

void SaveCourse(ScoreSheet& sheet, CoursePrompt& prompt) {
    const std::string name = prompt.AskName(
        {PromptTitle, "Save course data", CurrentCourseName(sheet), NameRequest::Purpose::Save});
    if (name.empty()) {
        return;
    }
    if (const auto error = SaveCourseFile(sheet, name)) {
        prompt.Tell(DescribeCourseError(*error));
        return;
    }
    sheet.Set(Group::CName, 0, CourseLinePrefix + name);
}

void LoadCourse(ScoreSheet& sheet, CoursePrompt& prompt) {
    const std::string name =
        prompt.AskName({PromptTitle, "Open course data", "", NameRequest::Purpose::Open});
    if (name.empty()) {
        return;
    }
    if (const auto error = LoadCourseFile(sheet, name)) {
        prompt.Tell(DescribeCourseError(*error));
        return;
    }
    sheet.Set(Group::CName, 0, CourseLinePrefix + name);
}

} // namespace holecraft
