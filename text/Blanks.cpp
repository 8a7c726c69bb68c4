/*
 * Trims by finding the outermost bytes outside the set.
 */
#include "text/Blanks.h"

namespace holecraft {

std::string_view WithoutBlanks(std::string_view text, BlankSet blanks) {
    const std::size_t first = text.find_first_not_of(blanks.bytes);
    // Empty or all blank: substr from npos would throw.
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks.bytes) - first + 1);
}

} // namespace holecraft
