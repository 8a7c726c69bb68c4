// The libraries reading a workbook takes, loaded at the first workbook read: a program that
// reads only CSV never maps them.
#include "cards/WorkbookLibraries.h"

#include "files/LoadedLibrary.h"

namespace holecraft {

const Result<UnzipFunctions, std::string>& LoadUnzip() {
    static const auto loaded = LoadFunctions<UnzipFunctions>(
        HOLECRAFT_ZIP_LIBRARY,
        [](const LoadedLibrary& library, UnzipFunctions& functions) -> const char* {
            HOLECRAFT_UNZIP_FUNCTIONS(HOLECRAFT_FIND_FUNCTION)
            return nullptr;
        });
    return loaded;
}

const Result<ExpatFunctions, std::string>& LoadExpat() {
    static const auto loaded = LoadFunctions<ExpatFunctions>(
        HOLECRAFT_EXPAT_LIBRARY,
        [](const LoadedLibrary& library, ExpatFunctions& functions) -> const char* {
            HOLECRAFT_EXPAT_FUNCTIONS(HOLECRAFT_FIND_FUNCTION)
            return nullptr;
        });
    return loaded;
}

} // namespace holecraft
