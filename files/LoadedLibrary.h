#pragma once

#include "result/Result.h"

#include <string>
#include <type_traits>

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

/// A table of a library's functions, loaded from the library of that file name: `fill` sets
/// each member and gives the first name the library lacks, or null. Or why it could not be.
template <typename Functions, typename Fill>
Result<Functions, std::string> LoadFunctions(const char* fileName, const Fill& fill) {
    auto library = LoadedLibrary::Load(fileName);
    if (!library) {
        return "cannot load " + std::string(fileName) + ": " + library.Error();
    }
    Functions functions;
    if (const char* missing = fill(library.Value(), functions)) {
        return std::string(fileName) + " has no function " + missing;
    }
    return functions;
}

/// For a `fill` of LoadFunctions, whose arguments are `library` and `functions`: sets the
/// member of that name to the library's function of that name, with the type its header
/// gives it, or gives the name where the library lacks it.
#define HOLECRAFT_FIND_FUNCTION(name)                                                              \
    functions.name = library.Find<std::remove_pointer_t<decltype(&::name)>>(#name);                \
    if (functions.name == nullptr) {                                                               \
        return #name;                                                                              \
    }

} // namespace holecraft
