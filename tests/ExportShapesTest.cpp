// Exports as clubs have them: each shape is read right or refused plainly, never taken for
// something it is not.
#include "cards/CardError.h"
#include "cards/SourceReader.h"
#include "report/CardErrorWords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace holecraft {
namespace {

namespace fs = std::filesystem;

// Each par and each stroke count in these lists is one digit, so hole h stands at offset 2 * (h -
// 1). The substr and replace calls in the tests below cut the lists by that rule, and a two-digit
// value would shift them. The pars add up to 72 and the strokes to 79, the totals used in one of
// the cases.
const std::string Pars = "4,4,3,5,4,4,3,4,5,4,3,4,5,4,4,3,5,4";
const std::string Card = "5,4,3,6,4,5,3,4,6,5,3,4,5,4,4,3,6,5";
// The same strokes as Card, as numbers; the two must be changed together.
const RoundStrokes CardStrokes = {5, 4, 3, 6, 4, 5, 3, 4, 6, 5, 3, 4, 5, 4, 4, 3, 6, 5};
// Each of 1 to 18 occurs once, as a stroke index row must have it. One of the refusal cases spoils
// this by turning the last 6 into a second 7.
const std::string Index = "7,11,15,3,1,9,17,5,13,8,16,2,12,4,10,18,14,6";

// Replaces each comma, including any inside quotes, so it suits only plain lists such as the ones
// above.
std::string Joined(const std::string& list, char separator) {
    std::string text = list;
    std::replace(text.begin(), text.end(), ',', separator);
    return text;
}

// "Hole 1,Hole 2,...", or with another name before each number, or after it.
std::string HoleNames(const std::string& before, const std::string& after = "", int last = 18) {
    std::string names;
    for (int h = 1; h <= last; ++h) {
        // The comma goes before each name but the first, so the list can be joined to other
        // columns without a stray empty one.
        names += (h > 1 ? "," : "") + before + std::to_string(h) + after;
    }
    return names;
}

// The rows of a card with a row a hole, keyed as `key` gives.
std::string HoleRows(const std::string& key, const RoundStrokes& strokes, int skip = 0) {
    std::string rows;
    for (int h = 1; h <= 18; ++h) {
        // Holes start at 1, so the default skip of 0 leaves none out.
        if (h != skip) {
            // With the key "R1,P7", hole 4 gives "R1,P7,4,6". The key may hold several columns,
            // and the header has to name as many.
            rows += key + "," + std::to_string(h) + "," +
                    std::to_string(static_cast<int>(strokes[static_cast<std::size_t>(h - 1)])) +
                    "\n";
        }
    }
    return rows;
}

class ExportShapes : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's files.
        folder_ = fs::path(::testing::TempDir()) /
                  ("holecraft-shapes-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Pools the files in turn, as --pool takes them; the first refusal, if any.
    std::optional<SourceError> Pool(const std::vector<std::string>& files) {
        // The stream is empty, so what is pooled in these tests comes from the files written
        // below.
        std::istringstream none;
        for (std::size_t f = 0; f < files.size(); ++f) {
            const std::string path = (folder_ / ("export" + std::to_string(f) + ".csv")).string();
            // The stream is a temporary, closed at the end of this statement, so the bytes are on
            // disk before PoolSource opens the path. Binary mode keeps the line ends as the test
            // gives them.
            std::ofstream(path, std::ios::binary) << files[f];
            // Rounds add up in pooled_ from file to file and from call to call. A refusal ends the
            // loop, so later files are not read.
            if (auto pooledFile = PoolSource(path, none, pooled_); !pooledFile) {
                return std::move(pooledFile).Error();
            }
        }
        return std::nullopt;
    }

    // Looks at the first group only, and at() throws when nothing was pooled, so tests check for a
    // refusal first. The reference goes stale when pooled_ is reset.
    const RoundPool& Rounds() const { return pooled_.groups.Groups().at(0).pool; }

    fs::path folder_;
    PooledRounds pooled_;
};

TEST_F(ExportShapes, ReadsWhatClubsExport) {
    // A card of 36 holes counts as two rounds, but an empty second half counts as none: Ann's two
    // and Ben's one make 3. The Total and Average rows hold numbers under the hole columns too,
    // yet that file has to give one round.
    const struct {
        const char* what;
        std::string bytes;
        std::size_t rounds;
        // Whether the file gives pars; cases without a par row or column set it to false.
        bool pars = true;
    } cases[] = {
        {"German names",
         "Datum;Spieler;" + Joined(HoleNames("Loch "), ';') + "\n;Par;" + Joined(Pars, ';') +
             "\n04.04.2026;Ann;" + Joined(Card, ';') + "\n",
         1},
        {"tabs",
         "Player\t" + Joined(HoleNames("Hole "), '\t') + "\nPar\t" + Joined(Pars, '\t') +
             "\nAnn\t" + Joined(Card, '\t') + "\n",
         1},
        {"a title and blank lines above the header",
         "Club championship 2026\n\n\nPlayer," + HoleNames("H") + "\nPar," + Pars + "\nAnn," +
             Card + "\n",
         1},
        {"columns of strokes beside putts",
         "Player," + HoleNames("Hole ", " - Strokes") + "," + HoleNames("Hole ", " - Putts") +
             "\nPar," + Pars + "," + std::string(17, ',') + "\nAnn," + Card + "," +
             Joined(Pars, ',').replace(0, 1, "2") + "\n",
         1},
        {"a par row labelled in a Name column, totals and averages below",
         "Name,Date," + HoleNames("H") + ",Total\nPar,," + Pars + ",72\nAnn,2026-05-01," + Card +
             ",79\nTotal,," + Card +
             ",79\nAverage,,5.0,4.0,3.0,6.0,4.0,5.0,3.0,4.0,6.0,5.0,3.0,"
             "4.0,5.0,4.0,4.0,3.0,6.0,5.0,79.0\n",
         1},
        {"a row a hole by round", "RoundID,PlayerID,Hole,Score\n" + HoleRows("R1,P7", CardStrokes),
         1, false},
        {"a row a hole by day and player, with pars",
         "Date,Player,Hole,Par,Gross\n" +
             [] {
                 std::string rows;
                 for (int h = 1; h <= 18; ++h) {
                     // Both lists are read at the same offset: hole 4 takes offset 6 and gives
                     // "2026-05-01,Ann,4,5,6", par 5 and 6 strokes.
                     rows += "2026-05-01,Ann," + std::to_string(h) + "," +
                             Pars.substr(static_cast<std::size_t>(2 * (h - 1)), 1) + "," +
                             Card.substr(static_cast<std::size_t>(2 * (h - 1)), 1) + "\n";
                 }
                 return rows;
             }(),
         1},
        {"a card of 36 holes is two rounds",
         "Player," + HoleNames("Hole ", "", 36) + "\nAnn," + Card + "," + Card + "\nBen," + Card +
             std::string(18, ',') + "\n",
         3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the reset, the rounds of earlier cases would be counted in this one.
        pooled_ = {};
        const auto error = Pool({c.bytes});
        // The text after << is evaluated only when the assertion fails, that is, when there is an
        // error to take the reason from.
        ASSERT_EQ(error, std::nullopt) << CardErrorReason(*error->cards);
        ASSERT_EQ(Rounds().Size(), c.rounds);
        // Reading the putts in place of the strokes would show here, as their first value is 2 and
        // the card's is 5.
        EXPECT_EQ(Rounds().Strokes(0), CardStrokes);
        // The emptiness test comes first, since a file without pars may leave no entry to index.
        const bool pars = !pooled_.groupPars.empty() && pooled_.groupPars[0].has_value();
        ASSERT_EQ(pars, c.pars);
    }
}

TEST_F(ExportShapes, TakesTheLabelledRowsForWhatTheySay) {
    // A stroke index row and a row of yards below the pars are no cards.
    const auto error =
        Pool({"Player,HI," + HoleNames("Hole ") + "\nPar,," + Pars + "\nStroke Index,," + Index +
              "\nYards,,385,402,168,512,377,395,"
              "154,410,498,366,172,401,520,389,412,145,505,420\nAnn,12.4," +
              Card + "\nBen,P," + Card + "\n"});
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(CardErrorReason(*error->cards)
                  .find("line 6, column 2 (\"HI\"): \"P\" is not a "
                        "handicap"),
              std::string::npos);
    pooled_ = {};
    // Ben has an empty handicap and five marks for holes 1 to 5. Card.substr(10) starts at offset
    // 2 * (6 - 1), hole 6, so the row still fills 18 holes.
    ASSERT_EQ(Pool({"Player,HI," + HoleNames("Hole ") + "\nPar,," + Pars + "\nSI,," + Index +
                    "\nYards,,385,402,168,512,377,395,154,410,498,366,172,401,520,389,412,145,"
                    "505,420\nAnn,12.4," +
                    Card + "\nBen,,P,PU,NR,-,X," + Card.substr(10) + "\n"}),
              std::nullopt);
    ASSERT_EQ(Rounds().Size(), 2U);
    // Index 4 is hole 5, where Ben's row has "X"; a hole without a score is kept as 0.
    EXPECT_EQ(Rounds().Strokes(1)[4], 0) << "a pick-up is no score";
    EXPECT_EQ(pooled_.strokeIndex,
              (std::array<int, 18>{7, 11, 15, 3, 1, 9, 17, 5, 13, 8, 16, 2, 12, 4, 10, 18, 14, 6}));
    const RoundSource& source = pooled_.sources.at(0);
    EXPECT_EQ(source.handicapColumn, "HI");
    EXPECT_EQ(source.strokeIndexLine, 3);
    // The par and stroke index rows are put to use, so only the row of yards is listed as passed
    // over.
    ASSERT_EQ(source.passedOver.size(), 1U);
    // The label is the kind of row, not the word "Yards" from the file.
    EXPECT_EQ(source.passedOver[0].label, "length");
    EXPECT_EQ(source.passedOver[0].line, 4);
}

TEST_F(ExportShapes, CountsACardGivenTwiceOnce) {
    const std::string header = "Date,Player,Handicap," + HoleNames("H") + "\n";
    const std::string ann = "2026-05-01,Ann,12," + Card + "\n";
    const std::string annLater = "2026-05-08,Ann,12," + Card + "\n";
    const std::string ben = "2026-05-01,Ben,20," + Card + "\n";
    // The first file gives two rounds. In the second, ben and ann are repeats and annLater is new
    // because of its day, which makes 3 rounds and 2 duplicates.
    ASSERT_EQ(Pool({header + ann + ben, header + ben + annLater + ann}), std::nullopt);
    EXPECT_EQ(Rounds().Size(), 3U) << "the same card by another player or day is another";
    // Repeats are counted at the file that brings them again, not at the one that had the card
    // first.
    EXPECT_EQ(pooled_.sources.at(1).duplicates, 2);
    EXPECT_EQ(pooled_.sources.at(0).handicapColumn, "Handicap");
    pooled_ = {};
    // Without a day or a player, the same strokes may well be two rounds.
    ASSERT_EQ(Pool({"Player," + HoleNames("H") + "\n," + Card + "\n," + Card + "\n"}),
              std::nullopt);
    EXPECT_EQ(Rounds().Size(), 2U);
    EXPECT_EQ(pooled_.sources.at(0).handicapColumn, "");
}

// Names are the same name whatever their case, in every script, and however Unicode spells
// them: a card given again under "MÜLLER, HANS" counts once, and "Grün" is one tee.
TEST_F(ExportShapes, ComparesNamesAsPeopleReadThem) {
    // A hex escape takes in every hex digit after it, so in the literals below the next plain
    // letter must not be one of a to f; otherwise the string has to be split there.
    const std::string header = "Date,Player,Tee," + HoleNames("H") + "\n";
    const std::string composed = "M\xC3\xBCller, Hans";    // ü as one character
    const std::string decomposed = "Mu\xCC\x88ller, Hans"; // u and a combining diaeresis
    ASSERT_EQ(
        Pool({header + "2026-05-01,\"" + composed + "\",Gr\xC3\xBCn," + Card + "\n",
              header + "2026-05-01,\"M\xC3\x9CLLER, HANS\",GR\xC3\x9CN," + Card + "\n" +
                  "2026-05-01,\"" + decomposed + "\",Gru\xCC\x88n," + Card + "\n" +
                  "2026-05-02,\"\xCE\x9D\xCE\x99\xCE\x9A\xCE\x9F\xCE\xA3\",GR\xC3\x9CN," + Card +
                  "\n" + "2026-05-02,\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xBF\xCF\x82,gr\xC3\xBCn," + Card +
                  "\n"}),
        std::nullopt);
    ASSERT_EQ(pooled_.groups.Groups().size(), 1U) << "one tee";
    // The Greek name ends in a capital sigma in one row and in the final form of the small letter
    // in the other. Lowercasing letter by letter gives the ordinary small sigma, so matching the
    // two takes case folding.
    EXPECT_EQ(Rounds().Size(), 2U) << "Hans's card once, and the Greek player's once";
    // The second file has five cards... two spellings of Hans and the second spelling of the Greek
    // name are the repeats.
    EXPECT_EQ(pooled_.sources.at(1).duplicates, 3);
    EXPECT_EQ(pooled_.groups.Groups()[0].players, 2);
}

// A par row that names a course gives that course's pars; one that names none gives them to
// the cards below it, up to the next, and to those above the first.
TEST_F(ExportShapes, GivesEachCourseItsParRow) {
    const std::string header = "Course,Player," + HoleNames("H") + "\n";
    const std::string oakPars = Pars;
    // Differs from Oak only on hole 1, 5 against 4, so the first par is enough to tell which row a
    // course was given.
    const std::string elmPars = "5" + Pars.substr(1);
    const auto card = [](const std::string& course) { return course + ",Ann," + Card + "\n"; };
    const struct {
        const char* what;
        std::string bytes;
        int oakLine;
        int elmLine;
        int oakOverrules = 0; // the line of a row naming none that Oak's own row overrules
    } cases[] = {
        {"rows that name their course",
         header + "Oak,Par," + oakPars + "\nElm,Par," + elmPars + "\n" + card("Elm") + card("Oak"),
         2, 3},
        {"a row above each course's cards",
         header + ",Par," + oakPars + "\n" + card("Oak") + ",Par," + elmPars + "\n" + card("Elm"),
         2, 4},
        {"rows below the cards: the first takes those above it",
         header + card("Oak") + ",Par," + oakPars + "\n" + card("Oak") + ",Par," + elmPars + "\n" +
             card("Elm"),
         3, 5},
        {"a row naming its course beside rows naming none",
         header + ",Par," + elmPars + "\n" + card("Oak") + card("Elm") + "Oak,Par," + oakPars +
             "\n",
         5, 2, 2},
        {"a row naming its course beside a row naming none that agrees",
         header + ",Par," + oakPars + "\n" + card("Oak") + "Oak,Par," + oakPars + "\n", 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pooled_ = {};
        const auto error = Pool({c.bytes});
        ASSERT_EQ(error, std::nullopt) << CardErrorReason(*error->cards);
        for (const auto& [course, line, pars] :
             {std::tuple{"Oak", c.oakLine, oakPars}, std::tuple{"Elm", c.elmLine, elmPars}}) {
            if (line == 0) {
                continue; // no such course in the case
            }
            // The place found among the groups also indexes groupPars, which runs parallel to
            // them.
            const auto place = pooled_.groups.Find(course, "", "");
            ASSERT_TRUE(place) << course;
            const auto& given = pooled_.groupPars.at(*place);
            ASSERT_TRUE(given) << course;
            EXPECT_EQ(given->line, line) << course;
            // Here pars is the text of the list, so its first character less '0' is the par of
            // hole 1: '5' gives 5.
            EXPECT_EQ(given->pars[0], pars[0] - '0') << course;
            // The loop's course is a character pointer, so one side is made a std::string to
            // compare the text and not the addresses. An unnamed row that agrees with Oak's own
            // counts as not overruled, hence 0 in the last case.
            EXPECT_EQ(given->overruledLine, course == std::string("Oak") ? c.oakOverrules : 0);
        }
    }
}

TEST_F(ExportShapes, RefusesWhatItCannotReadRight) {
    // Player is column 1, so hole h stands in column h + 1 and H18 in column 19, which the
    // expected reasons rely on. Cutting off the newline and adding ",H37" makes that name column
    // 20.
    const std::string wide = "Player," + HoleNames("H") + "\n";
    const struct {
        const char* what;
        std::string bytes;
        // Compared as the start of the message, so a case may leave out the wording that follows.
        const char* reason; // of the cards, or "" where the file is no export at all
    } cases[] = {
        {"a row of yards without a label",
         wide + "Ann," + Card +
             "\n,385,402,168,512,377,395,154,410,498,366,172,401,520,389,412,"
             "145,505,420\n",
         "line 3, column 2 (\"H1\"): \"385\" is more strokes than a hole takes"},
        {"holes of a course of 27", "Player," + HoleNames("H", "", 27) + "\n",
         "line 1: the header has no column for holes 28, 29, 30, 31, 32, 33, 34, 35 and 36: a "
         "card with holes past 18 has 36, read as two rounds"},
        {"a hole past 36", wide.substr(0, wide.size() - 1) + ",H37\n",
         "line 1, column 20 (\"H37\"): a column for a hole beyond 36"},
        {"two columns of handicaps", "HI,Playing Handicap," + HoleNames("H") + "\n",
         "line 1, column 2 (\"Playing Handicap\"): a second column of handicaps; the first is "
         "column 1"},
        {"a stroke index row that gives an index twice",
         wide + "SI," + Index.substr(0, Index.size() - 1) + "7\n",
         "line 2, column 19 (\"H18\"): \"7\" is not a stroke index"},
        {"a shot list", "Round,Hole,Shot,Club,Distance\n1,1,1,Driver,240\n",
         "line 1: a list of shots, a row a shot"},
        {"a row a hole with a hole given twice",
         "Round,Hole,Strokes\n" + HoleRows("R1", CardStrokes, 18) + "R1,3,4\n",
         "line 19, column 2 (\"Hole\"): hole 3 of card \"R1\" is given twice, first on line 4"},
        {"a shot list without a column of shots", "Round,Hole,Lie,Distance\n1,1,Tee,400\n",
         "line 1: a list of shots, a row a shot"},
        {"a shot list whose strokes column counts the shots",
         "Round,Hole,Strokes,Lie\n1,1,1,Tee\n1,1,2,Fairway\n",
         "line 3, column 2 (\"Hole\"): hole 1 of card \"1\" is given twice, first on line 2: a "
         "hole on two rows one after the other is a list of shots"},
        {"a row a hole without a key", "Player,Hole,Strokes\nAnn,1,4\n",
         "line 1: a row a hole, but no column tells the cards apart"},
        {"a par of a half", wide + "Par,4.5," + Pars.substr(2) + "\n",
         "line 2, column 2 (\"H1\"): \"4.5\" is not a par: the row labelled Par gives the pars of "
         "the holes, each a whole number from 2 to 7"},
        {"a par with a letter", wide + "Par,4x," + Pars.substr(2) + "\n",
         "line 2, column 2 (\"H1\"): \"4x\" is not a par"},
        {"a par of 99", wide + "Par," + Pars.substr(0, Pars.size() - 1) + "99\n",
         "line 2, column 19 (\"H18\"): \"99\" is not a par"},
        {"a row labelled as pars and as lengths",
         "Player,Tee," + HoleNames("H") + "\nPar,Yards," + Pars + "\n",
         "line 2, column 2 (\"Tee\"): the row is labelled \"Yards\" here and \"Par\" in column 1"},
        {"a par row of 36 holes whose halves differ",
         "Player," + HoleNames("H", "", 36) + "\nPar," + Pars + ",5" + Pars.substr(1) + "\n",
         "line 2, column 20 (\"H19\"): the par row gives hole 19 par \"5\" where hole 1 (column "
         "2) has another"},
        {"the cards of one course under par rows that differ",
         wide + "Par," + Pars + "\nAnn," + Card + "\nPar,5" + Pars.substr(1) + "\nBen," + Card +
             "\n",
         "line 4: the cards come under this par row and the one on line 2, which differ on hole 1 "
         "(par 5 and par 4): name each course's par row in the course column, or keep one par "
         "row above the cards of each course"},
        {"two par rows of one course that differ",
         "Course,Player," + HoleNames("H") + "\nOak,Par," + Pars + "\nOak,Par,5" + Pars.substr(1) +
             "\nOak,Ann," + Card + "\n",
         "line 3: the cards of course Oak come under this par row and the one on line 2"},
        {"a German export without hole names", "Spieler;Ergebnis;Datum\nAnn;79;04.04.2026\n", ""},
        {"a summary of rounds", "Name,Score\nAnn,79\nBen,85\n", ""},
        {"a course file shape with commas", "4,4,3\n" + std::string("5\n"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pooled_ = {};
        const auto error = Pool({c.bytes});
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(pooled_.groups.Rounds(), 0U);
        // An empty reason marks a file not recognised as an export. It is checked for the columns
        // it reports, and the loop moves on before error->cards is read.
        if (*c.reason == '\0') {
            EXPECT_EQ(error->kind, SourceError::Kind::NotRecognised);
            EXPECT_FALSE(error->columns.empty());
            continue;
        }
        // Stops the test for any other kind of error, since the next line dereferences
        // error->cards.
        ASSERT_EQ(error->kind, SourceError::Kind::Cards);
        const std::string reason = CardErrorReason(*error->cards);
        EXPECT_TRUE(reason.starts_with(c.reason)) << reason;
    }
}

} // namespace
} // namespace holecraft
