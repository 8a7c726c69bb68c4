#include "cards/LineFields.h"

#include <csv.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace holecraft {
namespace {

// What the library makes of one line: its fields, its rows, and whether it took every byte
// and ended idle, as the reader's strict parser reads a line.
struct LibraryRows {
    std::vector<std::string> fields;
    int rows = 0;
    bool whole = false;
};

LibraryRows ByTheLibrary(const std::string& line, char separator) {
    LibraryRows read;
    csv_parser parser{};
    EXPECT_EQ(csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI), 0);
    csv_set_delim(&parser, static_cast<unsigned char>(separator));
    const auto field = [](void* text, std::size_t size, void* into) {
        static_cast<LibraryRows*>(into)->fields.emplace_back(static_cast<const char*>(text),
                                                             text ? size : 0);
    };
    const auto row = [](int, void* into) { ++static_cast<LibraryRows*>(into)->rows; };
    const std::size_t used = csv_parse(&parser, line.data(), line.size(), field, row, &read);
    const std::size_t fields = read.fields.size();
    const int rows = read.rows;
    // Nothing left open: the end of the file would add no field or row.
    read.whole = used == line.size() && csv_fini(&parser, field, row, &read) == 0 &&
                 read.fields.size() == fields && read.rows == rows;
    csv_free(&parser);
    return read;
}

// Lines of quotes, blanks, separators and text at random: every line split in place is split
// as the library splits it, and the lines the library refuses or leaves open are not.
TEST(LineFields, SplitEveryLineTheyTakeAsTheLibraryDoes) {
    std::mt19937 random(7);
    const std::string letters = "ab \t,;\"\xC3\xA9\r";
    int taken = 0;
    int lines = 0;
    std::vector<FieldPlace> places;
    for (const char separator : {',', ';', '\t'}) {
        for (int n = 0; n < 30'000; ++n, ++lines) {
            std::string line;
            const auto size = random() % 24;
            for (std::size_t i = 0; i < size; ++i) {
                line += letters[random() % letters.size()];
            }
            if (const std::size_t cr = line.find('\r'); cr != std::string::npos) {
                line.resize(cr); // a line ends at its first line end, as the reader cuts them
            }
            static const char* const ends[] = {"", "\n", "\r", "\r\n"};
            line += ends[random() % 4];
            if (!SplitInPlace(line, separator, places)) {
                continue;
            }
            ++taken;
            SCOPED_TRACE(testing::PrintToString(line) + " by " + testing::PrintToString(separator));
            const LibraryRows library = ByTheLibrary(line, separator);
            ASSERT_TRUE(library.whole);
            ASSERT_EQ(library.rows, places.empty() ? 0 : 1);
            ASSERT_EQ(library.fields.size(), places.size());
            for (std::size_t f = 0; f < places.size(); ++f) {
                EXPECT_EQ(line.substr(places[f].start, places[f].size), library.fields[f]);
            }
        }
    }
    EXPECT_GT(taken, lines / 4) << "most lines of few quotes are split in place";
}

TEST(LineFields, SplitAClubsCardAndLeaveTheRestToTheLibrary) {
    std::vector<FieldPlace> places;
    const std::string card = "2026-05-01, \"Egt, Tom\" ,26.2,,5\r\n";
    ASSERT_TRUE(SplitInPlace(card, ',', places));
    std::vector<std::string> fields;
    for (const FieldPlace& place : places) {
        fields.push_back(card.substr(place.start, place.size));
    }
    EXPECT_EQ(fields, (std::vector<std::string>{"2026-05-01", "Egt, Tom", "26.2", "", "5"}));
    for (const char* other : {"a,\"b\"\"c\"\n", "a,\"b\n", "a,b\"c\n", "a,\"b\"c\n", "a,b"}) {
        EXPECT_FALSE(SplitInPlace(other, ',', places)) << other;
    }
}

} // namespace
} // namespace holecraft
