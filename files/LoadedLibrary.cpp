#include "files/LoadedLibrary.h"

#include <dlfcn.h>

namespace holecraft {

Result<LoadedLibrary, std::string> LoadedLibrary::Load(const char* fileName) {
    // Local, so that its names never stand in for the program's own.
    void* handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror(); // NOLINT(concurrency-mt-unsafe): one a thread in glibc
        return std::string(why != nullptr ? why : fileName);
    }
    return LoadedLibrary(handle);
}

void* LoadedLibrary::Symbol(const char* name) const {
    return dlsym(handle_, name);
}

} // namespace holecraft
