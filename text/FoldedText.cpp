#include "text/FoldedText.h"

#include "files/LoadedLibrary.h"
#include "text/Words.h"

#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/uvernum.h>

#include <algorithm>
#include <optional>
#include <type_traits>
#include <vector>

namespace holecraft {

namespace {

// ICU's names carry its version ("unorm2_normalize_72"), as its headers rename them.
#define HOLECRAFT_QUOTED(name) #name
#define HOLECRAFT_ICU_NAME(name) HOLECRAFT_QUOTED(name)

// The four functions of ICU that folding takes. ICU is loaded at the first name that is not
// plain ASCII, not when the program starts: holecraft-rate would otherwise map ICU's 30 MB
// of data however few names it compares, and the window pays for none of it until then.
struct Folding {
    decltype(&unorm2_getNFKCCasefoldInstance) instance;
    decltype(&unorm2_normalize) normalize;
    decltype(&u_strFromUTF8WithSub) fromUtf8; // bytes that are no UTF-8 become U+FFFD
    decltype(&u_strToUTF8) toUtf8;
};

std::optional<Folding> LoadFolding() {
    auto icu = LoadedLibrary::Load("libicuuc.so." HOLECRAFT_ICU_NAME(U_ICU_VERSION_MAJOR_NUM));
    if (!icu) {
        return std::nullopt;
    }
    const LoadedLibrary& library = icu.Value();
// A function of ICU's by its name in the headers, with the type they give it.
#define HOLECRAFT_ICU_FUNCTION(name)                                                               \
    library.Find<std::remove_pointer_t<decltype(&name)>>(HOLECRAFT_ICU_NAME(name))
    const Folding folding{HOLECRAFT_ICU_FUNCTION(unorm2_getNFKCCasefoldInstance),
                          HOLECRAFT_ICU_FUNCTION(unorm2_normalize),
                          HOLECRAFT_ICU_FUNCTION(u_strFromUTF8WithSub),
                          HOLECRAFT_ICU_FUNCTION(u_strToUTF8)};
#undef HOLECRAFT_ICU_FUNCTION
    if (!folding.instance || !folding.normalize || !folding.fromUtf8 || !folding.toUtf8) {
        return std::nullopt;
    }
    return folding;
}

constexpr UChar32 ReplacementCharacter = 0xfffd;

// ICU's functions once, for every thread that folds.
const Folding* IcuFolding() {
    static const std::optional<Folding> folding = LoadFolding();
    return folding ? &*folding : nullptr;
}

// Runs an ICU conversion into a buffer, sized by asking first: what it writes, or nothing
// where it fails.
template <typename Unit, typename Convert>
std::optional<std::vector<Unit>> Converted(const Convert& convert) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = convert(nullptr, 0, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
        return std::nullopt;
    }
    std::vector<Unit> out(static_cast<std::size_t>(length) + 1);
    status = U_ZERO_ERROR;
    convert(out.data(), static_cast<int32_t>(out.size()), &status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(length));
    return out;
}

std::optional<std::string> FoldedByIcu(std::string_view utf8) {
    const Folding* icu = IcuFolding();
    if (icu == nullptr) {
        return std::nullopt;
    }
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* folding = icu->instance(&status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    const auto text = Converted<UChar>([&](UChar* out, int32_t room, UErrorCode* error) {
        int32_t length = 0;
        icu->fromUtf8(out, room, &length, utf8.data(), static_cast<int32_t>(utf8.size()),
                      ReplacementCharacter, nullptr, error);
        return length;
    });
    if (!text) {
        return std::nullopt;
    }
    const auto folded = Converted<UChar>([&](UChar* out, int32_t room, UErrorCode* error) {
        return icu->normalize(folding, text->data(), static_cast<int32_t>(text->size()), out, room,
                              error);
    });
    if (!folded) {
        return std::nullopt;
    }
    const auto bytes = Converted<char>([&](char* out, int32_t room, UErrorCode* error) {
        int32_t length = 0;
        icu->toUtf8(out, room, &length, folded->data(), static_cast<int32_t>(folded->size()),
                    error);
        return length;
    });
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

} // namespace

std::string FoldedText(std::string_view utf8) {
    const bool ascii = std::all_of(utf8.begin(), utf8.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        std::string lowered(utf8);
        std::transform(lowered.begin(), lowered.end(), lowered.begin(), AsciiLower);
        return lowered;
    }
    // Where ICU cannot be had, or cannot fold the text, the text is compared as it stands.
    return FoldedByIcu(utf8).value_or(std::string(utf8));
}

} // namespace holecraft
