#pragma once

#include <map>
#include <string>
#include <string_view>

namespace holecraft::testing {

/// The parts of a zip archive, such as a workbook, by name; empty when it is no archive.
std::map<std::string, std::string> ZipParts(std::string_view archive);

/// The same without the part that holds the time the archive was written, so that two
/// workbooks of one analysis compare equal.
std::map<std::string, std::string> ZipPartsButTheTime(std::string_view archive);

} // namespace holecraft::testing
