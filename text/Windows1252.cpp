/*
 * Converts between Windows-1252 and UTF-8 and checks UTF-8. Decoding looks bytes 0x80 to 0x9F up
 * in High and encoding searches the same table in reverse, so every byte survives a round trip.
 * NextCodePoint is the one strict UTF-8 reader: encoding and the validity check both step through
 * it, and ValidUtf8 decodes as Windows-1252 when that check finds a bad byte.
 */
#include "text/Windows1252.h"

#include <array>
#include <cstdint>

namespace holecraft {

namespace {

// Bytes 0x80 to 0x9F; every other byte stands for the code point of the same number. A small
// table of our own rather than iconv, which refuses the five undefined bytes outright.
constexpr std::array<char32_t, 32> High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Three bytes are enough, as no value in High exceeds 0xFFFF: 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Next code point of a UTF-8 text, or nothing when the bytes there are not valid UTF-8.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    // The caller keeps i below the size; i moves only when a character is accepted.
    const std::uint8_t lead = byte(i);
    int length = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (i + length > text.size()) {
        return std::nullopt;
    }
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return std::nullopt;
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    // Indexed by length: C0 80 gives 0, below the 0x80 that two bytes must reach, so it is
    // refused.
    constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < Smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return std::nullopt; // overlong forms and surrogates
    }
    i += length;
    return c;
}

std::optional<char> ByteOf(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<char>(c);
    }
    // The index gives the byte: 0x20AC is at 0, so 0x80. U+0080 is not in the table and has no
    // byte.
    for (std::size_t k = 0; k < High.size(); ++k) {
        if (High[k] == c) {
            return static_cast<char>(0x80 + k);
        }
    }
    return std::nullopt;
}

} // namespace

std::string DecodeWindows1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        const auto byte = static_cast<std::uint8_t>(b);
        AppendUtf8(out, byte >= 0x80 && byte < 0xA0 ? High[byte - 0x80] : char32_t{byte});
    }
    return out;
}

std::optional<std::string> EncodeWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = NextCodePoint(utf8, i);
        // Bad UTF-8 and a character without a byte end alike: the whole result is dropped, never a
        // partial text.
        const auto byte = c ? ByteOf(*c) : std::nullopt;
        if (!byte) {
            return std::nullopt;
        }
        out += *byte;
    }
    return out;
}

std::optional<std::size_t> FirstInvalidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        if (!NextCodePoint(text, i)) {
            return start;
        }
    }
    return std::nullopt;
}

std::string ValidUtf8(std::string_view text) {
    // One bad byte changes the reading of the whole text: C3 A9 elsewhere in it becomes two
    // characters, not é.
    return FirstInvalidUtf8(text) ? DecodeWindows1252(text) : std::string(text);
}

} // namespace holecraft
