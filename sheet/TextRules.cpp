/*
 * Cuts a text at the first match of a mark; without a match both functions return the whole text,
 * so the result alone does not show absence.
 */
#include "sheet/TextRules.h"

namespace holecraft {

std::string BeforeFirst(std::string_view sIn, std::string_view sFirst) {
    const auto at = sIn.find(sFirst);
    return std::string(at == std::string_view::npos ? sIn : sIn.substr(0, at));
}

std::string AfterFirst(std::string_view sIn, std::string_view sFirst) {
    const auto at = sIn.find(sFirst);
    return std::string(at == std::string_view::npos ? sIn : sIn.substr(at + sFirst.size()));
}

} // namespace holecraft
