// Feeds arbitrary bytes to the course file reader, two ways.
//
// As a file: LOAD either refuses it and leaves the sheet as it was, or fills every entered
// cell; a sheet loaded from any bytes saves, and loads back the same.
//
// As cell texts (the bytes cut into the texts of the entered cells at each 0x1F byte):
// whatever sheet SAVE accepts loads back identical.
#include "coursefile/CourseFile.h"
#include "coursefile/CourseFormat.h"
#include "sheet/EntryChanges.h"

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

// What SAVE writes for a sheet loads back as the same sheet.
void SaveThenLoad(const ScoreSheet& sheet) {
    const auto written = WriteCourse(sheet);
    if (written) {
        ScoreSheet loaded;
        Check(LoadCourseBytes(loaded, written.Value(), "saved").Ok());
        Check(SameEntries(loaded, sheet));
    }
}

void AsFile(std::string_view bytes) {
    ScoreSheet sheet;
    const ScoreSheet fresh = sheet;
    if (!LoadCourseBytes(sheet, bytes, "fuzz")) {
        Check(sheet == fresh);
        return;
    }
    SaveThenLoad(sheet);
}

// The texts of the entered cells, cut from the bytes at each 0x1F.
void AsCells(std::string_view bytes) {
    ScoreSheet sheet;
    for (int field = 0; field < CourseFieldCount && !bytes.empty(); ++field) {
        const std::size_t cut = bytes.find('\x1F');
        sheet.Set(CourseCell(field), bytes.substr(0, cut));
        bytes.remove_prefix(cut == std::string_view::npos ? bytes.size() : cut + 1);
    }
    SaveThenLoad(sheet);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Check(ReadCourseFields(bytes).size() <= static_cast<std::size_t>(CourseFieldCount));
    AsFile(bytes);
    AsCells(bytes);
    return 0;
}
