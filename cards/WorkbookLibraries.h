/*
 * Declares two tables of function pointers, one for libzip and one for expat, and the loaders that
 * fill them at run time. Each library has one macro that lists its functions, and the table's
 * members are generated from that list. The loaders pass the same list to a second macro that
 * looks the functions up, so a function added to a list gains both its member and its lookup.
 */
#pragma once

#include "result/Result.h"

#include <expat.h>
#include <zip.h>

#include <string>

namespace holecraft {

// The functions of libzip that reading a workbook's parts takes.
#define HOLECRAFT_UNZIP_FUNCTIONS(F)                                                               \
    F(zip_source_buffer_create)                                                                    \
    F(zip_source_free)                                                                             \
    F(zip_open_from_source)                                                                        \
    F(zip_discard)                                                                                 \
    F(zip_error_init)                                                                              \
    F(zip_error_strerror)                                                                          \
    F(zip_error_fini)                                                                              \
    F(zip_name_locate)                                                                             \
    F(zip_fopen_index)                                                                             \
    F(zip_fread)                                                                                   \
    F(zip_fclose)

/// libzip, loaded at the first workbook read, as it is at the first one written.
struct UnzipFunctions {
// Takes each pointer's type from the library's own header, so a call through the table is checked
// like a direct one. The decltype is unevaluated and needs no linking to the function.
#define HOLECRAFT_UNZIP_MEMBER(name) decltype(&::name) name = nullptr;
    // For zip_fread this expands to decltype(&::zip_fread) zip_fread = nullptr;.
    HOLECRAFT_UNZIP_FUNCTIONS(HOLECRAFT_UNZIP_MEMBER)
#undef HOLECRAFT_UNZIP_MEMBER
};
// The outcome is kept in a static, so the reference stays valid for later callers. A failure is
// kept too, with its reason, and is not tried again.
const Result<UnzipFunctions, std::string>& LoadUnzip();

// The functions of expat that reading a workbook's XML takes.
#define HOLECRAFT_EXPAT_FUNCTIONS(F)                                                               \
    F(XML_ParserCreate)                                                                            \
    F(XML_ParserFree)                                                                              \
    F(XML_SetUserData)                                                                             \
    F(XML_SetElementHandler)                                                                       \
    F(XML_SetCharacterDataHandler)                                                                 \
    F(XML_Parse)                                                                                   \
    F(XML_GetErrorCode)                                                                            \
    F(XML_ErrorString)                                                                             \
    F(XML_StopParser)

/// expat, loaded at the first workbook read.
struct ExpatFunctions {
// As for libzip: the member has the name and the pointer type of the function it stands for.
#define HOLECRAFT_EXPAT_MEMBER(name) decltype(&::name) name = nullptr;
    HOLECRAFT_EXPAT_FUNCTIONS(HOLECRAFT_EXPAT_MEMBER)
#undef HOLECRAFT_EXPAT_MEMBER
};
// Like LoadUnzip, this loads once and returns the same table or the same reason at each call.
const Result<ExpatFunctions, std::string>& LoadExpat();

} // namespace holecraft
