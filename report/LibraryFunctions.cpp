// The libraries a workbook takes, loaded at the first workbook: each function found by the
// name the library's header gives it, with the type the header gives it.
#include "files/LoadedLibrary.h"
#include "report/XlsxFunctions.h"
#include "report/ZipFunctions.h"

#include <type_traits>

namespace holecraft::report {

namespace {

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

// Sets each member of the table to the library's function of its name; the first name the
// library lacks, or null.
#define HOLECRAFT_FIND(name)                                                                       \
    functions.name = library.Find<std::remove_pointer_t<decltype(&::name)>>(#name);                \
    if (functions.name == nullptr) {                                                               \
        return #name;                                                                              \
    }

} // namespace

const Result<XlsxFunctions, std::string>& LoadXlsx() {
    static const auto loaded = LoadFunctions<XlsxFunctions>(
        HOLECRAFT_XLSXWRITER_LIBRARY,
        [](const LoadedLibrary& library, XlsxFunctions& functions) -> const char* {
            HOLECRAFT_XLSX_FUNCTIONS(HOLECRAFT_FIND)
            return nullptr;
        });
    return loaded;
}

const Result<ZipFunctions, std::string>& LoadZip() {
    static const auto loaded = LoadFunctions<ZipFunctions>(
        HOLECRAFT_ZIP_LIBRARY,
        [](const LoadedLibrary& library, ZipFunctions& functions) -> const char* {
            HOLECRAFT_ZIP_FUNCTIONS(HOLECRAFT_FIND)
            return nullptr;
        });
    return loaded;
}

#undef HOLECRAFT_FIND

} // namespace holecraft::report
