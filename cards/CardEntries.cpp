#include "cards/CardEntries.h"

#include "calc/NumberRules.h"
#include "text/Blanks.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace holecraft {

namespace {

std::string_view Trimmed(std::string_view text) {
    return WithoutBlanks(text, LineBlanks);
}

} // namespace

HoleEntry ReadHoleEntry(std::string_view text) {
    // Strokes as cards give them, one or two digits, need no more than this.
    if (!text.empty() && text.size() <= 2 && text.front() >= '1' && text.front() <= '9' &&
        (text.size() == 1 || (text[1] >= '0' && text[1] <= '9'))) {
        const int strokes =
            text.size() == 1 ? text[0] - '0' : (text[0] - '0') * 10 + (text[1] - '0');
        return {HoleEntry::Kind::Strokes, static_cast<double>(strokes)};
    }
    text = Trimmed(text);
    if (text.empty() || MarksNoScore(text)) {
        return {HoleEntry::Kind::NoScore};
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
    // Digits with one point or comma at most, read by the library's correctly rounded
    // reader, which takes no sign, exponent or blank here.
    std::string number(text);
    bool point = false;
    bool digits = false;
    for (char& c : number) {
        if (c == ',' || c == '.') {
            if (point) {
                return std::nullopt;
            }
            point = true;
            c = '.';
        } else if (c >= '0' && c <= '9') {
            digits = true;
        } else {
            return std::nullopt;
        }
    }
    double value = 0;
    const char* end = number.data() + number.size();
    if (!digits || std::from_chars(number.data(), end, value).ptr != end || value >= 1001) {
        return std::nullopt;
    }
    return HandicapEntry{true, plus ? -value : value};
}

} // namespace holecraft
