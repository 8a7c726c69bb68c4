#include "text/SafeText.h"

#include <cstdio>

namespace holecraft {

namespace {

std::string Escape(unsigned int code) {
    switch (code) {
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    default:
        break;
    }
    char text[8];
    std::snprintf(text, sizeof text, code < 0x80 ? "\\x%02x" : "\\u%04x", code);
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The whole text, blanks around it aside, is a number: a sign, digits with at most one
// point, and an exponent.
bool IsWholeNumber(std::string_view text) {
    std::size_t i = text.find_first_not_of(' ');
    const std::size_t end = text.find_last_not_of(' ') + 1;
    if (i == std::string_view::npos) {
        return false;
    }
    if (text[i] == '+' || text[i] == '-') {
        ++i;
    }
    bool digits = false;
    for (; i < end && IsDigit(text[i]); ++i) {
        digits = true;
    }
    if (i < end && text[i] == '.') {
        for (++i; i < end && IsDigit(text[i]); ++i) {
            digits = true;
        }
    }
    if (digits && i < end && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        const std::size_t exponent = i;
        while (i < end && IsDigit(text[i])) {
            ++i;
        }
        digits = i > exponent;
    }
    return digits && i == end;
}

} // namespace

std::string VisibleText(std::string_view utf8) {
    std::string shown;
    shown.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x20 || byte == 0x7F) {
            shown += Escape(byte);
        } else if (byte == '\\') {
            shown += "\\\\";
        } else if (byte == 0xC2 && i + 1 < utf8.size() &&
                   static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(utf8[i + 1]) < 0xA0) {
            shown += Escape(static_cast<unsigned char>(utf8[++i])); // C1, such as CSI
        } else {
            shown += utf8[i];
        }
    }
    return shown;
}

std::string SpreadsheetText(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    // A spreadsheet drops a leading tab or carriage return and then reads what follows.
    const char first = text.front();
    const bool blankFirst = first == '\t' || first == '\r';
    const bool formulaLike = first == '=' || first == '+' || first == '-' || first == '@';
    return blankFirst || (formulaLike && !IsWholeNumber(text)) ? "'" + std::string(text)
                                                               : std::string(text);
}

} // namespace holecraft
