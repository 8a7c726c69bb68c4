/*
 * Runs the two course commands, saving and loading, between a prompt that asks the user and a
 * sheet that holds the data. Both take a name through Answer, where an empty result means
 * cancelled, and hand the file work to SaveCourseFile or LoadCourseFile. The sheet's CName line is
 * set last, so a cancelled or failed command leaves the name shown as it was.
 */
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
    // The name is returned as typed, with any blanks around it kept; only the test for emptiness
    // strips them.
    std::string name = prompt.AskName(request);
    return WithoutBlanks(name, SpacesAndTabs).empty() ? std::string() : name;
}

} // namespace

CourseCommandOutcome SaveCourse(ScoreSheet& sheet, CoursePrompt& prompt) {
    const std::string offered = CourseName(sheet);
    NameRequest request{PromptTitle, "Save course data", offered, NameRequest::Purpose::Save};
    std::string name;
    for (;;) {
        name = Answer(prompt, request);
        if (name.empty()) {
            return CourseCommandEnd::Cancelled;
        }
        std::error_code failure;
        // The offered name skips the question, since it is the course's own file. Where exists
        // fails it gives false, so the loop ends and the save itself reports what is wrong. A
        // declined name becomes the next default but not `offered`, so entering it again asks
        // again.
        if (name == offered || !std::filesystem::exists(name, failure) ||
            prompt.ConfirmReplace(name)) {
            break;
        }
        // "No" to replacing a file: back to the name, to change it.
        request.defaultName = name;
    }
    if (auto saved = SaveCourseFile(sheet, name); !saved) {
        return std::move(saved).Error();
    }
    sheet.Set(Group::CName, 0, CourseLine(name));
    return CourseCommandEnd::Done;
}

CourseCommandOutcome LoadCourse(ScoreSheet& sheet, CoursePrompt& prompt) {
    const std::string name =
        Answer(prompt, {PromptTitle, "Open course data", "", NameRequest::Purpose::Open});
    if (name.empty()) {
        return CourseCommandEnd::Cancelled;
    }
    if (auto loaded = LoadCourseFile(sheet, name); !loaded) {
        return std::move(loaded).Error();
    }
    sheet.Set(Group::CName, 0, CourseLine(name));
    return CourseCommandEnd::Done;
}

} // namespace holecraft
