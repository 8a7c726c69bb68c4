#pragma once

#include "result/Result.h"

#include <string>

namespace holecraft {

/// A shared library loaded when it is first needed rather than when the program starts, so
/// that a program that never needs it neither maps it nor pays for it; and its functions.
class LoadedLibrary {
public:
    /// Loads the library of that file name, where the system finds libraries
    /// ("libzip.so.4"); or says why it could not, in the system's words.
    static Result<LoadedLibrary, std::string> Load(const char* fileName);

    /// The function of that name, with the type the library's header gives it; null where
    /// the library has none.
    template <typename Function> Function* Find(const char* name) const {
        return reinterpret_cast<Function*>(Symbol(name));
    }

private:
    explicit LoadedLibrary(void* handle) : handle_(handle) {}
    void* Symbol(const char* name) const;

    void* handle_; // never unloaded: its functions may be called until the program ends
};

} // namespace holecraft
