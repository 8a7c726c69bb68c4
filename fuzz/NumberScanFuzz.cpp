// Holds the two readings of a leading number to the same answer: wherever the fast reading
// of plain numbers answers, it gives the very double the general reading gives, and
// LeadingNumber always gives the general reading. Also: a number written as the sheet writes
// it reads back to a number written the same.
#include "calc/NumberRules.h"
#include "calc/NumberScan.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

using namespace holecraft;

namespace {

bool SameDouble(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

[[noreturn]] void Disagree(std::string_view text, const char* what, double a, double b) {
    std::fprintf(stderr, "%s for \"%.*s\": %.17g against %.17g\n", what,
                 static_cast<int>(text.size()), text.data(), a, b);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double general = GeneralLeadingNumber(text);
    if (const auto plain = PlainLeadingNumber(text); plain && !SameDouble(*plain, general)) {
        Disagree(text, "the fast reading differs", *plain, general);
    }
    const double leading = LeadingNumber(text);
    if (!SameDouble(leading, general)) {
        Disagree(text, "LeadingNumber differs from the general reading", leading, general);
    }
    if (std::isfinite(general)) {
        const std::string written = NumberText(general);
        const double again = LeadingNumber(written);
        if (NumberText(again) != written) {
            Disagree(written, "a written number does not read back", again, general);
        }
    }
    return 0;
}
