#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace holecraft {

/// The value of a text of digits alone, 0 to 9 and nothing else (no sign, blank or point),
/// as exports and the command line give indexes, holes, dates and counts; nothing for any
/// other text, or for a value the type does not hold.
template <typename Whole> std::optional<Whole> DigitsValue(std::string_view text) {
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt; // from_chars would take a minus sign
    }
    Whole value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace holecraft
