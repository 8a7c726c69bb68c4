#include "text/Dates.h"

#include "text/Blanks.h"
#include "text/DigitsValue.h"
#include "text/MonthNames.h"
#include "text/Translation.h"
#include "text/Worded.h"
#include "text/Words.h"

#include <array>
#include <chrono>

namespace holecraft {

namespace {

std::optional<Day> DayOf(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1 || day > 31) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok()) {
        return std::nullopt;
    }
    return static_cast<Day>(std::chrono::sys_days(date).time_since_epoch().count());
}

// A date's parts: up to three numbers or words, and what stands between them.
struct DateParts {
    std::array<std::string_view, 3> part{};
    std::array<char, 2> between{}; // the separator after the first and after the second part
    bool whole = false;            // three parts, and nothing after them but a time
    std::size_t end = 0;           // where what follows the date begins
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// A letter of a month's name: ASCII, or a byte of a letter beyond it in UTF-8 ("März").
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           static_cast<unsigned char>(c) >= 0x80;
}

DateParts PartsOf(std::string_view text) {
    DateParts parts;
    std::size_t at = 0;
    for (std::size_t p = 0; p < 3; ++p) {
        const std::size_t begin = at;
        const bool digits = at < text.size() && IsDigit(text[at]);
        while (at < text.size() && (digits ? IsDigit(text[at]) : IsLetter(text[at]))) {
            ++at;
        }
        // "septiembre" is the longest month's name read, 10 letters; a number has at most 4.
        if (at == begin || at - begin > (digits ? 9U : 12U)) {
            return parts;
        }
        parts.part[p] = text.substr(begin, at - begin);
        if (p == 2) {
            break;
        }
        // One separator, or a comma and a space as in "Oct 28, 2019".
        if (at == text.size() || !(text[at] == '-' || text[at] == '/' || text[at] == '.' ||
                                   text[at] == ' ' || text[at] == ',')) {
            return parts;
        }
        parts.between[p] = text[at++];
        // ", " as in "Oct 28, 2019", and ". " after a day or an abbreviation, as German and
        // French dates write it: "4. Apr. 2026", "4 avr. 2026".
        if ((parts.between[p] == ',' || parts.between[p] == '.') && at < text.size() &&
            text[at] == ' ') {
            ++at;
        }
    }
    // What follows the date, a time for instance, must stand apart from it.
    parts.whole = at == text.size() || text[at] == ' ' || text[at] == 'T';
    parts.end = at;
    return parts;
}

// Reads a number of `least` to `most` digits at `at`, no greater than `top`.
bool TakeNumber(std::string_view text, std::size_t& at, std::size_t least, std::size_t most,
                int top, int& value) {
    std::size_t digits = 0;
    value = 0;
    while (at + digits < text.size() && digits < most && IsDigit(text[at + digits])) {
        value = value * 10 + (text[at + digits] - '0');
        ++digits;
    }
    at += digits;
    return digits >= least && value <= top;
}

bool TakeWord(std::string_view text, std::size_t& at, std::string_view word) {
    if (text.size() - at < word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = text[at + i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != word[i]) {
            return false;
        }
    }
    at += word.size();
    return true;
}

void SkipBlanks(std::string_view text, std::size_t& at) {
    while (at < text.size() && text[at] == ' ') {
        ++at;
    }
}

// Whether what follows a date is a time of day as exports write it, or nothing: 14:30,
// 14:30:05, 14:30:05.123, 2:30 PM, with a zone of Z, +02:00, +0200, UTC or GMT; after a
// blank or the T of 2019-10-28T14:30:05Z.
bool IsTimeOfDay(std::string_view text) {
    std::size_t at = 0;
    SkipBlanks(text, at);
    if (at == text.size()) {
        return true;
    }
    if (at == 0 && text[at] == 'T') {
        ++at;
    }
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (!TakeNumber(text, at, 1, 2, 23, hour) || at == text.size() || text[at++] != ':' ||
        !TakeNumber(text, at, 2, 2, 59, minute)) {
        return false;
    }
    if (at < text.size() && text[at] == ':') {
        ++at;
        if (!TakeNumber(text, at, 2, 2, 60, second)) {
            return false;
        }
        if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
            const std::size_t point = ++at;
            while (at < text.size() && IsDigit(text[at])) {
                ++at;
            }
            if (at == point) {
                return false;
            }
        }
    }
    SkipBlanks(text, at);
    for (const std::string_view half : {"am", "pm", "a.m.", "p.m."}) {
        if (TakeWord(text, at, half)) {
            if (hour < 1 || hour > 12) {
                return false;
            }
            SkipBlanks(text, at);
            break;
        }
    }
    if (TakeWord(text, at, "z") || TakeWord(text, at, "utc") || TakeWord(text, at, "gmt")) {
        SkipBlanks(text, at);
    }
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        ++at;
        int offset = 0;
        if (!TakeNumber(text, at, 2, 2, 14, offset)) {
            return false;
        }
        if (at < text.size() && text[at] == ':') {
            ++at;
        }
        if (at < text.size() && IsDigit(text[at]) && !TakeNumber(text, at, 2, 2, 59, offset)) {
            return false;
        }
    }
    SkipBlanks(text, at);
    return at == text.size();
}

std::optional<int> NumberOf(std::string_view digits, std::size_t least, std::size_t most) {
    if (digits.size() < least || digits.size() > most) {
        return std::nullopt;
    }
    return DigitsValue<int>(digits);
}

// A year of four digits, or of two as 1969 to 2068.
std::optional<int> YearOf(std::string_view digits) {
    if (digits.size() == 2) {
        const int year = *DigitsValue<int>(digits);
        return year < 69 ? 2000 + year : 1900 + year;
    }
    return NumberOf(digits, 4, 4);
}

DateReading Read(std::optional<Day> day, DayOrder shows = DayOrder::Unknown) {
    if (!day) {
        return {.kind = DateReading::Kind::Unreadable};
    }
    return {.kind = DateReading::Kind::Read, .day = *day, .shows = shows};
}

// Two numbers and a year, as day first or month first.
DateReading EitherOrder(int first, int second, int year) {
    const auto dayFirst = DayOf(year, second, first);
    const auto monthFirst = DayOf(year, first, second);
    if (dayFirst && monthFirst && *dayFirst != *monthFirst) {
        return {.kind = DateReading::Kind::Either, .day = *dayFirst, .monthFirst = *monthFirst};
    }
    if (dayFirst && monthFirst) {
        return Read(dayFirst); // 05/05/2019 is the same day either way
    }
    if (dayFirst) {
        return Read(dayFirst, DayOrder::DayFirst);
    }
    return Read(monthFirst, DayOrder::MonthFirst);
}

DateReading OfNumbers(const DateParts& parts) {
    const char sep = parts.between[0];
    if (sep != parts.between[1] || !(sep == '-' || sep == '/' || sep == '.')) {
        return {.kind = DateReading::Kind::Unreadable};
    }
    if (const auto year = NumberOf(parts.part[0], 4, 4)) {
        const auto month = NumberOf(parts.part[1], 1, 2);
        const auto day = NumberOf(parts.part[2], 1, 2);
        return Read(month && day ? DayOf(*year, *month, *day) : std::nullopt);
    }
    const auto first = NumberOf(parts.part[0], 1, 2);
    const auto second = NumberOf(parts.part[1], 1, 2);
    const auto year = YearOf(parts.part[2]);
    if (!first || !second || !year) {
        return {.kind = DateReading::Kind::Unreadable};
    }
    if (sep == '.') {
        return Read(DayOf(*year, *second, *first));
    }
    return EitherOrder(*first, *second, *year);
}

// 28 Oct 2019, 28-Oct-19; Oct 28, 2019.
DateReading WithMonthName(const DateParts& parts) {
    const bool dayFirst = IsDigit(parts.part[0].front());
    const int month = MonthNamed(parts.part[dayFirst ? 1 : 0]);
    const auto day = NumberOf(parts.part[dayFirst ? 0 : 1], 1, 2);
    const auto year = IsDigit(parts.part[2].front()) ? YearOf(parts.part[2]) : std::nullopt;
    if (month == 0 || !day || !year) {
        return {.kind = DateReading::Kind::Unreadable};
    }
    return Read(DayOf(*year, month, *day));
}

} // namespace

DateReading ReadDateText(std::string_view text) {
    text = WithoutBlanks(text, SpacesAndTabs);
    if (text.empty()) {
        return {};
    }
    const DateParts parts = PartsOf(text);
    if (!parts.whole || !IsTimeOfDay(text.substr(parts.end))) {
        return {.kind = DateReading::Kind::Unreadable};
    }
    const auto isWord = [&](std::size_t p) { return IsLetter(parts.part[p].front()); };
    if (!isWord(0) && !isWord(1) && !isWord(2)) {
        return OfNumbers(parts);
    }
    return WithMonthName(parts);
}

std::optional<Day> ReadDate(std::string_view text, DayOrder order) {
    const DateReading date = ReadDateText(text);
    switch (date.kind) {
    case DateReading::Kind::Read:
        if (date.shows != DayOrder::Unknown && order != DayOrder::Unknown && date.shows != order) {
            return std::nullopt;
        }
        return date.day;
    case DateReading::Kind::Either:
        if (order == DayOrder::Unknown) {
            return std::nullopt;
        }
        return date.In(order);
    default:
        return std::nullopt;
    }
}

namespace {

std::chrono::year_month_day DateOf(Day day) {
    return std::chrono::year_month_day{std::chrono::sys_days(std::chrono::days(day))};
}

} // namespace

std::string DateText(Day day) {
    const auto date = DateOf(day);
    const auto two = [](unsigned value) {
        return std::string(value < 10 ? "0" : "") + std::to_string(value);
    };
    const int year = static_cast<int>(date.year());
    std::string text = std::to_string(year);
    text.insert(0, year >= 0 && year < 1000 ? 4 - text.size() : 0, '0');
    return text + "-" + two(static_cast<unsigned>(date.month())) + "-" +
           two(static_cast<unsigned>(date.day()));
}

namespace {

// A month's name in the user's language.
const char* MonthInWords(unsigned month) {
    switch (month) {
    case 1:
        return TranslatedIn("month", "January");
    case 2:
        return TranslatedIn("month", "February");
    case 3:
        return TranslatedIn("month", "March");
    case 4:
        return TranslatedIn("month", "April");
    case 5:
        return TranslatedIn("month", "May");
    case 6:
        return TranslatedIn("month", "June");
    case 7:
        return TranslatedIn("month", "July");
    case 8:
        return TranslatedIn("month", "August");
    case 9:
        return TranslatedIn("month", "September");
    case 10:
        return TranslatedIn("month", "October");
    case 11:
        return TranslatedIn("month", "November");
    default:
        return TranslatedIn("month", "December");
    }
}

} // namespace

std::string DateInWords(Day day) {
    const auto date = DateOf(day);
    // Translators: a day in words: %1 the day of the month, %2 the month, %3 the year.
    return Worded("%1 %2 %3", {std::to_string(static_cast<unsigned>(date.day())),
                               MonthInWords(static_cast<unsigned>(date.month())),
                               std::to_string(static_cast<int>(date.year()))});
}

} // namespace holecraft
