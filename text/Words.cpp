/*
 * Small text helpers that work on bytes, independent of the locale.
 */
#include "text/Words.h"

namespace holecraft {

std::string LowerFirst(std::string text) {
    // A capital second letter leaves abbreviations such as "PDF" alone.
    if (text.size() > 1 && text[0] >= 'A' && text[0] <= 'Z' && text[1] >= 'a' && text[1] <= 'z') {
        text[0] = AsciiLower(text[0]);
    }
    return text;
}

std::size_t TextWidth(std::string_view text) {
    std::size_t width = 0;
    for (const char c : text) {
        // Continuation bytes add nothing: C3 BC counts as one.
        width += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return width;
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace holecraft
