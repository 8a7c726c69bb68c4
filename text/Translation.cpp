#include "text/Translation.h"

#include <clocale>
#include <filesystem>
#include <string>

#include <libintl.h>

namespace holecraft {

namespace {

constexpr const char* Domain = "holecraft";

// The folder of the catalogs nearest the program: the build's, or the installed ones.
std::filesystem::path CatalogFolder() {
    std::error_code failed;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) {
        return {};
    }
    const auto folder = program.parent_path().parent_path();
    for (const auto& catalogs : {folder / "locale", folder / "share" / "locale"}) {
        if (std::filesystem::is_directory(catalogs, failed)) {
            return catalogs;
        }
    }
    return {};
}

} // namespace

void UseTheUsersLanguage() {
    // The messages' category only: numbers are written by the program's own rules, and the
    // window's toolkit sets the others for itself.
    // NOLINTNEXTLINE(concurrency-mt-unsafe): at the start, before any thread
    std::setlocale(LC_MESSAGES, "");
    const auto folder = CatalogFolder();
    if (!folder.empty()) {
        bindtextdomain(Domain, folder.c_str());
    }
    bind_textdomain_codeset(Domain, "UTF-8");
}

const char* Translated(const char* english) {
    // The catalog keeps its header under the empty text, which is no text of the program's.
    return *english == '\0' ? english : dgettext(Domain, english);
}

const char* Translated(const char* one, const char* many, unsigned long count) {
    return dngettext(Domain, one, many, count);
}

const char* TranslatedIn(const char* context, const char* english) {
    // gettext keeps a context before its text, the two parted by an EOT.
    const std::string key = std::string(context) + '\004' + english;
    const char* translated = dgettext(Domain, key.c_str());
    return translated == key.c_str() ? english : translated;
}

} // namespace holecraft
