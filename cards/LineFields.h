#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace holecraft {

/// Where a field of a line lies in it.
struct FieldPlace {
    std::size_t start;
    std::size_t size;
};

/// Splits a whole row on one line where it lies, as the export reader's library splits it,
/// in a fraction of the time: fields apart by `separator`, each unquoted or quoted with no
/// quote within; blanks (spaces and tabs that do not separate) around an unquoted field and
/// outside a quoted one are no part of it. A line of blanks has no row, and no fields. False,
/// for the library to read, for any other line: a quote within a field, a field quoted over
/// the line's end, text after a closing quote, or a line without its line end (CR LF, LF or
/// CR alone).
bool SplitInPlace(std::string_view line, char separator, std::vector<FieldPlace>& fields);

} // namespace holecraft
