#pragma once

#include "result/Result.h"
#include "sheet/ScoreSheet.h"

#include <optional>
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

/// No real course file comes near this; anything larger is refused unread, and a sheet whose
/// file would be larger is not saved.
inline constexpr std::size_t CourseFileLimit = std::size_t{1024} * 1024;

/// A cell holds a character that a course file cannot store: one outside Windows-1252, or
/// the NUL character, which marks a file as not text.
struct UnstorableCell {
    CellRef cell;
};

/// The course file of the sheet would be larger than CourseFileLimit.
struct OversizedCourse {
    std::size_t bytes;
};

/// The bytes of the course file of a sheet. A cell is written as its text, except that a text
/// the reader would not give back as it is (one holding a comma, a double quote or a line
/// break, a semicolon or a tab, or beginning or ending with a blank, or a file that would
/// begin with the bytes of a UTF-8 byte order mark) is written between double quotes, with
/// each double quote doubled. Whatever this writes, the reader gives back as the same cells.
/// Why a sheet has no course file.
using CourseUnwritten = std::variant<UnstorableCell, OversizedCourse>;

Result<std::string, CourseUnwritten> WriteCourse(const ScoreSheet& sheet);

/// One field as WriteCourse puts it: between double quotes, each doubled, where the reader
/// would not give the text back as it is. The result is also a sound RFC 4180 CSV field.
std::string FieldText(std::string_view text);

/// The bytes with which a file saved as UTF-8 by a modern editor begins.
inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

/// How the bytes of a course file stand for characters.
enum class CourseEncoding {
    Windows1252, // what SAVE writes, and what older desktops wrote
    Utf8,        // a file that began with a UTF-8 byte order mark (already removed)
};

/// The fields read from a course file (at most CourseFieldCount), how many entries the whole
/// file holds, where a double quote that is never closed opened (its line, 1 for the first,
/// or 0), and the first comma, semicolon or tab outside double quotes and its line (or 0).
struct CourseFields {
    std::vector<std::string> fields;
    int unclosedQuoteLine = 0;
    int entries = 0;
    int separatorLine = 0;
    char separator = 0;
};

/// The fields of a course file, as UTF-8; at most CourseFieldCount, fewer when the file ends
/// early. A field ends at a comma or a line end (CR LF, LF or CR); blanks and tabs around an
/// unquoted field are dropped; a field that begins with a double quote runs to the closing
/// quote, a doubled quote standing for one, line breaks included.
CourseFields ReadCourse(std::string_view bytes,
                        CourseEncoding encoding = CourseEncoding::Windows1252);

/// Why bytes are not shaped as a course file, one entry a line: a table's separator outside
/// double quotes (what a scorecard export or a spreadsheet's CSV holds), or more entries than
/// a course file has.
struct CourseShapeFault {
    enum class Kind { Separator, TooManyEntries };
    Kind kind;
    int line = 0;       // of the first separator, counted from 1
    char separator = 0; // ',', ';' or '\t'
    int entries = 0;    // for TooManyEntries: how many the file holds
};

/// The one rule by which LOAD, holecraft-rate and the pool tell a course file from anything
/// else: no comma, semicolon or tab outside double quotes, and at most CourseFieldCount
/// entries. An entry in double quotes, as SAVE writes one, may hold anything.
std::optional<CourseShapeFault> CourseShape(const CourseFields& read);
std::optional<CourseShapeFault> CourseShape(std::string_view bytes);

/// The line (1 for the first) on which a byte of a course file stands; lines end at LF, at
/// CR LF or at a lone CR, as fields do.
int LineAt(std::string_view bytes, std::size_t offset);

/// The fields alone, of a Windows-1252 file.
std::vector<std::string> ReadCourseFields(std::string_view bytes);

} // namespace holecraft
