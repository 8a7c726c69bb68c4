#pragma once

#include "ScoreSheet.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace holecraft {

/// A course file holds the entered cells only: the 18 pars, then the 540 strokes round by
/// round and hole by hole within a round, one line each, ended by CR LF.
inline constexpr int CourseFieldCount = HoleCount + HoleCount * RoundCount;

/// The entered cells in file order.
CellRef CourseCell(int field);

/// A cell holds a character that a course file cannot store.
struct UnstorableCell {
    CellRef cell;
};

/// The bytes of the course file of a sheet. A cell is written as its text, except that a text
/// the reader would not give back as it is (one holding a comma, a double quote or a line
/// break, or beginning or ending with a blank or tab) is written between double quotes, with
/// each double quote doubled.
std::variant<std::string, UnstorableCell> WriteCourse(const ScoreSheet& sheet);

/// One field as WriteCourse puts it: between double quotes, each doubled, where the reader
/// would not give the text back as it is. The result is also a sound RFC 4180 CSV field.
std::string FieldText(std::string_view text);

/// The fields of a course file, decoded to UTF-8; at most CourseFieldCount, fewer when the
/// file ends early. A field ends at a comma or a line end (CR LF, LF or CR); blanks and tabs
/// around an unquoted field are dropped; a field that begins with a double quote runs to the
/// closing quote, a doubled quote standing for one, line breaks included.
std::vector<std::string> ReadCourseFields(std::string_view bytes);

} // namespace holecraft
