/*
 * Unpacks a zip archive held in memory into a map, using libzip.
 */
#include "tests/support/ZipParts.h"

#include <zip.h>

namespace holecraft::testing {

std::map<std::string, std::string> ZipParts(std::string_view archive) {
    std::map<std::string, std::string> parts;
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with the caller: libzip does not free it, so the archive's bytes
    // must last until the discard below.
    zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
    zip_t* zip = source != nullptr ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (zip == nullptr) {
        // A failed open leaves the source with the caller; a null source is accepted.
        zip_source_free(source);
        zip_error_fini(&error);
        return parts;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        zip_file_t* file =
            zip_stat_index(zip, index, 0, &stat) == 0 ? zip_fopen_index(zip, index, 0) : nullptr;
        if (file == nullptr) {
            // An entry that cannot be opened is left out.
            continue;
        }
        std::string bytes(static_cast<std::size_t>(stat.size), '\0');
        const zip_int64_t read = zip_fread(file, bytes.data(), bytes.size());
        zip_fclose(file);
        // A failed read leaves the part present but empty, and a short one keeps the bytes that
        // came.
        bytes.resize(read < 0 ? 0 : static_cast<std::size_t>(read));
        parts[stat.name] = std::move(bytes);
    }
    zip_discard(zip); // and with it the source
    zip_error_fini(&error);
    return parts;
}

std::map<std::string, std::string> ZipPartsButTheTime(std::string_view archive) {
    auto parts = ZipParts(archive);
    // Erasing a missing name does nothing, so an archive without this part comes back whole.
    parts.erase("docProps/core.xml");
    return parts;
}

} // namespace holecraft::testing
