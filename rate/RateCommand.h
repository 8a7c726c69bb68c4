#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace holecraft {

/// holecraft-rate: reads each course file as LOAD does, runs CALC and prints the sheet.
/// Takes the arguments after the program's name; returns the exit status (0 all rated, 1 a
/// file could not be rated, 2 wrong usage). `outIsTerminal` tells whether standard output is
/// a terminal, to which a workbook is not written.
/// `terminalWidth`: where standard output is a terminal, its width in columns, which the
/// table of a course is fitted to; 0 where it is not known.
int RunRate(const std::vector<std::string_view>& args, std::istream& in, std::ostream& out,
            std::ostream& err, bool outIsTerminal = false, std::size_t terminalWidth = 0);

} // namespace holecraft
