#pragma once

#include <set>
#include <string>
#include <string_view>

namespace holecraft::report {

/// Names the sheets of one workbook after what they hold, as a spreadsheet takes a sheet's
/// name: at most 31 characters (as it counts them, a character beyond the first 65,536
/// counting two; a longer name keeps its start and its end about an ellipsis), none of
/// [ ] : * ? / \, a control character of C0 or C1, U+FFFE or U+FFFF (each becomes a dash), no
/// apostrophe or blank first or last, never "History", which it keeps for itself, and each
/// unlike every name given before, compared without case; one that would be alike gains
/// " (2)", " (3)" and so on.
class SheetNames {
public:
    /// The name of the next sheet, from the one wanted.
    std::string Add(std::string_view wanted);

private:
    std::set<std::string> taken_{"history"}; // folded
};

} // namespace holecraft::report
