#include "text/SafeText.h"

#include "text/Windows1252.h"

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

// The code point of the three-byte UTF-8 sequence at `at`, or 0 where there is none.
unsigned int ThreeBytesAt(std::string_view utf8, std::size_t at) {
    if (at + 2 >= utf8.size()) {
        return 0;
    }
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[at + i]); };
    if ((byte(0) & 0xF0) != 0xE0 || (byte(1) & 0xC0) != 0x80 || (byte(2) & 0xC0) != 0x80) {
        return 0;
    }
    return ((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
}

// The characters that turn the order in which a terminal shows the text (the embeddings,
// overrides and isolates of bidirectional text), so that a name could show reversed, and
// the two that are no characters at all.
bool IsHiddenFormat(unsigned int code) {
    return (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) ||
           code == 0xFFFE || code == 0xFFFF;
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
        } else if (const unsigned int code = ThreeBytesAt(utf8, i); IsHiddenFormat(code)) {
            shown += Escape(code);
            i += 2;
        } else {
            shown += utf8[i];
        }
    }
    return shown;
}

std::string XmlText(std::string_view text) {
    std::string valid = ValidUtf8(text);
    std::string xml;
    xml.reserve(valid.size());
    for (std::size_t i = 0; i < valid.size(); ++i) {
        const auto byte = static_cast<unsigned char>(valid[i]);
        const unsigned int code = ThreeBytesAt(valid, i);
        if ((byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || code == 0xFFFE ||
            code == 0xFFFF) {
            xml += "\uFFFD";
            i += code != 0 ? 2 : 0;
        } else {
            xml += valid[i];
        }
    }
    return xml;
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
