/*
 * Builds the sheet's own texts and reads the course name back out of its line, so CourseLine and
 * CourseName must share one prefix.
 */
#include "sheet/SheetTexts.h"

#include "sheet/TextRules.h"

namespace holecraft {

namespace {

constexpr std::string_view CourseLinePrefix = "Course name: ";

} // namespace

std::string CourseLine(std::string_view name) {
    return std::string(CourseLinePrefix).append(name);
}

std::string CourseName(const ScoreSheet& sheet) {
    const std::string& line = sheet.Get(Group::CName, 0);
    // The fresh line lacks the prefix's final blank, so AfterFirst would find no match and return
    // "Course name:" as the name.
    return line == FreshCourseLine ? std::string() : AfterFirst(line, CourseLinePrefix);
}

std::string RoundCaption(int round) {
    return std::string(FreshRoundCaption) + " " + std::to_string(round + 1);
}

void NumberRounds(ScoreSheet& sheet) {
    for (int r = 0; r < RoundCount; ++r) {
        sheet.Set(Group::Round, r, RoundCaption(r));
    }
}

std::string ColumnHeading(int column) {
    return column > HoleCount ? "Score" : "Hole " + std::to_string(column);
}

} // namespace holecraft
