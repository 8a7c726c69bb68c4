/*
 * Writes CSV fields, quoting only those that a reader could otherwise split or trim.
 */
#include "text/CsvQuoting.h"

#include "text/Blanks.h"

namespace holecraft {

std::string DoubleQuoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        out += c;
        // The quote is already copied, so this doubles it: 5" becomes "5""".
        if (c == '"') {
            out += '"';
        }
    }
    return out + '"';
}

bool NeedsQuotes(std::string_view text, char separator) {
    for (const char c : text) {
        if (c == separator || c == '"' || c == '\r' || c == '\n') {
            return true;
        }
    }
    // An empty field stays bare, and front() and back() need at least one byte.
    return !text.empty() &&
           (IsBlankIn(text.front(), SpacesAndTabs) || IsBlankIn(text.back(), SpacesAndTabs));
}

std::string QuoteField(std::string_view text, char separator) {
    return NeedsQuotes(text, separator) ? DoubleQuoted(text) : std::string(text);
}

} // namespace holecraft
