#pragma once

#include <string>

namespace holecraft::testing {

/// Puts the process in German, a language that writes "0,50", for as long as it lives, as
/// the window is under LC_ALL=de_DE.UTF-8, and back in the C locale after. The test setup
/// installs the locale; where it is missing, `installed()` is false.
class CommaLocale {
public:
    CommaLocale();
    ~CommaLocale();
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool installed() const { return installed_; }

private:
    bool installed_ = false;
};

/// The number as printf writes it in the C locale, whatever locale the process is in.
std::string PrintedInC(const char* format, double value);

} // namespace holecraft::testing
