/*
 * Runs whole scorecard exports, held as strings, through the reader and checks what comes out: the
 * rounds in a pool or in groups, the counts of cards and duplicates, the header lines passed over,
 * or the words of a refusal. Larger tables of cases are fed through Read once whole and again in
 * small pieces. Other tests take the parts alone: entries, handicaps, column names, dates, and the
 * numbering of player names, also across threads. Two rules run through the file: a refused file
 * leaves the pool as it was, and cards given twice are dropped before the limit on rounds applies.
 */
#include "cards/ScorecardReader.h"
#include "cards/CardEntries.h"
#include "cards/CardError.h"
#include "cards/HeaderWords.h"
#include "cards/PlayerNames.h"
#include "report/CardErrorWords.h"
#include "text/FoldedText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace holecraft {
namespace {

const std::string Holes18 =
    "Hole 1,Hole 2,Hole 3,Hole 4,Hole 5,Hole 6,Hole 7,Hole 8,Hole 9,Hole 10,Hole 11,Hole 12,"
    "Hole 13,Hole 14,Hole 15,Hole 16,Hole 17,Hole 18";
const std::string Fours = "4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4";

// Reads the bytes as a file, in pieces of `piece` bytes so that every way a line or a
// quoted field can be cut between two reads is tried.
Result<CardsRead, CardError> Read(const std::string& bytes, RoundPool& pool,
                                  std::size_t piece = 0) {
    // Piece 0 hands the whole text over as the beginning already read, and the read function then
    // reports the end with 0. Any other size starts from nothing, so every byte has to come
    // through the function.
    if (piece == 0) {
        return ReadScorecards(
            bytes, [](char*, std::size_t) { return 0L; }, "cards.csv", pool);
    }
    std::size_t at = 0;
    return ReadScorecards(
        {},
        [&](char* buffer, std::size_t size) {
            // At the end of the text the smallest of the three is what is left, 0, which tells the
            // reader there is no more. The position lies outside the lambda, so each call goes on
            // where the last one stopped.
            const std::size_t n = std::min({piece, size, bytes.size() - at});
            bytes.copy(buffer, n, at);
            at += n;
            return static_cast<long>(n);
        },
        "cards.csv", pool);
}

// Changes every occurrence, so it suits only texts in which all of them are separators. In the
// table below the handicap 12,4 stays outside the call, as its decimal comma would be changed too.
std::string Replaced(std::string text, char from, char to) {
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

TEST(ScorecardReader, ReadsTheExportsClubsMake) {
    const std::string semicolons = Replaced(Holes18, ',', ';');
    // Strokes are expected in the order of the holes, not of the columns: the case whose header
    // runs from h18 to H1 gives 1 to 18 and expects 18 first. A plus handicap is expected as a
    // negative number, so +1.5 becomes -1.5.
    const struct {
        const char* what;
        std::string bytes;
        int cards;
        RoundStrokes first; // strokes of the first card, 0 for no score
        std::optional<double> handicap = std::nullopt;
    } cases[] = {
        {"commas",
         Holes18 + "\n" + Fours + "\n",
         1,
         {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}},
        {"semicolons and a comma decimal handicap, CRLF",
         "Player;Handicap;" + semicolons + "\r\n\"Meier; Ann\";12,4;" + Replaced(Fours, ',', ';') +
             "\r\n",
         1,
         {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
         12.4},
        {"byte order mark, short names in another order, blanks and case",
         "\xEF\xBB\xBF h18 ,H17,h16,h15,h14,h13,h12,h11,h10,h9,h8,h7,h6,h5,h4,h3,h2, H1 \n"
         "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18\n",
         1,
         {18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {"bare numbers, a plus handicap, extra columns ignored",
         "Date,Player,HCP,1,2,3,4,5,6,7,8,9,Out,10,11,12,13,14,15,16,17,18,In\n"
         "2026-05-01,Ann,+1.5,4,4,4,4,4,4,4,4,4,36,4,4,4,4,4,4,4,4,4,36\n",
         1,
         {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
         -1.5},
        {"no-score marks and the sheet's own rule for entries",
         Holes18 + "\n-,x,NR,nr, ,,4x,\" 5 \",+6,.5,25,99,P,pu,7,7,7,7\n",
         1,
         {0, 0, 0, 0, 0, 0, 4, 5, 6, .5, 25, 99, 0, 0, 7, 7, 7, 7}},
        {"Windows-1252 names and a quoted field over two lines",
         "Player,Handicap," + Holes18 + "\n\"M\xFCller,\nJ\xF6rg\",,\"4\",\"\"," + Fours.substr(4) +
             "\n",
         1,
         {4, 0, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}},
        {"a spreadsheet's separator hint, rows of separators only and no last line end",
         "sep=;\n" + semicolons + "\n" + Replaced(Fours, ',', ';') + "\n;;;;;;;;;;;;;;;;;\n\n" +
             Replaced(Fours, ',', ';'),
         2,
         {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}},
        {"a card without a score is left out, a trailing separator is taken",
         Holes18 + "\nNR,NR,NR,NR,NR,NR,NR,NR,NR,NR,NR,NR,NR,NR,NR,NR,NR,NR\n" + Fours + ",\n",
         1,
         {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}},
    };
    for (const auto& c : cases) {
        // Pieces of 1 byte cut between CR and LF, within the byte order mark and inside quoted
        // fields, while 7 puts the cuts at shifting places in the rows. All three sizes must give
        // the same cards.
        for (const std::size_t piece : {0, 1, 7}) {
            SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(piece));
            RoundPool pool;
            const auto read = Read(c.bytes, pool, piece);
            ASSERT_TRUE(read) << CardErrorReason(read.Error());
            EXPECT_EQ(read->cards, c.cards);
            ASSERT_EQ(pool.Size(), static_cast<std::size_t>(c.cards));
            EXPECT_EQ(pool.Strokes(0), c.first);
            ASSERT_EQ(pool.Handicap(0).has_value(), c.handicap.has_value());
            if (c.handicap) {
                // Compared as floats, so a difference past the digits a float holds does not fail
                // the case.
                EXPECT_FLOAT_EQ(static_cast<float>(*pool.Handicap(0)),
                                static_cast<float>(*c.handicap));
            }
        }
    }
}

// Two exports joined with cat repeat the header inside the file: the line is passed over and
// named, never read as a card of strokes 1 to 18 nor refused as a row of no scores.
TEST(ScorecardReader, PassesOverAHeaderRepeatedInside) {
    const std::string numbers = "Date,Player,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18";
    const std::string card = "2026-05-01,Ann," + Fours;
    // The second card has another day. With the same day, player and strokes it would be dropped
    // as a card given twice, and the count of 2 would not be reached.
    const std::string other = "2026-05-02,Ann," + Fours;
    const std::string longHeader = "Round,Hole,Strokes";
    std::string longCards;
    for (int round = 1; round <= 2; ++round) {
        longCards += longHeader + "\n";
        for (int hole = 1; hole <= HoleCount; ++hole) {
            longCards += std::to_string(round) + "," + std::to_string(hole) + ",4\n";
        }
    }
    const struct {
        const char* what;
        std::string bytes;
        int cards;
        std::vector<int> lines; // of the headers passed over
    } cases[] = {
        {"holes named plain 1 to 18",
         numbers + "\n" + card + "\n" + numbers + "\n" + other + "\n",
         2,
         {3}},
        {"holes named Hole 1 to Hole 18, a byte order mark and CR LF",
         "\xEF\xBB\xBF" + Holes18 + "\r\n" + Fours + "\r\n\xEF\xBB\xBF" + Holes18 + "\r\n" + Fours +
             "\r\n" + Holes18 + ",\r\n",
         2,
         {3, 5}},
        {"a row a hole", longCards, 2, {20}},
    };
    for (const auto& c : cases) {
        for (const std::size_t piece : {0, 3}) {
            SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(piece));
            RoundPool pool;
            const auto read = Read(c.bytes, pool, piece);
            ASSERT_TRUE(read) << CardErrorReason(read.Error());
            EXPECT_EQ(read->cards, c.cards);
            std::vector<int> lines;
            for (const LabelledRow& row : read->passedOver) {
                EXPECT_EQ(row.label, RowLabel::Header);
                lines.push_back(row.line);
            }
            EXPECT_EQ(lines, c.lines);
        }
    }
}

TEST(ScorecardReader, RefusesWithTheLineAndTheColumn) {
    const std::string twoCards = Holes18 + "\n" + Fours + "\n";
    const std::string badFourth = twoCards + Fours + "\n4,4,4,4,4,4,abc,4,4,4,4,4,4,4,4,4,4,4\n";
    std::string longAfterCrs = Holes18 + "\r";
    for (int card = 0; card < 10'000; ++card) {
        longAfterCrs += Fours + "\r";
    }
    longAfterCrs += "4,y,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4\r";
    // Every field holds a quoted line end, so the row runs on over many short lines and meets the
    // limit for a row, not the one for a line. The bound adds the header and its line end, so that
    // the row by itself is longer than LongestRow.
    std::string endlessRow = Holes18 + "\n";
    while (endlessRow.size() <= ExportRows::LongestRow + Holes18.size() + 1) {
        endlessRow += "\"4\n\",";
    }
    const struct {
        const char* what;
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"an entry that is no score", twoCards + "4,4,4,4,4,4,abc,4,4,4,4,4,4,4,4,4,4,4\n",
         "line 3, column 7 (\"Hole 7\"): \"abc\" is not a score: give the strokes, or leave it "
         "empty, -, X or NR for no score"},
        {"an entry far too long, quoted in part",
         Holes18 + "\n4," + std::string(70'000, '4') + ",4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4\n",
         "line 2, column 2 (\"Hole 2\"): \"" + std::string(60, '4') +
             "... (70000 bytes in all)\" is longer than 64 KiB, far longer than any field of a "
             "card"},
        {"a quoted name far too long, closed, before the holes",
         "Player," + Holes18 + "\n\"" + std::string(70'000, 'x') + "\"," + Fours + "\n" + "Ann," +
             Fours + "\n",
         "line 2, column 1 (\"Player\"): \"" + std::string(60, 'x') +
             "... (70000 bytes in all)\" is longer than 64 KiB"},
        {"zero strokes", twoCards + "4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,0\n",
         "line 3, column 18 (\"Hole 18\"): \"0\" is not a score"},
        {"more strokes than a hole takes", twoCards + "4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,99.5\n",
         "line 3, column 18 (\"Hole 18\"): \"99.5\" is more strokes than a hole takes"},
        {"a handicap that is no number", "Handicap," + Holes18 + "\nabout 12," + Fours + "\n",
         "line 2, column 1 (\"Handicap\"): \"about 12\" is not a handicap"},
        {"a Handicap Index above the rules' most", "HI," + Holes18 + "\n54.1," + Fours + "\n",
         "line 2, column 1 (\"HI\"): \"54.1\" is beyond what the handicap rules allow for a "
         "Handicap Index (+10.0 to 54.0)"},
        {"a plus index beyond any player's",
         "HI," + Holes18 + "\n54," + Fours + "\n+10.1," + Fours + "\n",
         "line 3, column 1 (\"HI\"): \"+10.1\" is beyond what the handicap rules allow"},
        {"a playing handicap above the rules' most",
         "Playing Handicap," + Holes18 + "\n90," + Fours + "\n1000," + Fours + "\n",
         "line 3, column 1 (\"Playing Handicap\"): \"1000\" is beyond what the handicap rules "
         "allow for a course or playing handicap (+15.0 to 90.0)"},
        {"a separator inside an unquoted name",
         "Player," + Holes18 + "\nMeier, Ann," + Fours + "\n",
         "line 2: the row has 20 fields where the header has 19"},
        {"a short row", twoCards + "4,4,4\n",
         "line 3: the row has 3 fields where the header has 18"},
        {"a missing hole",
         "Hole 1,Hole 2,Hole 4,Hole 5,Hole 6,Hole 7,Hole 8,Hole 9,Hole 10,Hole "
         "11,Hole 12,Hole 13,Hole 14,Hole 15,Hole 16,Hole 17\n",
         "line 1: the header has no column for holes 3 and 18"},
        {"a column named twice", Holes18 + ",H7\n",
         "line 1, column 19 (\"H7\"): the header names this column twice; the first is column 7"},
        {"a quote inside an unquoted field of the header",
         "Player,Ho\"le 1," + Holes18.substr(Holes18.find(',') + 1) + "\nAnn," + Fours + "\n",
         "line 1, column 2: a double quote out of place"},
        {"a quote inside an unquoted field", twoCards + "4,4,4\"5,4\n",
         "line 3, column 3 (\"Hole 3\"): a double quote out of place"},
        {"a quote never closed, after a quoted field over lines",
         twoCards + "\"4\n\",4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4\n\"4,4\n",
         "line 5: the double quote that opens here is never closed"},
        {"lines ended by CR alone", Replaced(badFourth, '\n', '\r'),
         "line 4, column 7 (\"Hole 7\"): \"abc\" is not a score"},
        {"lines ended by CR LF, CR and LF",
         Holes18 + "\r\n" + Fours + "\r" + Fours + "\n4,abc,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4\r\n",
         "line 4, column 2 (\"Hole 2\"): \"abc\" is not a score"},
        {"a file of CR line ends larger than a line may be", longAfterCrs,
         "line 10002, column 2 (\"Hole 2\"): \"y\" is not a score"},
        {"a line that never ends", twoCards + std::string(ExportRows::LongestLine + 1, ','),
         "line 3: the line runs on for more than 256 KiB without ending"},
        {"a row of quoted line ends that never ends", endlessRow,
         "line 2: the row that begins here runs on over lines for more than 1 MiB"},
        {"UTF-16", "\xFF\xFEH\0o\0l\0e\0", "a UTF-16 text"},
        {"nothing at all", "", "line 1: the header has no column for holes 1, 2, 3"},
        {"a date that cannot be read",
         "Date," + Holes18 + "\n2019-10-28," + Fours + "\n30/02/2019," + Fours + "\n",
         "line 3, column 1 (\"Date\"): \"30/02/2019\" is not a date that can be read"},
        {"dates that put the day first and the month first",
         "Date," + Holes18 + "\n28/10/2019," + Fours + "\n10/28/2019," + Fours + "\n",
         "line 3, column 1 (\"Date\"): \"10/28/2019\" puts the month first, but "
         "\"28/10/2019\" on line 2 puts the day first"},
        {"dates whose order no date tells",
         "Date," + Holes18 + "\n03/04/2019," + Fours + "\n05/06/2019," + Fours + "\n",
         "line 2, column 1 (\"Date\"): \"03/04/2019\" could be 3 April 2019 or 4 March 2019, "
         "and no date of the file has a number above 12 first or second to tell which: give "
         "--dates dmy if the day comes first, or --dates mdy if the month does"},
        {"cards without a header, whose strokes are no names of holes",
         "R1 Hole 1,R1 Hole 2\nAnn," + Fours + "\nBen," + Fours + "\n",
         "no line among the first 11 names the columns of the holes"},
    };
    for (const auto& c : cases) {
        for (const std::size_t piece : {0, 1, 5}) {
            SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(piece));
            RoundPool pool;
            pool.Add(RoundStrokes{5}); // already in the pool, from another source
            const auto read = Read(c.bytes, pool, piece);
            ASSERT_FALSE(read);
            const std::string reason = CardErrorReason(read.Error());
            // Only the beginning is compared, so a case may leave out the advice that ends a
            // reason. The whole reason is printed when the check fails.
            EXPECT_TRUE(reason.starts_with(c.reason)) << reason;
            EXPECT_EQ(pool.Size(), 1U) << "no card of a refused file is kept";
        }
    }
}

TEST(ScorecardReader, RefusesCardsPastWhatThePoolHolds) {
    RoundPool pool(2);
    const auto read = Read(Holes18 + "\n" + Fours + "\n" + Fours + "\n" + Fours + "\n", pool);
    ASSERT_FALSE(read);
    EXPECT_EQ(CardErrorReason(read.Error()),
              "line 4: more than 1,000,000,000 rounds in all, more than can be pooled");
    EXPECT_EQ(pool.Size(), 0U);
}

// The limit is of the rounds kept: cards given twice are dropped first, wherever they are.
TEST(ScorecardReader, CountsTheRoundsKeptAgainstTheLimit) {
    const std::string header = "Date,Player," + Holes18 + "\n";
    const std::string ann = "2026-05-01,Ann," + Fours + "\n";
    const std::string ben = "2026-05-01,Ben," + Fours + "\n";
    const std::string cy = "2026-05-02,Cy," + Fours + "\n";
    for (const std::size_t piece : {0, 7}) {
        // Ann's card stands three times and Ben's twice among the six, so 3 are kept and 3 are
        // duplicates, which just fills the pool. If duplicates took room, the fourth card would
        // already be refused.
        RoundPool full(3);
        const auto read = Read(header + ann + ben + ann + cy + ben + ann, full, piece);
        ASSERT_TRUE(read) << CardErrorReason(read.Error());
        EXPECT_EQ(read->cards, 3);
        EXPECT_EQ(read->duplicates, 3);
        EXPECT_EQ(full.Size(), 3U);
        RoundPool over(3);
        const auto refused =
            Read(header + ann + ben + ann + cy + "2026-05-03,Di," + Fours + "\n", over, piece);
        ASSERT_FALSE(refused);
        EXPECT_EQ(CardErrorReason(refused.Error()),
                  "line 6: more than 1,000,000,000 rounds in all, more than can be pooled");
    }
}

TEST(ScorecardReader, QuotesItsTextAsUtf8WhateverTheFileUses) {
    RoundPool pool;
    // The byte F6 is an o with two dots in Windows-1252, but is not valid in UTF-8. The handicap
    // is a word and is refused, and the error must carry it with that letter rewritten as C3 B6.
    const auto read =
        Read("Spieler,Handicap," + Holes18 + "\nJ\xF6rg,zw\xF6lf," + Fours + "\n", pool);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.Error().text, "zw\xC3\xB6lf");
}

TEST(ScorecardReader, TellsAnExportFromACourseFile) {
    EXPECT_TRUE(LooksLikeScorecards(Holes18 + "\n"));
    EXPECT_TRUE(LooksLikeScorecards("\xEF\xBB\xBFPlayer;H1;H2\r\n"));
    EXPECT_TRUE(LooksLikeScorecards("sep=;\r\n"));
    // A UTF-16 mark counts as an export even though ReadScorecards refuses such a text, with a
    // reason that names the encoding.
    EXPECT_TRUE(LooksLikeScorecards("\xFF\xFE"));
    // One or two numbers in a line do not make an export, while 1 to 18 in one line read as a
    // header of bare hole numbers.
    EXPECT_FALSE(LooksLikeScorecards("4\r\n4\r\n3\r\n"));
    EXPECT_FALSE(LooksLikeScorecards("4,5\r\n"));
    EXPECT_TRUE(LooksLikeScorecards("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18\r\n"));
    EXPECT_FALSE(LooksLikeScorecards(""));
}

TEST(ScorecardReader, ReadsHandicapsAsCardsWriteThem) {
    // There are three outcomes: no value for a text that is no handicap, a default entry for an
    // empty text, and an entry with a number. A plus turns the sign, so +2 gives -2, while -0.5
    // stays as written. The bound here lies between 1000.9, which is read, and 1001, which is not.
    // The narrower limits of the handicap rules show in the refusals above, such as that of 54.1.
    const struct {
        const char* text;
        std::optional<HandicapEntry> entry;
    } cases[] = {
        {"12.4", HandicapEntry{true, 12.4}},
        {" 12,4 ", HandicapEntry{true, 12.4}},
        {"1.7", HandicapEntry{true, 1.7}}, // the nearest double, not 1.7000000000000002
        {"36.3", HandicapEntry{true, 36.3}},
        {"0,1", HandicapEntry{true, 0.1}},
        {"5.", HandicapEntry{true, 5}},
        {".5", HandicapEntry{true, 0.5}},
        {"1000.9", HandicapEntry{true, 1000.9}},
        {"12.3456789012345678", HandicapEntry{true, 12.3456789012345678}}, // past 15 digits
        {"0000000000000007,5", HandicapEntry{true, 7.5}},
        {"1001", std::nullopt},
        {"1 2", std::nullopt},
        {"+2", HandicapEntry{true, -2}},
        {"-0.5", HandicapEntry{true, -.5}},
        {"54", HandicapEntry{true, 54}},
        {"", HandicapEntry{}},
        {"12.4.1", std::nullopt},
        {"PHCP", std::nullopt},
        {"+", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto entry = ReadHandicapEntry(c.text);
        ASSERT_EQ(entry.has_value(), c.entry.has_value());
        if (entry) {
            EXPECT_EQ(entry->given, c.entry->given);
            // Compared exactly, unlike the pool's handicaps above: a 1.7 that is one last bit off
            // must fail here.
            EXPECT_EQ(entry->value, c.entry->value);
        }
    }
}

// A hole not played holds nothing or a dash; a pick-up is marked, and is a poor score.
TEST(ScorecardReader, TellsAPickUpFromAHoleNotPlayed) {
    using Kind = HoleEntry::Kind;
    // Strokes are 0 for every kind but Strokes. One dash is no score but two are invalid, and N
    // alone is not taken for NR. A number with a mark behind it, such as 4x, keeps its strokes and
    // is no pick-up.
    const struct {
        const char* text;
        Kind kind;
        double strokes;
    } cases[] = {
        {"", Kind::NoScore, 0},   {" - ", Kind::NoScore, 0}, {"NR", Kind::PickUp, 0},
        {"nr", Kind::PickUp, 0},  {" PU", Kind::PickUp, 0},  {"p", Kind::PickUp, 0},
        {"X", Kind::PickUp, 0},   {"5", Kind::Strokes, 5},   {"4x", Kind::Strokes, 4},
        {"--", Kind::Invalid, 0}, {"N", Kind::Invalid, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const HoleEntry entry = ReadHoleEntry(c.text);
        EXPECT_EQ(entry.kind, c.kind);
        EXPECT_EQ(entry.strokes, c.strokes);
    }
}

// Every word of the table of languages names its own column, whatever its case, and no word
// is taken for another's; a playing handicap is a course handicap in every language.
TEST(ScorecardReader, ReadsTheHeaderWordsOfEveryLanguage) {
    // Gathered from the table itself, so the comparison below fails when a language is added or
    // lost without a change here.
    std::set<std::string> languages;
    for (const HeaderWord& word : HeaderWords()) {
        SCOPED_TRACE(std::string(word.word));
        languages.insert(std::string(word.language));
        EXPECT_EQ(MeaningOf(word.word).kind, word.kind);
        EXPECT_EQ(MeaningOf(" " + FoldedText(word.word) + " ").kind, word.kind);
    }
    EXPECT_EQ(languages, (std::set<std::string>{"de", "en", "es", "fr", "it", "nl", "sv"}));
    for (const std::string_view name : CourseHandicapWords()) {
        EXPECT_EQ(MeaningOf(name).kind, ColumnMeaning::Kind::Handicap) << name;
        EXPECT_TRUE(IsCourseHandicapName(name)) << name;
    }
    // Vorgabe names a handicap column, as the next test shows, but not a course handicap. The
    // difference matters because the bounds differ: the refusals above allow 54.0 for an index and
    // 90.0 for a playing handicap.
    EXPECT_FALSE(IsCourseHandicapName("Vorgabe"));
}

TEST(ScorecardReader, NamesColumnsWithoutCaseOrBlanks) {
    using Kind = ColumnMeaning::Kind;
    // Some literals are cut in two after the byte A0 because a hex escape takes in every hex digit
    // that follows, and the 7 would become part of it. The hole is 0 for columns of other kinds.
    // 19 is a hole, since a card may have 36, but 0 and 100 are not, and a hole's putts are not
    // taken for its strokes.
    const struct {
        const char* name;
        Kind kind;
        int hole;
    } cases[] = {
        {"Hole 7", Kind::Hole, 7},
        {" hole7 ", Kind::Hole, 7},
        {"H07", Kind::Hole, 7},
        {"18", Kind::Hole, 18},
        {"Hole\xA0"
         "7",
         Kind::Hole, 7},
        {"Hole\xC2\xA0"
         "7",
         Kind::Hole, 7},
        {"HANDICAP", Kind::Handicap, 0},
        {"Hcp", Kind::Handicap, 0},
        {"Date", Kind::Date, 0},
        {"Player", Kind::Player, 0},
        {"Loch 7", Kind::Hole, 7},
        {"Hole_7 (Strokes)", Kind::Hole, 7},
        {"Hole 7 - Putts", Kind::Other, 0},
        {"19", Kind::Hole, 19},
        {"Hole 0", Kind::Other, 0},
        {"Hole 100", Kind::Other, 0},
        {"Handicap-Index", Kind::Handicap, 0},
        {"Course Handicap", Kind::Handicap, 0},
        {"HDCP", Kind::Handicap, 0},
        {"Name", Kind::Player, 0},
        {"Hole", Kind::HoleNumber, 0},
        {"Gross", Kind::Strokes, 0},
        {"Round ID", Kind::RoundKey, 0},
        {"Shot number", Kind::Shot, 0},
        {"Trou 7", Kind::Hole, 7},
        {"Hoyo 7", Kind::Hole, 7},
        {"Buca 7", Kind::Hole, 7},
        {"H\xC3\xA5l 7", Kind::Hole, 7},
        {"Trou 7 Coups", Kind::Hole, 7},
        {"Joueur", Kind::Player, 0},
        {"Index", Kind::Handicap, 0},
        {"Vorgabe", Kind::Handicap, 0},
        {"Spielvorgabe", Kind::Handicap, 0},
        {"h\xC3\xA0"
         "7",
         Kind::Other, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ColumnMeaning meaning = MeaningOf(c.name);
        EXPECT_EQ(meaning.kind, c.kind);
        EXPECT_EQ(meaning.hole, c.hole);
    }
    // A no-break space is the byte A0 in Windows-1252 and C2 A0 in UTF-8, and both are passed
    // over. So are blanks and full stops within a label.
    EXPECT_EQ(LabelOf(" PAR\xA0"), RowLabel::Par);
    EXPECT_EQ(LabelOf("Par\xC2\xA0"), RowLabel::Par);
    EXPECT_EQ(LabelOf("p a r"), RowLabel::Par);
    EXPECT_EQ(LabelOf("S.I."), RowLabel::StrokeIndex);
    EXPECT_EQ(LabelOf("Gesamt"), RowLabel::Total);
    EXPECT_EQ(LabelOf("Yards"), RowLabel::Length);
    // The whole label has to match. Parker only begins with Par, and the accented letter in the
    // next label is not dropped, so neither marks a row of pars.
    EXPECT_EQ(LabelOf("Parker"), RowLabel::None);
    EXPECT_EQ(LabelOf("Par\xC3\xA9"), RowLabel::None);
    EXPECT_EQ(LabelOf(""), RowLabel::None);
}

TEST(ScorecardReader, ReadsTheDatesExportsWrite) {
    // Days count from 1970-01-01 as 0. Up to 2026-01-01 there are 56 * 365 + 14 leap days = 20454,
    // and April 4 comes 93 days later, which gives 20547.
    constexpr Day April4 = 20547; // 2026-04-04
    constexpr Day March4 = 20516;
    constexpr Day April3 = 20546;
    constexpr Day October28 = 18197; // 2019-10-28
    using Kind = DateReading::Kind;
    // An order is shown only where the numbers settle it: in 28/10/2019 the day must come first,
    // as no month is 28. 04/03/2026 could be either, so both days are expected, March 4 with the
    // day first and April 3 with the month first. 04/04/2026 is one day both ways, so it is read
    // outright and tells nothing of the order.
    const struct {
        const char* text;
        Kind kind;
        Day day;            // for Either: read day first
        Day monthFirst = 0; // for Either
        DayOrder shows = DayOrder::Unknown;
    } cases[] = {
        {"2026-04-04", Kind::Read, April4},
        {" 2026/04/04 ", Kind::Read, April4},
        {"2026-4-4", Kind::Read, April4},
        {"2026-04-04 10:30", Kind::Read, April4},
        {"2026-04-04T10:30:00", Kind::Read, April4},
        {"1970-01-01", Kind::Read, 0},
        {"04.04.2026", Kind::Read, April4},
        {"4.4.26", Kind::Read, April4},
        {"28/10/2019", Kind::Read, October28, 0, DayOrder::DayFirst},
        {"28-10-19", Kind::Read, October28, 0, DayOrder::DayFirst},
        {"10/28/2019 8:15 AM", Kind::Read, October28, 0, DayOrder::MonthFirst},
        {"04/04/2026", Kind::Read, April4}, // the same day either way
        {"04/03/2026", Kind::Either, March4, April3},
        {"4/3/26", Kind::Either, March4, April3},
        {"28 Oct 19", Kind::Read, October28},
        {"28 Oct 2019", Kind::Read, October28},
        {"Oct 28, 2019", Kind::Read, October28},
        {"28-Oct-2019", Kind::Read, October28},
        {"28 OCTOBER 2019", Kind::Read, October28},
        {"October 28 2019", Kind::Read, October28},
        {"28 Sept 2019", Kind::Read, 18167},
        {"01/01/69", Kind::Read, -365}, // two-digit years are 1969 to 2068
        {"31/12/68", Kind::Read, 36159, 0, DayOrder::DayFirst},
        {"", Kind::None, 0},
        {"2026-02-29", Kind::Unreadable, 0}, // no such day
        {"30/02/2019", Kind::Unreadable, 0},
        {"13/13/2019", Kind::Unreadable, 0},
        {"0/5/2019", Kind::Unreadable, 0},
        {"2026-04-04x", Kind::Unreadable, 0},
        // What follows a date must be a real time of day.
        {"2026-04-04 14:30:05.250", Kind::Read, April4},
        {"2026-04-04T14:30:05Z", Kind::Read, April4},
        {"2026-04-04T14:30:05+02:00", Kind::Read, April4},
        {"2026-04-04 14:30 +0200", Kind::Read, April4},
        {"2026-04-04 2:30 p.m. UTC", Kind::Read, April4},
        {"2026-04-04 junk", Kind::Unreadable, 0},
        {"2026-04-04 noon", Kind::Unreadable, 0},
        {"2026-04-04 25:99", Kind::Unreadable, 0},
        {"2026-04-04 23:61", Kind::Unreadable, 0},
        {"2026-04-04 10:30 junk", Kind::Unreadable, 0},
        {"2026-04-04 13:30 PM", Kind::Unreadable, 0},
        {"2026-04-04 10", Kind::Unreadable, 0},
        {"2026-04-04T", Kind::Unreadable, 0},
        {"04/04-2026", Kind::Unreadable, 0},
        // The months of German, French, Spanish, Italian, Dutch and Swedish, whole and short.
        {"28 Okt 2019", Kind::Read, October28},
        {"4. Apr. 2026", Kind::Read, April4},
        {"4 avr. 2026", Kind::Read, April4},
        {"4 avril 2026", Kind::Read, April4},
        {"4 abr. 2026", Kind::Read, April4},
        {"4 aprile 2026", Kind::Read, April4},
        {"4. April 2026", Kind::Read, April4},
        {"28. Oktober 2019", Kind::Read, October28},
        {"28 octobre 2019", Kind::Read, October28},
        {"28 octubre 2019", Kind::Read, October28},
        {"28 ottobre 2019", Kind::Read, October28},
        {"28 okt. 2019", Kind::Read, October28},
        {"4. M\xC3\xA4rz 2026", Kind::Read, March4},
        {"4 MARS 2026", Kind::Read, March4},
        {"4 marzo 2026", Kind::Read, March4},
        {"4 maart 2026", Kind::Read, March4},
        {"28 Oktember 2019", Kind::Unreadable, 0},
        {"Sun 28 Oct 2019", Kind::Unreadable, 0},
        {"2019", Kind::Unreadable, 0},
        {"yesterday", Kind::Unreadable, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const DateReading date = ReadDateText(c.text);
        EXPECT_EQ(date.kind, c.kind);
        // A text that is empty or unreadable has no day to compare, and the zeros in its row of
        // the table only fill the place.
        if (c.kind == Kind::Read || c.kind == Kind::Either) {
            EXPECT_EQ(date.day, c.day);
            EXPECT_EQ(date.shows, c.shows);
        }
        if (c.kind == Kind::Either) {
            EXPECT_EQ(date.monthFirst, c.monthFirst);
        }
    }
    // An order given reads dates that need one, and refuses those it rules out.
    EXPECT_EQ(ReadDate("04/03/2026"), std::nullopt);
    // The order given picks one of the two days for a text that has no answer without it.
    // 28/10/2019 needs no order, but has no reading once the month is said to come first.
    EXPECT_EQ(ReadDate("04/03/2026", DayOrder::DayFirst), March4);
    EXPECT_EQ(ReadDate("04/03/2026", DayOrder::MonthFirst), April3);
    EXPECT_EQ(ReadDate("28/10/2019", DayOrder::MonthFirst), std::nullopt);
    EXPECT_EQ(ReadDate("28/10/2019"), October28);
    EXPECT_EQ(DateInWords(October28), "28 October 2019");
}

// An export's dates of numbers are read in the one order the file's dates allow, however
// late the date that tells it; the same cards written another way are then the same cards.
TEST(ScorecardReader, ReadsDatesInTheOrderTheirFileTells) {
    // More cards than go to the groups at once before the date that tells the order.
    const auto withDates = [](const std::string& last, auto dateOf) {
        std::string bytes = "Date,Player," + Holes18 + "\n";
        for (int card = 0; card < 5000; ++card) {
            bytes += dateOf(1 + card % 12, 1 + card / 12 % 6) + ",P" + std::to_string(card) + "," +
                     Fours + "\n";
        }
        return bytes + last + ",Late," + Fours + "\n";
    };
    const auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    const auto numbers = [&](int a, int b) { return two(a) + "/" + two(b) + "/2019"; };
    // Takes the day as its first argument, so it writes the same days as the lambda above does
    // when its numbers are read day first.
    const auto iso = [&](int day, int month) { return "2019-" + two(month) + "-" + two(day); };
    const auto read = [](const std::string& bytes, PoolGroups& groups) {
        return ReadScorecards(
            bytes, [](char*, std::size_t) { return 0L; }, "cards.csv", groups);
    };
    {
        PoolGroups groups;
        ASSERT_TRUE(read(withDates("13/01/2019", numbers), groups));
        // With the day first the latest card is 12 June, as the second number stops at 6. Read
        // month first, the same numbers would reach 6 December, which the next block expects.
        EXPECT_EQ(DateText(*groups.Groups().at(0).last), "2019-06-12") << "the day first";
        // The groups still hold the first file, so the 5000 cards and the last one are all found
        // again.
        const auto again = read(withDates("2019-01-13", iso), groups);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->duplicates, 5001) << "the same cards, dated the ISO way";
    }
    {
        PoolGroups groups;
        ASSERT_TRUE(read(withDates("01/13/2019", numbers), groups));
        EXPECT_EQ(DateText(*groups.Groups().at(0).last), "2019-12-06") << "the month first";
    }
    {
        PoolGroups groups;
        // 12/12/2019 leaves the order as open as the other dates do, so this file can be read only
        // because the order is set beforehand.
        groups.SetDayOrder(DayOrder::MonthFirst);
        ASSERT_TRUE(read(withDates("12/12/2019", numbers), groups)) << "told by the reader";
        EXPECT_EQ(DateText(*groups.Groups().at(0).last), "2019-12-12");
        // No month is 13, so the last card goes against the order set, and the whole file is
        // refused for it.
        const auto against = read(withDates("13/01/2019", numbers), groups);
        ASSERT_FALSE(against);
        EXPECT_EQ(CardErrorReason(against.Error()),
                  "line 5002, column 1 (\"Date\"): \"13/01/2019\" puts the day first, but "
                  "--dates mdy says the dates put the month first: give the order the export "
                  "writes, or correct the date");
        EXPECT_EQ(groups.Rounds(), 5001U) << "the refused file added nothing";
    }
}

// A column read as tees that names a new one on every card would ask for an analysis a card.
TEST(ScorecardReader, RefusesMoreTeesThanCanBeAnalysed) {
    std::string bytes = "Tee," + Holes18 + "\n";
    for (std::size_t tee = 0; tee <= PoolGroups::MostGroups; ++tee) {
        bytes += "T" + std::to_string(tee) + "," + Fours + "\n";
    }
    RoundPool pool;
    const auto read = Read(bytes, pool);
    ASSERT_FALSE(read);
    EXPECT_EQ(CardErrorReason(read.Error()),
              "line 102: more than 100 courses, tees and genders in all, each of which would need "
              "an analysis of its own; take one with --course, --tee or --gender");
    EXPECT_EQ(pool.Size(), 0U);
}

// A group numbers its players by their numbers among all names: in place where most names are
// its own, in a table where they are mostly other groups', with the same answers either way.
TEST(PlayerNumbers, FindsAndForgetsTheSameWhereverTheyAreKept) {
    // Spacing 1 gives the names 1 to 500 without gaps. Spacing 1000 spreads as many over 1000 to
    // 500,000, so that most names between them belong to others.
    for (const std::uint32_t spacing : {1U, 1000U}) {
        SCOPED_TRACE(spacing == 1 ? "names of the group's own" : "names mostly of others");
        PlayerNumbers numbers;
        for (std::uint32_t player = 1; player <= 500; ++player) {
            numbers.Set(player * spacing, player);
        }
        EXPECT_EQ(numbers.Find(250 * spacing), 250U);
        // 0 is the answer for a name without a number, so a group's own numbers have to begin at
        // 1.
        EXPECT_EQ(numbers.Find(500 * spacing + 1), 0U);
        // The mark is compared with the group's number, not with the name, so 300 stays and 301
        // goes at either spacing.
        numbers.KeepUpTo(300);
        EXPECT_EQ(numbers.Find(300 * spacing), 300U);
        EXPECT_EQ(numbers.Find(301 * spacing), 0U) << "a number past the mark is forgotten";
        numbers.Set(301 * spacing, 301);
        EXPECT_EQ(numbers.Find(301 * spacing), 301U);
    }
}

// Names are numbered once, whichever thread asks and whether it remembers them.
TEST(PlayerNames, NumbersANameOnceOnEveryThread) {
    PlayerNames names;
    const std::uint32_t ann = names.NumberOf("ann");
    std::uint32_t seenElsewhere = 0;
    // The thread is joined at once, so seenElsewhere can be read afterwards without a lock.
    // RememberedHere is called inside the thread because what it returns belongs to the thread
    // that asks.
    std::thread([&] {
        PlayerNames::Remembered& here = names.RememberedHere();
        seenElsewhere = here.NumberOf("ann");
        EXPECT_EQ(here.NumberOf("ann"), seenElsewhere);
        EXPECT_NE(here.NumberOf("ben"), seenElsewhere);
    }).join();
    EXPECT_EQ(seenElsewhere, ann);
    names.Forget();
    // Forgetting does not give up the numbers: the name, asked for anew, still has its first one.
    EXPECT_EQ(names.RememberedHere().NumberOf("ann"), ann);
}

// Many names, more than a thread remembers, numbered on four threads at once: each name has
// one number, and no two names share one.
TEST(PlayerNames, GivesEveryNameANumberOfItsOwn) {
    PlayerNames names;
    constexpr std::uint32_t Count = 100'000;
    // Sized before the threads start, with a row for each of them, so that they write to separate
    // memory and need no lock in the test.
    std::vector<std::vector<std::uint32_t>> numbers(4, std::vector<std::uint32_t>(Count));
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < numbers.size(); ++t) {
        // The index is captured by value, since the loop changes it while threads already run. The
        // rest is taken by reference and must outlive them, which the joins below see to.
        threads.emplace_back([&, t] {
            PlayerNames::Remembered& here = names.RememberedHere();
            // 7919 shares no factor with 100,000, so each thread visits every name exactly once.
            // Thread 1 begins with the names 1, 7920 and 15839. The largest product, 99,999 *
            // 7919, is below 2^32, so nothing wraps.
            for (std::uint32_t n = 0; n < Count; ++n) {
                // Each thread in an order of its own.
                const std::uint32_t name = (n * 7919U + static_cast<std::uint32_t>(t)) % Count;
                numbers[t][name] = here.NumberOf("player " + std::to_string(name));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (std::size_t t = 1; t < numbers.size(); ++t) {
        EXPECT_EQ(numbers[t], numbers[0]);
    }
    std::vector<std::uint32_t> sorted = numbers[0];
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    // As no number occurs twice, a least of 1 and a greatest of Count leave no gap: the numbers
    // are exactly 1 to 100,000.
    EXPECT_EQ(sorted.front(), 1U);
    EXPECT_EQ(sorted.back(), Count);
}

// Cards given twice on the first day of year 0 and the last of 9999 are found, the day and
// player each look-up takes from the pool; the two rounds of a card of 36 holes are not one
// card given twice, and a card without a day or a player is never taken for one.
TEST(ScorecardReader, FindsCardsGivenTwiceOnEveryDay) {
    // Holes 19 to 36 make a second round on the same line, so each row below holds two equal
    // rounds with one day and one player.
    std::string secondRound = "Hole 19";
    for (int hole = 20; hole <= 36; ++hole) {
        secondRound += ",Hole " + std::to_string(hole);
    }
    const std::string header = "Date,Player," + Holes18 + "," + secondRound + "\n";
    const std::string twice = Fours + "," + Fours;
    // Four pairs of equal rows: Ann on the first day, Ann on the last, Ann without a day, and a
    // day without a player. The first two pairs are interleaved, so a repeat does not stand next
    // to its first card.
    const std::string text = header + "0000-01-01,Ann," + twice + "\n9999-12-31,Ann," + twice +
                             "\n0000-01-01,Ann," + twice + "\n9999-12-31,Ann," + twice + "\n,Ann," +
                             twice + "\n,Ann," + twice + "\n2026-05-01,," + twice +
                             "\n2026-05-01,," + twice + "\n";
    RoundPool pool;
    const auto read = Read(text, pool, 0);
    ASSERT_TRUE(read) << CardErrorReason(read.Error());
    EXPECT_EQ(read->duplicates, 4) << "two cards of two rounds each";
    // Eight rows of two rounds make 16. The repeats in the two pairs that have both day and player
    // take 4 away, and the other two pairs keep all of theirs.
    EXPECT_EQ(pool.Size(), 12U);
}

} // namespace
} // namespace holecraft
