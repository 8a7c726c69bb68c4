#include "calc/NumberRules.h"

#include "calc/NumberScan.h"
#include "text/Blanks.h"
#include "text/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

namespace holecraft {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsDropped(char c) {
    return IsBlankIn(c, EntryBlanks);
}

// The leading number of a text already rid of blanks, split into its parts so that an
// out-of-range value can be told apart as too large or too small.
struct NumberParts {
    bool negative = false;
    std::string mantissa; // digits and at most one point, no sign
    long long exponent = 0;
    bool hasDigit = false;
};

NumberParts ScanNumber(std::string_view s) {
    NumberParts parts;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        parts.negative = s[i] == '-';
        ++i;
    }
    for (; i < s.size() && IsDigit(s[i]); ++i) {
        parts.mantissa += s[i];
        parts.hasDigit = true;
    }
    if (i < s.size() && s[i] == '.') {
        parts.mantissa += s[i++];
        for (; i < s.size() && IsDigit(s[i]); ++i) {
            parts.mantissa += s[i];
            parts.hasDigit = true;
        }
    }
    if (!parts.hasDigit || i >= s.size() || (s[i] != 'E' && s[i] != 'e')) {
        return parts;
    }
    std::size_t j = i + 1;
    bool negativeExponent = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
        negativeExponent = s[j] == '-';
        ++j;
    }
    if (j >= s.size() || !IsDigit(s[j])) {
        return parts; // an E without digits ends the number before it
    }
    constexpr long long cap = 1'000'000'000; // far past any double, small enough not to wrap
    for (; j < s.size() && IsDigit(s[j]); ++j) {
        parts.exponent = std::min(cap, parts.exponent * 10 + (s[j] - '0'));
    }
    if (negativeExponent) {
        parts.exponent = -parts.exponent;
    }
    return parts;
}

// Decimal position of the first significant digit plus the exponent: positive when the
// value is at least 1. Only called when the value lies outside the double range, where the
// sign alone tells overflow from underflow.
long long DecimalMagnitude(const NumberParts& parts) {
    const std::string_view m = parts.mantissa;
    const std::size_t point = std::min(m.find('.'), m.size());
    const std::size_t firstSignificant = m.find_first_not_of("0.");
    if (firstSignificant == std::string_view::npos) {
        return std::numeric_limits<long long>::min();
    }
    const long long position = firstSignificant < point
                                   ? static_cast<long long>(point - firstSignificant)
                                   : -static_cast<long long>(firstSignificant - point - 1);
    return position + parts.exponent;
}

constexpr double PowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

} // namespace

double GeneralLeadingNumber(std::string_view text) {
    std::string packed;
    packed.reserve(text.size());
    for (char c : text) {
        if (!IsDropped(c)) {
            packed += c;
        }
    }
    const NumberParts parts = ScanNumber(packed);
    if (!parts.hasDigit) {
        return 0.0;
    }
    const std::string number = parts.mantissa + "e" + std::to_string(parts.exponent);
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        value = DecimalMagnitude(parts) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return parts.negative ? -value : value;
}

// Cell texts are nearly always short plain numbers. Read with at most 15 digits and no
// exponent, such a number is a whole number below 2^53 divided by an exact power of ten,
// and one IEEE division of the two rounds it correctly, exactly as the full conversion
// does. Anything else goes the long way.
std::optional<double> PlainLeadingNumber(std::string_view text) {
    std::size_t i = 0;
    const auto skipDropped = [&] {
        while (i < text.size() && IsDropped(text[i])) {
            ++i;
        }
    };
    skipDropped();
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::uint64_t mantissa = 0;
    int digits = 0;
    int decimals = 0;
    bool point = false;
    bool anyDigit = false;
    for (skipDropped(); i < text.size(); ++i, skipDropped()) {
        const char c = text[i];
        if (IsDigit(c)) {
            anyDigit = true;
            if (mantissa != 0 || c != '0') {
                ++digits;
            }
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            decimals += point;
            if (digits > 15 || decimals > 22) {
                return std::nullopt;
            }
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        return std::nullopt; // perhaps an exponent
    }
    if (!anyDigit) {
        return 0.0;
    }
    const double value = static_cast<double>(mantissa) / PowersOfTen[decimals];
    return negative ? -value : value;
}

double LeadingNumber(std::string_view text) {
    if (text.size() == 1) { // most strokes and pars
        return IsDigit(text[0]) ? text[0] - '0' : 0.0;
    }
    if (const auto plain = PlainLeadingNumber(text)) {
        return *plain;
    }
    return GeneralLeadingNumber(text);
}

std::string NumberText(double x) {
    // Whole numbers below 10^15 are written digit by digit, the common case by far.
    if (x > -1e15 && x < 1e15 && x == std::trunc(x)) {
        auto whole = static_cast<std::uint64_t>(std::fabs(x));
        char buffer[20];
        char* end = buffer + sizeof buffer;
        char* p = end;
        do {
            *--p = static_cast<char>('0' + whole % 10);
            whole /= 10;
        } while (whole != 0);
        *--p = x < 0 ? '-' : ' ';
        return std::string(p, end);
    }
    std::string digits = GeneralText(std::fabs(x), 15);
    for (char& c : digits) {
        if (c == 'e') {
            c = 'E';
        }
    }
    if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.') {
        digits.erase(0, 1);
    }
    return (x < 0 ? "-" : " ") + digits;
}

std::string PlainNumberText(double x) {
    std::string text = NumberText(x);
    if (!text.empty() && text.front() == ' ') {
        text.erase(0, 1);
    }
    return text;
}

double NK(double z) {
    return std::floor(z * 100.0) / 100.0;
}

namespace {

bool SameLetters(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lower[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

bool MarksNoScore(std::string_view entry) {
    return entry == "-" || SameLetters(entry, "x") || SameLetters(entry, "nr") ||
           SameLetters(entry, "p") || SameLetters(entry, "pu");
}

} // namespace holecraft
