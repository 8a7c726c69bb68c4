// Reading a large export on every core gives what reading it from start to end gives.
#include "cards/ReadInParts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace holecraft {
namespace {

namespace fs = std::filesystem;

// An export past the size read in parts: names quoted, half of them over two lines, so that
// many a part would begin inside a quoted field if it began at the first line start; cards given
// twice; labelled rows in the middle.
std::string LargeExport(std::size_t cards) {
    std::string bytes = "\xEF\xBB\xBFsep=;\r\nTitle of the export\r\n\r\nDate;Player;HI";
    for (int h = 1; h <= 18; ++h) {
        bytes += ";Hole " + std::to_string(h);
    }
    bytes += "\r\n;Par;;4;4;3;5;4;4;3;4;5;4;3;4;5;4;4;3;5;4\r\n";
    std::uint64_t state = 7;
    for (std::size_t c = 0; c < cards; ++c) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const std::size_t player = c % 977;
        std::string card = "2026-0" + std::to_string(4 + c % 5) + "-1" + std::to_string(c % 10) +
                           ";\"Player;" + (player % 2 == 0 ? "\r\n" : " ") +
                           std::to_string(player) + "\";" + std::to_string(state >> 59) + ",5";
        for (int h = 0; h < 18; ++h) {
            card += ";" + std::to_string(3 + ((state >> (h * 3)) & 3));
        }
        bytes += card + "\r\n";
        if (c % 1000 == 999) {
            bytes += card + "\r\n"; // the same card again, as overlapping exports give
        }
        if (c == cards / 2) {
            bytes += ";Yards;;" + std::string(17, ';') + "\r\n";
        }
    }
    return bytes;
}

class ReadInPartsTest : public ::testing::Test {
protected:
    std::string Written(const std::string& bytes) {
        const fs::path path = fs::path(::testing::TempDir()) /
                              ("holecraft-parts-" + std::to_string(::getpid()) + ".csv");
        std::ofstream(path, std::ios::binary) << bytes;
        paths_.push_back(path);
        return path.string();
    }
    void TearDown() override {
        for (const fs::path& path : paths_) {
            fs::remove(path);
        }
    }
    std::vector<fs::path> paths_;
};

TEST_F(ReadInPartsTest, GivesWhatReadingFromStartToEndGives) {
    const std::string bytes = LargeExport(80'000);
    ASSERT_GT(bytes.size(), LeastBytesInParts);
    const std::string path = Written(bytes);
    PoolGroups inParts;
    inParts.SetThreads(4);
    auto opened = InputFile::Open(path, FileKinds::Ordinary);
    const auto parts = ReadInParts(std::get<InputFile>(opened), path, inParts);
    ASSERT_TRUE(parts.has_value());
    PoolGroups whole;
    const auto read = ReadScorecards(
        bytes, [](char*, std::size_t) { return 0L; }, path, whole);
    ASSERT_TRUE(std::holds_alternative<CardsRead>(read))
        << CardErrorReason(std::get<CardError>(read));
    const CardsRead& expected = std::get<CardsRead>(read);
    EXPECT_EQ(parts->cards, expected.cards);
    EXPECT_EQ(parts->duplicates, expected.duplicates);
    EXPECT_GT(expected.duplicates, 70);
    EXPECT_EQ(parts->withHandicap, expected.withHandicap);
    EXPECT_EQ(parts->pars, expected.pars);
    ASSERT_EQ(parts->passedOver.size(), 1U);
    EXPECT_EQ(parts->passedOver[0].line, expected.passedOver.at(0).line);
    ASSERT_EQ(inParts.Groups().size(), 1U);
    const RoundGroup& a = inParts.Groups()[0];
    const RoundGroup& b = whole.Groups()[0];
    EXPECT_EQ(a.players, b.players);
    ASSERT_EQ(a.pool.Size(), b.pool.Size());
    for (std::size_t r = 0; r < a.pool.Size(); ++r) {
        ASSERT_EQ(a.pool.Strokes(r), b.pool.Strokes(r)) << "round " << r;
        ASSERT_EQ(a.pool.Player(r), b.pool.Player(r)) << "round " << r;
        ASSERT_EQ(a.pool.Handicap(r), b.pool.Handicap(r)) << "round " << r;
    }
}

// A fault anywhere, even a quoted field over lines where a part would end, leaves the groups
// as they were, for the reading from start to end to word it.
TEST_F(ReadInPartsTest, LeavesEveryFaultToTheReadingFromStartToEnd) {
    std::string bad = LargeExport(80'000);
    bad.replace(bad.size() - 4, 1, "x");
    std::string unclosed = LargeExport(80'000);
    unclosed.insert(unclosed.size() / 2, "\"");
    for (const std::string* bytes : {&bad, &unclosed}) {
        const std::string path = Written(*bytes);
        PoolGroups groups;
        groups.SetThreads(4);
        groups.Add({}, RoundStrokes{4}, std::nullopt);
        auto opened = InputFile::Open(path, FileKinds::Ordinary);
        EXPECT_FALSE(ReadInParts(std::get<InputFile>(opened), path, groups).has_value());
        EXPECT_EQ(groups.Rounds(), 1U);
    }
}

} // namespace
} // namespace holecraft
