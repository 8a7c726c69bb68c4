// Reading a large export on every core gives what reading it from start to end gives.
#include "cards/ReadInParts.h"
#include "cards/ScorecardReader.h"
#include "report/CardErrorWords.h"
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
    ASSERT_EQ(parts->parRows.size(), 1U);
    EXPECT_EQ(parts->parRows[0].pars, expected.parRows.at(0).pars);
    EXPECT_EQ(parts->parRows[0].line, expected.parRows.at(0).line);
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
        ASSERT_EQ(a.pool.PickedUp(r), b.pool.PickedUp(r)) << "round " << r;
    }
    EXPECT_TRUE(a.pool.AnyPickUp());
}

// A cancelled reading stops at the first part taken and leaves the groups as they were,
// rather than reading the whole file again from start to end.
TEST_F(ReadInPartsTest, StopsWhenCancelled) {
    const std::string path = Written(testing::LargeExport(80'000));
    RunControl control;
    control.Cancel();
    PoolGroups groups;
    groups.SetThreads(4);
    groups.SetControl(&control);
    auto opened = InputFile::Open(path, FileKinds::Ordinary);
    const auto parts = ReadInParts(opened.Value(), groups);
    ASSERT_FALSE(parts);
    EXPECT_EQ(parts.Error().why, NotInParts::Cancelled);
    EXPECT_EQ(groups.Rounds(), 0U);
    EXPECT_LE(control.Done(), 1U);
    EXPECT_GT(control.Parts(), 1U);
}

// A fault of one card's row is worded by the part that meets it, in the words and at the
// line of a reading from start to end, so that the file is read once; a fault that rows
// elsewhere or a part's end may cause (a quote left open) is left to that reading. Either
// leaves the groups as they were.
TEST_F(ReadInPartsTest, WordsAFaultOfOneRowAsTheReadingFromStartToEnd) {
    const std::string good = testing::LargeExport(80'000);
    // The n-th card's row from the end, whose first field is its date.
    const auto rowFromEnd = [&good](int n) {
        std::size_t at = good.size() - 2;
        for (int k = 0; k < n; ++k) {
            at = good.rfind('\n', at - 1);
        }
        return at + 1;
    };
    struct Case {
        const char* fault;
        std::string bytes;
        NotInParts why;
        std::size_t most; // rounds a group may hold
    };
    std::string stroke = good;
    stroke.replace(stroke.size() - 3, 1, "q");
    std::string date = good;
    date.replace(rowFromEnd(300), 10, "2026-13-40");
    std::string stray = good;
    stray.insert(stray.size() / 2, "\"");
    const std::string unclosed = good + "\"2026-05-01;Ann";
    const Case cases[] = {
        {"a stroke that is no score in the last card", stroke, NotInParts::Refused,
         RoundPool::MaxRounds},
        {"a date that cannot be read", date, NotInParts::Refused, RoundPool::MaxRounds},
        {"more rounds than the group holds", good, NotInParts::Refused, 50'000},
        {"a quote out of place", stray, NotInParts::Refused, RoundPool::MaxRounds},
        {"a quote left open", unclosed, NotInParts::Amiss, RoundPool::MaxRounds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const std::string path = Written(c.bytes);
        PoolGroups groups({}, c.most);
        groups.SetThreads(4);
        groups.Add({}, RoundStrokes{4}, std::nullopt);
        auto opened = InputFile::Open(path, FileKinds::Ordinary);
        const auto parts = ReadInParts(opened.Value(), groups);
        ASSERT_FALSE(parts);
        EXPECT_EQ(parts.Error().why, c.why) << CardErrorReason(parts.Error().fault);
        EXPECT_EQ(groups.Rounds(), 1U);
        if (c.why == NotInParts::Refused) {
            PoolGroups whole({}, c.most);
            whole.Add({}, RoundStrokes{4}, std::nullopt);
            const auto read = ReadScorecards(
                c.bytes, [](char*, std::size_t) { return 0L; }, path, whole);
            ASSERT_FALSE(read);
            CardError fault = parts.Error().fault;
            fault.path = path;
            EXPECT_EQ(CardErrorReason(fault), CardErrorReason(read.Error()));
        }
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
    EXPECT_EQ(parts.Error().why, NotInParts::CarriageReturns);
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

// The large export with the date of each card rewritten, `dateOf(card, month, day)`, its
// ISO dates being 2026-0M-1D at the start of a line.
template <typename DateOf> std::string Redated(const std::string& bytes, DateOf dateOf) {
    std::string out;
    out.reserve(bytes.size());
    int card = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = std::min(bytes.find('\n', at), bytes.size() - 1) + 1;
        std::string line = bytes.substr(at, end - at);
        if (line.starts_with("2026-0") && line.size() > 10 && line[10] == ';') {
            line.replace(0, 10, dateOf(card++, line[6] - '0', 10 + (line[9] - '0')));
        }
        out += line;
        at = end;
    }
    return out;
}

std::string Inserted(std::string bytes, double where, const std::string& rows) {
    bytes.insert(
        bytes.find('\n', static_cast<std::size_t>(static_cast<double>(bytes.size()) * where)) + 1,
        rows);
    return bytes;
}

// Files that reading in parts and reading from start to end must read alike: large exports
// changed so, with dates whose order a late part tells, too.
std::string FileToAgreeOn(const std::string& what) {
    const std::string large = testing::LargeExport(80'000);
    const auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    const auto month = [](int m) { return "0" + std::to_string(m); };
    if (what == "DatesDayFirstToldAtTheEnd") {
        // Days 10 to 12 alone could be day or month, until the last cards.
        return Redated(large, [&](int card, int m, int day) {
            return two(card > 79'000 ? day + 7 : 10 + day % 3) + "/" + month(m) + "/2026";
        });
    }
    if (what == "DatesMonthFirstToldInTheMiddle") {
        return Redated(large, [&](int card, int m, int day) {
            return month(m) + "/" + two(card > 40'000 ? day : 10 + day % 3) + "/26";
        });
    }
    if (what == "DatesNoDateTellsTheOrderOf") {
        return Redated(large, [&](int, int m, int day) {
            return two(10 + day % 3) + "/" + month(m) + "/2026";
        });
    }
    if (what == "DatesBothWays") {
        return Redated(large, [&](int card, int m, int day) {
            return card == 70'000 ? month(m) + "/" + two(day + 7) + "/2026"
                                  : two(day + 7) + "/" + month(m) + "/2026";
        });
    }
    if (what == "ADateThatCannotBeRead") {
        return Redated(large, [&](int card, int m, int day) {
            return card == 60'000 ? std::string("31/02/2026") : two(day) + "." + month(m) + ".2026";
        });
    }
    const std::string index = ";SI;;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18\r\n";
    if (what == "AStrokeIndexRowRepeatedFarBelow") {
        return Inserted(Inserted(large, 0.9, index), 0.01, index);
    }
    if (what == "AStrokeIndexRowUnlikeTheFirst") {
        return Inserted(
            Inserted(large, 0.9, ";SI;;2;1;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18\r\n"), 0.01,
            index);
    }
    if (what == "AParRowInTheMiddle") {
        return Inserted(large, 0.5, ";Par;;5;4;3;5;4;4;3;4;5;4;3;4;5;4;4;3;5;4\r\n");
    }
    if (what == "TheHeaderRepeated") {
        const std::size_t at = large.find("Date;");
        return Inserted(large, 0.6, large.substr(at, large.find('\n', at) + 1 - at));
    }
    // A line longer than a reader takes.
    return Inserted(large, 0.5, "2026-04-10;A;1" + std::string(300'000, ';') + "\r\n");
}

class ReadInPartsAgreement : public ReadInPartsTest,
                             public ::testing::WithParamInterface<const char*> {};

// Reading in parts and reading from start to end agree: what they take, the lines they
// name, and why they refuse.
TEST_P(ReadInPartsAgreement, WithTheReadingFromStartToEnd) {
    const std::string bytes = FileToAgreeOn(GetParam());
    const std::string path = Written(bytes);
    PoolGroups byName;
    byName.SetThreads(4);
    auto opened = InputFile::Open(path, FileKinds::Ordinary);
    ASSERT_TRUE(opened);
    const auto named = ReadScorecardsOf(opened.Value(), {}, path, byName);
    PoolGroups piped;
    const auto whole = ReadScorecards(
        bytes, [](char*, std::size_t) { return 0L; }, path, piped);
    ASSERT_EQ(bool(named), bool(whole));
    if (!whole) {
        EXPECT_EQ(CardErrorReason(named.Error()), CardErrorReason(whole.Error()));
        return;
    }
    PoolGroups inParts;
    EXPECT_TRUE(ReadInParts(opened.Value(), inParts)) << "read in parts, not left over";
    EXPECT_EQ(named->cards, whole->cards);
    EXPECT_EQ(named->duplicates, whole->duplicates);
    EXPECT_EQ(named->strokeIndexLine, whole->strokeIndexLine);
    ASSERT_EQ(named->passedOver.size(), whole->passedOver.size());
    for (std::size_t r = 0; r < whole->passedOver.size(); ++r) {
        EXPECT_EQ(named->passedOver[r].line, whole->passedOver[r].line);
    }
    ASSERT_EQ(named->parRows.size(), whole->parRows.size());
    for (std::size_t r = 0; r < whole->parRows.size(); ++r) {
        EXPECT_EQ(named->parRows[r].line, whole->parRows[r].line);
        EXPECT_EQ(named->parRows[r].pars, whole->parRows[r].pars);
    }
    ASSERT_EQ(named->groupParRows.size(), whole->groupParRows.size());
    for (std::size_t g = 0; g < whole->groupParRows.size(); ++g) {
        EXPECT_EQ(named->groupParRows[g].rows, whole->groupParRows[g].rows);
    }
    ASSERT_EQ(byName.Groups().size(), 1U);
    const RoundGroup& a = byName.Groups()[0];
    const RoundGroup& b = piped.Groups()[0];
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.last, b.last);
    ASSERT_EQ(a.pool.Size(), b.pool.Size());
    for (std::size_t r = 0; r < a.pool.Size(); ++r) {
        ASSERT_EQ(a.pool.Strokes(r), b.pool.Strokes(r)) << "round " << r;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadInPartsAgreement,
    ::testing::Values("DatesDayFirstToldAtTheEnd", "DatesMonthFirstToldInTheMiddle",
                      "DatesNoDateTellsTheOrderOf", "DatesBothWays", "ADateThatCannotBeRead",
                      "AStrokeIndexRowRepeatedFarBelow", "AStrokeIndexRowUnlikeTheFirst",
                      "AParRowInTheMiddle", "TheHeaderRepeated", "ALineLongerThanAReaderTakes"),
    [](const auto& run) { return std::string(run.param); });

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
