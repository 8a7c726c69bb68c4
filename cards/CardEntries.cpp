#include "cards/CardEntries.h"

#include "calc/NumberRules.h"
#include "text/Blanks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

namespace holecraft {

namespace {

std::string_view Trimmed(std::string_view text) {
    return WithoutBlanks(text, LineBlanks);
}

} // namespace

HoleEntry ReadOtherHoleEntry(std::string_view text) {
    text = Trimmed(text);
    if (text.empty() || text == "-") {
        return {HoleEntry::Kind::NoScore};
    }
    if (MarksNoScore(text)) {
        return {HoleEntry::Kind::PickUp};
    }
    const double strokes = LeadingNumber(text);
    if (strokes > 0 && std::isfinite(strokes)) {
        return {HoleEntry::Kind::Strokes, strokes};
    }
    return {HoleEntry::Kind::Invalid};
}

std::optional<HandicapEntry> ReadHandicapEntry(std::string_view text) {
    text = Trimmed(text);
    if (text.empty()) {
        return HandicapEntry{};
    }
    const bool plus = text.front() == '+' || text.front() == '-';
    if (plus) {
        text.remove_prefix(1);
    }
    // Digits with one point or comma at most. Up to 15 of them are a whole number below 2^53
    // over a power of ten, both exact in a double, and one division of the two rounds to the
    // nearest, as a full reading does; longer ones go to the library's correctly rounded
    // reader.
    std::uint64_t mantissa = 0;
    int digits = 0;
    int decimals = 0;
    bool point = false;
    for (const char c : text) {
        if (c == ',' || c == '.') {
            if (point) {
                return std::nullopt;
            }
            point = true;
        } else if (c >= '0' && c <= '9') {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            ++digits;
            decimals += point ? 1 : 0;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) {
        return std::nullopt;
    }
    double value = 0;
    if (digits <= 15) {
        constexpr double Tens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        value = static_cast<double>(mantissa) / Tens[decimals];
    } else {
        std::string number(text);
        std::replace(number.begin(), number.end(), ',', '.');
        std::from_chars(number.data(), number.data() + number.size(), value);
    }
    if (value >= 1001) {
        return std::nullopt;
    }
    return HandicapEntry{true, plus ? -value : value};
}

} // namespace holecraft
