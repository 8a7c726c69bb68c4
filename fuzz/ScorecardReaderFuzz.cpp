// Feeds arbitrary bytes to the scorecard reader, whole and cut into two pieces at the place
// that the first byte chooses. Both readings must agree, to the line of a refusal, and a
// refused file must leave the pool exactly as it was.
#include "cards/ScorecardReader.h"
#include "report/CardErrorWords.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace holecraft;

namespace {

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

Result<CardsRead, CardError> Read(std::string_view first, std::string_view second,
                                  RoundPool& pool) {
    bool given = false;
    return ReadScorecards(
        first,
        [&](char* buffer, std::size_t size) -> long {
            if (given) {
                return 0;
            }
            given = true;
            const std::size_t n = std::min(size, second.size());
            second.copy(buffer, n);
            return static_cast<long>(n);
        },
        "fuzz", pool);
}

bool SamePools(const RoundPool& a, const RoundPool& b) {
    if (a.Size() != b.Size()) {
        return false;
    }
    for (std::size_t r = 0; r < a.Size(); ++r) {
        if (a.Strokes(r) != b.Strokes(r) || a.Handicap(r) != b.Handicap(r)) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t cut = data[0] % size;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    RoundPool whole;
    whole.Add(RoundStrokes{4});
    RoundPool pieces = whole;
    const auto a = Read(bytes, {}, whole);
    const auto b = Read(bytes.substr(0, std::min(cut, bytes.size())),
                        bytes.substr(std::min(cut, bytes.size())), pieces);
    Check(a.Ok() == b.Ok());
    Check(SamePools(whole, pieces));
    if (!a) {
        const CardError& error = a.Error();
        const CardError& other = b.Error();
        Check(error.fault.index() == other.fault.index() && error.line == other.line &&
              error.column == other.column);
        Check(whole.Size() == 1);
        Check(!CardErrorReason(error).empty());
    } else {
        Check(a->cards == static_cast<int>(whole.Size()) - 1);
    }
    return 0;
}
