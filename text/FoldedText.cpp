#include "text/FoldedText.h"

#include "text/Words.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace holecraft {

std::string FoldedText(std::string_view utf8) {
    const bool ascii = std::all_of(utf8.begin(), utf8.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        std::string lowered(utf8);
        std::transform(lowered.begin(), lowered.end(), lowered.begin(), AsciiLower);
        return lowered;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* folding = icu::Normalizer2::getNFKCCasefoldInstance(status);
    if (U_FAILURE(status)) {
        return std::string(utf8);
    }
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    const icu::UnicodeString folded = folding->normalize(text, status);
    if (U_FAILURE(status)) {
        return std::string(utf8);
    }
    std::string out;
    folded.toUTF8String(out);
    return out;
}

} // namespace holecraft
