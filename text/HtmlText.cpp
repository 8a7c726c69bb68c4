/*
 * Repairs the encoding, makes control characters visible, then replaces markup characters byte by
 * byte.
 */
#include "text/HtmlText.h"

#include "text/SafeText.h"
#include "text/Windows1252.h"

namespace holecraft {

std::string HtmlText(std::string_view text) {
    // ValidUtf8 comes first because VisibleText looks for whole UTF-8 sequences.
    const std::string visible = VisibleText(ValidUtf8(text));
    std::string out;
    out.reserve(visible.size());
    for (const char c : visible) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            // Bytes of multi-byte characters are 0x80 or above, so they pass unchanged.
            out += c;
        }
    }
    return out;
}

} // namespace holecraft
