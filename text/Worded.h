#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace holecraft {

/// The program's sentences in the user's language, with the numbers in them as the language
/// writes them. Under C or an English locale each is the English it is written in.

/// Marks a text for the catalog where it is written, to be translated where it is shown (by
/// Worded): the English itself, as tables of texts keep it.
constexpr const char* ForTranslation(const char* english) {
    return english;
}

/// The catalog's translation of `english`, its placeholders %1 to %9 filled with `parts` in
/// turn. Any other percent sign stays as it is.
std::string Worded(const char* english, std::initializer_list<std::string_view> parts = {});

/// The same for a sentence about a count, in the plural form the language takes for it: `one`
/// and `many` are the English forms, %1 is the count as CountText writes it, and `parts` fill
/// %2 on.
std::string WordedCount(const char* one, const char* many, std::uint64_t count,
                        std::initializer_list<std::string_view> parts = {});

/// A count with the language's separator between thousands: "10,000,000" in English,
/// "10.000.000" in German.
std::string CountText(std::uint64_t count);

/// A number with that many decimals and the language's decimal mark: "0.50", "0,50".
std::string DecimalText(double value, int decimals);

/// A number written with a decimal point ("-1.25", "3e+100") as the language writes it.
std::string WithDecimalMark(std::string number);

/// Numbers as a sentence lists them: "7", "7 and 9", "3, 7 and 9".
std::string ListOfNumbers(const std::vector<int>& numbers);

/// Texts as a sentence lists them: "a", "a and b", "a, b and c".
std::string ListOfTexts(const std::vector<std::string>& texts);

} // namespace holecraft
