#pragma once

#include "result/Result.h"

#include <zip.h>

#include <string>

namespace holecraft::report {

// The functions of libzip that setting the charts' error bars takes.
#define HOLECRAFT_ZIP_FUNCTIONS(F)                                                                 \
    F(zip_open)                                                                                    \
    F(zip_close)                                                                                   \
    F(zip_discard)                                                                                 \
    F(zip_strerror)                                                                                \
    F(zip_error_init_with_code)                                                                    \
    F(zip_error_strerror)                                                                          \
    F(zip_error_fini)                                                                              \
    F(zip_get_num_entries)                                                                         \
    F(zip_get_name)                                                                                \
    F(zip_stat_index)                                                                              \
    F(zip_fopen_index)                                                                             \
    F(zip_fread)                                                                                   \
    F(zip_fclose)                                                                                  \
    F(zip_source_buffer)                                                                           \
    F(zip_source_free)                                                                             \
    F(zip_file_replace)

/// libzip, loaded when the first workbook is written, as libxlsxwriter is; each member is the
/// library's function of that name.
struct ZipFunctions {
#define HOLECRAFT_ZIP_MEMBER(name) decltype(&::name) name = nullptr;
    HOLECRAFT_ZIP_FUNCTIONS(HOLECRAFT_ZIP_MEMBER)
#undef HOLECRAFT_ZIP_MEMBER
};

/// The library's functions, loaded at the first call; or why it could not be loaded.
const Result<ZipFunctions, std::string>& LoadZip();

/// The functions, once LoadZip has given them.
inline const ZipFunctions& Zip() {
    return LoadZip().Value();
}

} // namespace holecraft::report
