/*
 * Both parts change the locale of the whole process, one for an object's lifetime and the other
 * for a single snprintf call.
 */
#include "tests/support/CommaLocale.h"

#include <clocale>
#include <cstdio>
#include <locale>

namespace holecraft::testing {

CommaLocale::CommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            installed_ = *std::localeconv()->decimal_point == ',';
            break;
        }
    }
}

CommaLocale::~CommaLocale() {
    std::setlocale(LC_ALL, "C");
}

std::string PrintedInC(const char* format, double value) {
    // Copied, since the next setlocale call may overwrite the text behind the returned pointer.
    const std::string was = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "C");
    char text[400];
    std::snprintf(text, sizeof text, format, value);
    std::setlocale(LC_NUMERIC, was.c_str());
    return text;
}

} // namespace holecraft::testing
