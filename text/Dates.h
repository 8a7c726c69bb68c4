#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace holecraft {

/// A day as a count from 1970-01-01.
using Day = std::int32_t;

/// A date as exports write it: 2026-04-04 or 2026/04/04, or 04.04.2026 as European ones do,
/// perhaps with a time after it; nothing for anything else or a day no calendar has.
std::optional<Day> ReadDate(std::string_view text);

/// The day as the reports write it: 2026-04-04.
std::string DateText(Day day);

} // namespace holecraft
