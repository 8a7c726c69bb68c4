#pragma once

#include <string>

namespace holecraft {

/// Standard error held back while a library that prints its failures there runs, so that
/// they can be said in the program's own words: what is written to it meanwhile, by any
/// thread, is kept and given back by Release. Where it cannot be held, it is left alone.
class HeldStandardError {
public:
    HeldStandardError();
    HeldStandardError(const HeldStandardError&) = delete;
    HeldStandardError& operator=(const HeldStandardError&) = delete;
    /// Puts standard error back, passing on what was held.
    ~HeldStandardError();

    /// Puts standard error back and gives what was written to it meanwhile.
    std::string Release();

private:
    int saved_ = -1; // standard error as it was
    int held_ = -1;  // the file that stands in for it
};

} // namespace holecraft
