#pragma once

#include "result/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace holecraft {

/// Why a workbook's cards could not be had.
struct WorkbookFault {
    enum class Kind {
        Library,      // libzip or expat could not be loaded; see reason
        Damaged,      // not a workbook that can be opened, or a part of it is no such part
        NoCards,      // no sheet holds cards; see sheets
        OpenDocument, // an OpenDocument spreadsheet (.ods), not a workbook of this kind
    };
    Kind kind;
    std::string reason{};              // the library's words, or which part is amiss
    std::vector<std::string> sheets{}; // the workbook's sheets, by name
};

/// The sheet of a workbook (.xlsx) that holds the cards, as the text of an export: a line a
/// row of the sheet, so that line N is the sheet's row N, and a field a column, apart by
/// tabs and quoted where a text needs it. Shared strings and inline strings are their text,
/// numbers as the workbook keeps them, and a number in a date's format the day it names
/// (2026-04-04). The sheet is the first, in the workbook's order, whose rows begin as an
/// export does; `name` is set to its name.
Result<std::string, WorkbookFault> CardsSheetText(std::string_view workbook, std::string& name);

/// Whether the bytes begin as a zip file does, as every workbook and OpenDocument file does.
bool LooksLikeZip(std::string_view start);

/// Whether they begin as an old binary workbook (.xls, a compound document) does.
bool LooksLikeBinaryWorkbook(std::string_view start);

} // namespace holecraft
