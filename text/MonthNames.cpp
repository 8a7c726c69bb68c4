#include "text/MonthNames.h"

#include "files/LoadedLibrary.h"
#include "text/FoldedText.h"

#include <unicode/udat.h>
#include <unicode/ustring.h>
#include <unicode/uvernum.h>

#include <array>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace holecraft {

namespace {

constexpr std::array<std::string_view, 12> EnglishMonths{
    "january", "february", "march",     "april",   "may",      "june",
    "july",    "august",   "september", "october", "november", "december"};

// The languages whose month names exports write besides English.
constexpr std::array<const char*, 6> Languages{"de", "fr", "es", "it", "nl", "sv"};

#define HOLECRAFT_QUOTED(name) #name
#define HOLECRAFT_ICU_NAME(name) HOLECRAFT_QUOTED(name)

// The functions of ICU that give a language's names of the months. ICU is loaded at the
// first month name that is not English, as it is for folding: most exports never need it.
struct DateSymbols {
    decltype(&udat_open) open;
    decltype(&udat_close) close;
    decltype(&udat_getSymbols) symbol;
    decltype(&u_strToUTF8) toUtf8;
};

std::optional<DateSymbols> LoadDateSymbols() {
    auto i18n = LoadedLibrary::Load("libicui18n.so." HOLECRAFT_ICU_NAME(U_ICU_VERSION_MAJOR_NUM));
    auto uc = LoadedLibrary::Load("libicuuc.so." HOLECRAFT_ICU_NAME(U_ICU_VERSION_MAJOR_NUM));
    if (!i18n || !uc) {
        return std::nullopt;
    }
#define HOLECRAFT_ICU_FUNCTION(library, name)                                                      \
    library.Value().Find<std::remove_pointer_t<decltype(&name)>>(HOLECRAFT_ICU_NAME(name))
    const DateSymbols symbols{
        HOLECRAFT_ICU_FUNCTION(i18n, udat_open), HOLECRAFT_ICU_FUNCTION(i18n, udat_close),
        HOLECRAFT_ICU_FUNCTION(i18n, udat_getSymbols), HOLECRAFT_ICU_FUNCTION(uc, u_strToUTF8)};
#undef HOLECRAFT_ICU_FUNCTION
    if (!symbols.open || !symbols.close || !symbols.symbol || !symbols.toUtf8) {
        return std::nullopt;
    }
    return symbols;
}

// A month's name as compared: folded, without the point of an abbreviation.
std::string Key(std::string_view word) {
    std::string key = FoldedText(word);
    while (!key.empty() && key.back() == '.') {
        key.pop_back();
    }
    return key;
}

// One of ICU's symbols in UTF-8; empty where it has none.
std::string SymbolOf(const DateSymbols& icu, UDateFormat* format, UDateFormatSymbolType type,
                     int32_t index) {
    std::array<UChar, 64> name{};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        icu.symbol(format, type, index, name.data(), static_cast<int32_t>(name.size()), &status);
    if (U_FAILURE(status) || length <= 0 || length > static_cast<int32_t>(name.size())) {
        return {};
    }
    std::array<char, 256> bytes{};
    int32_t written = 0;
    icu.toUtf8(bytes.data(), static_cast<int32_t>(bytes.size()), &written, name.data(), length,
               &status);
    return U_FAILURE(status) ? std::string() : std::string(bytes.data(), written);
}

// Every language's names of the months, whole and short, as written in a date and alone.
std::unordered_map<std::string, int> OtherLanguagesMonths() {
    std::unordered_map<std::string, int> months;
    const auto icu = LoadDateSymbols();
    if (!icu) {
        return months;
    }
    for (const char* language : Languages) {
        UErrorCode status = U_ZERO_ERROR;
        UDateFormat* format =
            icu->open(UDAT_NONE, UDAT_LONG, language, nullptr, 0, nullptr, 0, &status);
        if (U_FAILURE(status) || format == nullptr) {
            continue;
        }
        for (const UDateFormatSymbolType type :
             {UDAT_MONTHS, UDAT_SHORT_MONTHS, UDAT_STANDALONE_MONTHS,
              UDAT_STANDALONE_SHORT_MONTHS}) {
            for (int32_t m = 0; m < 12; ++m) {
                const std::string name = SymbolOf(*icu, format, type, m);
                if (!name.empty()) {
                    months.emplace(Key(name), m + 1);
                }
            }
        }
        icu->close(format);
    }
    return months;
}

} // namespace

int MonthNamed(std::string_view word) {
    const std::string key = Key(word);
    if (key == "sept") {
        return 9;
    }
    for (std::size_t m = 0; m < EnglishMonths.size(); ++m) {
        if (key == EnglishMonths[m] || (key.size() == 3 && EnglishMonths[m].starts_with(key))) {
            return static_cast<int>(m) + 1;
        }
    }
    static const std::unordered_map<std::string, int> others = OtherLanguagesMonths();
    const auto found = others.find(key);
    return found != others.end() ? found->second : 0;
}

} // namespace holecraft
