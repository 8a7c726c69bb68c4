#pragma once

#include <string_view>

namespace holecraft {

/// The month, 1 to 12, that a word of a date names, in any case and with or without the
/// point of an abbreviation: in English ("Oct", "October", "Sept"), and in German, French,
/// Spanish, Italian, Dutch and Swedish by ICU's own names of the months, whole and short
/// ("4. Apr. 2026", "4 avr. 2026", "4 avril 2026", "12. März 2026"). 0 for no month.
int MonthNamed(std::string_view word);

} // namespace holecraft
