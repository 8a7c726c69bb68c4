#include "text/NumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace holecraft {

namespace {

std::string Written(double value, std::chars_format format, int precision) {
    // Room for every double in fixed notation to the few decimals the reports use; a
    // figure larger than that is written in general notation instead.
    char text[400];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, format, precision);
    if (error != std::errc()) {
        return Written(value, std::chars_format::general, 17);
    }
    return std::string(text, end);
}

} // namespace

std::string FixedText(double value, int decimals) {
    return Written(value, std::chars_format::fixed, decimals);
}

std::string GeneralText(double value, int significant) {
    return Written(value, std::chars_format::general, significant);
}

} // namespace holecraft
