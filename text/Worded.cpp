#include "text/Worded.h"

#include "text/NumberText.h"
#include "text/Translation.h"

namespace holecraft {

namespace {

// The pattern with %1 to %9 replaced by the parts; a part past the last given stays a
// placeholder, so that a catalog's slip shows rather than vanishes.
std::string Filled(std::string_view pattern, std::initializer_list<std::string_view> parts) {
    std::string text;
    text.reserve(pattern.size() + 16 * parts.size());
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        const char next = k + 1 < pattern.size() ? pattern[k + 1] : '\0';
        const auto part = static_cast<std::size_t>(next - '1');
        if (pattern[k] == '%' && next >= '1' && next <= '9' && part < parts.size()) {
            text += *(parts.begin() + part);
            ++k;
        } else {
            text += pattern[k];
        }
    }
    return text;
}

std::string Separated(std::uint64_t count, std::string_view separator) {
    std::string digits = std::to_string(count);
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), separator);
    }
    return digits;
}

} // namespace

std::string Worded(const char* english, std::initializer_list<std::string_view> parts) {
    return Filled(Translated(english), parts);
}

std::string WordedCount(const char* one, const char* many, std::uint64_t count,
                        std::initializer_list<std::string_view> parts) {
    const std::string counted = CountText(count);
    std::string text = Filled(Translated(one, many, count), {counted});
    // The count is in; the parts move up one, from %2.
    std::string shifted;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '%' && k + 1 < text.size() && text[k + 1] >= '2' && text[k + 1] <= '9') {
            shifted += '%';
            shifted += static_cast<char>(text[k + 1] - 1);
            ++k;
        } else {
            shifted += text[k];
        }
    }
    return Filled(shifted, parts);
}

std::string CountText(std::uint64_t count) {
    // Translators: the separator between thousands in a count, as in 10,000,000.
    return Separated(count, TranslatedIn("thousands separator", ","));
}

std::string DecimalText(double value, int decimals) {
    return WithDecimalMark(FixedText(value, decimals));
}

std::string WithDecimalMark(std::string number) {
    // Translators: the decimal mark of a number, as in 0.50.
    const std::string_view mark = TranslatedIn("decimal mark", ".");
    if (mark == ".") {
        return number;
    }
    const std::size_t point = number.find('.');
    if (point != std::string::npos) {
        number.replace(point, 1, mark);
    }
    return number;
}

std::string ListOfNumbers(const std::vector<int>& numbers) {
    std::vector<std::string> texts;
    texts.reserve(numbers.size());
    for (const int number : numbers) {
        texts.push_back(std::to_string(number));
    }
    return ListOfTexts(texts);
}

std::string ListOfTexts(const std::vector<std::string>& texts) {
    if (texts.empty()) {
        return {};
    }
    std::string text = texts.front();
    for (std::size_t i = 1; i + 1 < texts.size(); ++i) {
        text += ", " + texts[i];
    }
    if (texts.size() > 1) {
        // Translators: the last two items of a list, as in "3, 7 and 9".
        text = Worded("%1 and %2", {text, texts.back()});
    }
    return text;
}

} // namespace holecraft
