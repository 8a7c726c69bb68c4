// The libraries a workbook takes, loaded at the first workbook: each function found by the
// name the library's header gives it, with the type the header gives it.
#include "files/LoadedLibrary.h"
#include "report/XlsxFunctions.h"
#include "report/ZipFunctions.h"

#include <type_traits>

namespace holecraft::report {

const Result<XlsxFunctions, std::string>& LoadXlsx() {
    static const auto loaded = LoadFunctions<XlsxFunctions>(
        HOLECRAFT_XLSXWRITER_LIBRARY,
        [](const LoadedLibrary& library, XlsxFunctions& functions) -> const char* {
            HOLECRAFT_XLSX_FUNCTIONS(HOLECRAFT_FIND_FUNCTION)
            return nullptr;
        });
    return loaded;
}

const Result<ZipFunctions, std::string>& LoadZip() {
    static const auto loaded = LoadFunctions<ZipFunctions>(
        HOLECRAFT_ZIP_LIBRARY,
        [](const LoadedLibrary& library, ZipFunctions& functions) -> const char* {
            HOLECRAFT_ZIP_FUNCTIONS(HOLECRAFT_FIND_FUNCTION)
            return nullptr;
        });
    return loaded;
}

} // namespace holecraft::report
