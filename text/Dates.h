#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace holecraft {

/// A day as a count from 1970-01-01.
using Day = std::int32_t;

/// Which comes first in a date of numbers alone, such as 03/04/2019: European exports put
/// the day first, American ones the month.
enum class DayOrder : std::uint8_t { Unknown, DayFirst, MonthFirst };

/// A date's text as read, before its file's order of day and month may be known.
struct DateReading {
    enum class Kind : std::uint8_t {
        None,       // an empty text: no date
        Read,       // one day, whatever the order
        Either,     // a day in each order, such as 03/04/2019
        Unreadable, // no date of a form exports write, or a day no calendar has
    };
    Kind kind = Kind::None;
    Day day = 0;        // the day; for Either, read day first
    Day monthFirst = 0; // for Either, read month first
    /// For Read: the one order a date of numbers allows (28/10/2019: the day first).
    DayOrder shows = DayOrder::Unknown;

    /// The day in the order given, which Either needs.
    Day In(DayOrder order) const {
        return kind == Kind::Either && order == DayOrder::MonthFirst ? monthFirst : day;
    }
};

/// A date as exports write it, perhaps with a time of day after it (14:30, 14:30:05.123,
/// 2:30 PM, 2019-10-28T14:30:05Z, +02:00), which must be a real one: any other text after
/// the date makes it unreadable:
///   2019-10-28 and 2019/10/28, the year first;
///   28.10.2019 and 28.10.19, the day first, as dotted dates always are;
///   28/10/2019, 10/28/2019, 28-10-19 and the like, in the order their file uses;
///   28 Oct 2019, 28-Oct-19, Oct 28, 2019 and October 28 2019, with English month names.
/// Two-digit years are 1969 to 2068, as the C library reads them.
DateReading ReadDateText(std::string_view text);

/// The day of a date in the order given; nothing where the text is no date, or one that the
/// order does not allow or must decide and does not.
std::optional<Day> ReadDate(std::string_view text, DayOrder order = DayOrder::Unknown);

/// The day as the reports write it: 2026-04-04.
std::string DateText(Day day);

/// 28 October 2019, to say which day a date of numbers would be.
std::string DateInWords(Day day);

} // namespace holecraft
