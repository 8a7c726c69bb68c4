#include "NumberRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace holecraft {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsDropped(char c) {
    return c == ' ' || c == '\t' || c == '\n';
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

} // namespace

double LeadingNumber(std::string_view text) {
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

std::string NumberText(double x) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x), std::chars_format::general, 15);
    std::string digits(buffer, result.ptr);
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

} // namespace holecraft
