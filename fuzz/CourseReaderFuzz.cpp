// Feeds arbitrary bytes to the course file reader. Every input must either give fewer than
// 558 fields (a file LOAD refuses) or exactly 558, and a course read from any bytes must
// write out and read back to the same fields.
#include "CourseFormat.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace holecraft;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto fields = ReadCourseFields(bytes);
    if (static_cast<int>(fields.size()) > CourseFieldCount) {
        std::abort();
    }
    if (static_cast<int>(fields.size()) < CourseFieldCount) {
        return 0;
    }
    ScoreSheet sheet;
    for (int field = 0; field < CourseFieldCount; ++field) {
        sheet.Set(CourseCell(field), fields[field]);
    }
    const auto written = WriteCourse(sheet);
    const auto* again = std::get_if<std::string>(&written);
    if (again == nullptr || ReadCourseFields(*again) != fields) {
        std::abort();
    }
    return 0;
}
