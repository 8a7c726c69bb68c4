// Reading a large export on every core gives what reading it from start to end gives.
#include "cards/ReadInParts.h"
#include "cards/ScorecardReader.h"
#include "tests/support/LargeExport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace holecraft {
namespace {

namespace fs = std::filesystem;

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
    const std::string bytes = testing::LargeExport(80'000);
    ASSERT_GT(bytes.size(), LeastBytesInParts);
    const std::string path = Written(bytes);
    PoolGroups inParts;
    inParts.SetThreads(4);
    auto opened = InputFile::Open(path, FileKinds::Ordinary);
    const auto parts = ReadInParts(opened.Value(), inParts);
    ASSERT_TRUE(parts);
    PoolGroups whole;
    const auto read = ReadScorecards(
        bytes, [](char*, std::size_t) { return 0L; }, path, whole);
    ASSERT_TRUE(read) << CardErrorReason(read.Error());
    const CardsRead& expected = read.Value();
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
    std::string bad = testing::LargeExport(80'000);
    bad.replace(bad.size() - 4, 1, "x");
    std::string unclosed = testing::LargeExport(80'000);
    unclosed.insert(unclosed.size() / 2, "\"");
    for (const std::string* bytes : {&bad, &unclosed}) {
        const std::string path = Written(*bytes);
        PoolGroups groups;
        groups.SetThreads(4);
        groups.Add({}, RoundStrokes{4}, std::nullopt);
        auto opened = InputFile::Open(path, FileKinds::Ordinary);
        const auto parts = ReadInParts(opened.Value(), groups);
        ASSERT_FALSE(parts);
        EXPECT_EQ(parts.Error(), NotInParts::Amiss);
        EXPECT_EQ(groups.Rounds(), 1U);
    }
}

// Lines ended by a carriage return alone give a part no line feed to begin at: such a file
// is read from start to end, in time that grows with it and not with its square.
TEST_F(ReadInPartsTest, LeavesLinesEndedByCarriageReturnsToTheReadingFromStartToEnd) {
    std::string bytes = testing::LargeExport(80'000);
    std::replace(bytes.begin(), bytes.end(), '\n', '\r');
    const std::string path = Written(bytes);
    PoolGroups groups;
    auto opened = InputFile::Open(path, FileKinds::Ordinary);
    ASSERT_TRUE(opened);
    const auto parts = ReadInParts(opened.Value(), groups);
    ASSERT_FALSE(parts);
    EXPECT_EQ(parts.Error(), NotInParts::CarriageReturns);
    RoundPool byName;
    const auto read = ReadScorecardFile(path, FileKinds::Ordinary, byName);
    ASSERT_TRUE(read) << CardErrorReason(read.Error());
    EXPECT_GT(read->cards, 70'000);
}

// Reading in parts and reading from start to end take and refuse the same files: a line
// longer than a reader takes is refused however the file is read.
TEST_F(ReadInPartsTest, RefusesWhatTheReadingFromStartToEndRefuses) {
    // A card whose row runs on in empty fields, which alone would be taken.
    std::string bytes = testing::LargeExport(80'000);
    const std::size_t middle = bytes.find('\n', bytes.size() / 2);
    bytes.insert(middle, std::string(500'000, ','));
    const std::string path = Written(bytes);
    RoundPool byName;
    const auto named = ReadScorecardFile(path, FileKinds::Ordinary, byName);
    RoundPool piped;
    const auto whole = ReadScorecards(
        bytes, [](char*, std::size_t) { return 0L; }, path, piped);
    ASSERT_FALSE(whole);
    ASSERT_FALSE(named);
    EXPECT_EQ(CardErrorReason(named.Error()), CardErrorReason(whole.Error()));
    EXPECT_NE(CardErrorReason(named.Error()).find("runs on for more than 256 KiB"),
              std::string::npos);
}

// A file written to while it is read is noticed, so that rows of two versions are never
// taken for one file's.
TEST_F(ReadInPartsTest, NoticesAFileWrittenToWhileItIsRead) {
    const std::string path = Written(testing::LargeExport(100));
    auto opened = InputFile::Open(path, FileKinds::Ordinary);
    ASSERT_TRUE(opened);
    std::vector<char> bytes(64);
    ASSERT_EQ(opened->ReadSome(bytes.data(), bytes.size()), 64);
    EXPECT_FALSE(opened->Changed()) << "reading it changes nothing";
    std::ofstream(path, std::ios::binary | std::ios::app) << "2026-05-01,Late,4\n";
    EXPECT_TRUE(opened->Changed());
}

} // namespace
} // namespace holecraft
