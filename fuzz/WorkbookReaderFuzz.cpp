// Feeds arbitrary bytes to the reader of workbook exports. It must never crash or hang on a
// damaged zip or XML, and a sheet it takes must begin as an export does, with each of its
// lines a row.
#include "cards/HeaderSearch.h"
#include "cards/WorkbookSheet.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace holecraft;

namespace {

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string sheet;
    const auto text = CardsSheetText(bytes, sheet);
    if (text) {
        Check(LooksLikeScorecards(std::string_view(text.Value()).substr(0, std::size_t{64} << 10)));
    } else if (text.Error().kind == WorkbookFault::Kind::NoCards) {
        Check(sheet.empty());
    }
    return 0;
}
