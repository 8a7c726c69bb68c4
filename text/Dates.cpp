#include "text/Dates.h"

#include "text/Blanks.h"
#include "text/DigitsValue.h"

#include <chrono>

namespace holecraft {

namespace {

// The digits of a whole number of exactly `width` digits at the text's start.
std::optional<int> Digits(std::string_view text, std::size_t width) {
    return text.size() < width ? std::nullopt : DigitsValue<int>(text.substr(0, width));
}

std::optional<Day> DayOf(int year, int month, int day) {
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok()) {
        return std::nullopt;
    }
    return static_cast<Day>(std::chrono::sys_days(date).time_since_epoch().count());
}

} // namespace

std::optional<Day> ReadDate(std::string_view text) {
    text = WithoutBlanks(text, SpacesAndTabs);
    // What follows the date, a time for instance, must stand apart from it.
    const auto ends = [&](std::size_t at) {
        return text.size() == at || text[at] == ' ' || text[at] == 'T';
    };
    const auto year = Digits(text, 4);
    if (year && text.size() >= 10 && (text[4] == '-' || text[4] == '/') && text[7] == text[4] &&
        ends(10)) {
        const auto month = Digits(text.substr(5), 2);
        const auto day = Digits(text.substr(8), 2);
        if (month && day) {
            return DayOf(*year, *month, *day);
        }
        return std::nullopt;
    }
    const auto day = Digits(text, 2);
    if (day && text.size() >= 10 && text[2] == '.' && text[5] == '.' && ends(10)) {
        const auto month = Digits(text.substr(3), 2);
        const auto european = Digits(text.substr(6), 4);
        if (month && european) {
            return DayOf(*european, *month, *day);
        }
    }
    return std::nullopt;
}

std::string DateText(Day day) {
    const std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(day))};
    const auto two = [](unsigned value) {
        return std::string(value < 10 ? "0" : "") + std::to_string(value);
    };
    const int year = static_cast<int>(date.year());
    std::string text = std::to_string(year);
    text.insert(0, year >= 0 && year < 1000 ? 4 - text.size() : 0, '0');
    return text + "-" + two(static_cast<unsigned>(date.month())) + "-" +
           two(static_cast<unsigned>(date.day()));
}

} // namespace holecraft
