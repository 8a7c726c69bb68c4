#pragma once

#include "sheet/ScoreSheet.h"

#include <string>
#include <string_view>

namespace holecraft {

/// The sheet's own texts: the course name line, the round captions and the column headings,
/// as the window, the file commands and holecraft-rate all show them.

/// The course name line of a sheet on which no course was saved or loaded yet.
inline constexpr std::string_view FreshCourseLine = "Course name:";

/// The course name line after a SAVE or LOAD under the name: ‹Course name: Oak›.
std::string CourseLine(std::string_view name);

/// The name of the course last saved or loaded, read back from the course name line; empty
/// on a fresh sheet.
std::string CourseName(const ScoreSheet& sheet);

/// A round caption before start-up numbers it.
inline constexpr std::string_view FreshRoundCaption = "Round ";

/// The caption of round index 0..29 once numbered: ‹Round  1› to ‹Round  30›, the number in
/// the form the sheet gives a whole number, with a blank in front.
std::string RoundCaption(int round);

/// Start-up: numbers the caption of every round.
void NumberRounds(ScoreSheet& sheet);

/// The heading of a column: "Hole 1" to "Hole 18", and "Score" for column 19.
std::string ColumnHeading(int column);

} // namespace holecraft
