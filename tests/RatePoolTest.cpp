// holecraft-rate --pool: the rounds of several course files and scorecard exports as one
// analysis.
#include "coursefile/CourseFile.h"
#include "tests/RateTesting.h"
#include "tests/support/TestFiles.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <tuple>

#include <unistd.h>

namespace holecraft {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The pars of meadow-30.course in the form --par takes, which also fits the hole columns of a CSV
// row. Each par is one digit, so hole n is at character 2(n - 1): hole 7 is at 12. Tests rely on
// that to change a single par, and MeadowPars.substr(1) is the list without hole 1's digit. The
// pars add up to 72.
const std::string MeadowPars = "4,4,3,5,4,4,3,4,5,4,3,4,5,4,4,3,5,4";

class RatePool : public RateCli {
protected:
    void SetUp() override {
        RateCli::SetUp();
        // The process id keeps test programs that run side by side from sharing the folder. Files
        // in it are found by name, so two programs in one folder would overwrite each other's
        // cards.
        folder_ = fs::temp_directory_path() / ("holecraft-pool-" + std::to_string(getpid()));
        fs::create_directories(folder_);
        // The bare name is looked up from the working directory, so this counts on the folder of
        // the test data being that by now. Without the course no test here has rounds to work
        // with, so a failure stops the test.
        ASSERT_TRUE(LoadCourseFile(meadow_, "meadow-30.course"));
    }
    void TearDown() override {
        // The folder goes before the base fixture is torn down, the reverse of the order in SetUp.
        fs::remove_all(folder_);
        RateCli::TearDown();
    }

    // A course file of meadow's pars and its rounds first to last (0-based, last excluded).
    std::string PartOfMeadow(const std::string& name, int first, int last) const {
        ScoreSheet sheet;
        // Group entries such as pars are addressed by holes from 0, strokes by holes from 1 and
        // rounds from 0. The two loops here differ for that reason.
        for (int h = 0; h < HoleCount; ++h) {
            sheet.Set(Group::Par, h, meadow_.Get(Group::Par, h));
        }
        for (int r = first; r < last; ++r) {
            for (int h = 1; h <= HoleCount; ++h) {
                // Taking `first` away makes the part begin at its own round 0. For rounds 12 to
                // 30, meadow's round 12 goes to round 0 and its round 29 to round 17, which makes
                // 18 rounds without a gap before them.
                sheet.SetStroke(h, r - first, meadow_.StrokeText(h, r));
            }
        }
        const fs::path file = folder_ / name;
        // This is an EXPECT because a fatal assertion of GoogleTest returns without a value, which
        // a function that returns a string cannot do. A failed save is reported, and the path is
        // returned all the same.
        EXPECT_TRUE(SaveCourseFile(sheet, file.string()));
        return file.string();
    }

    // An export's header: the columns given, then Hole 1 to Hole 18.
    static std::string HeaderWith(const std::string& columns) {
        // The header ends without a line break, so the caller adds the one its file uses.
        // `columns` must hold at least one column, since the first hole is put after a comma.
        std::string header = columns;
        for (int h = 1; h <= HoleCount; ++h) {
            header += ",Hole " + std::to_string(h);
        }
        return header;
    }

    // The strokes of card `r` of a made-up season, 4 to 6 by hole, each after a comma.
    static std::string MadeUpStrokes(int r) {
        // Card 0 has 5, 6, 4 on holes 1 to 3 and repeats that. Any three holes in a row add up to
        // 15, so every card totals 90 and the cards differ only in where the strokes fall. The
        // leading comma lets the result follow the last column before the holes.
        std::string strokes;
        for (int h = 1; h <= HoleCount; ++h) {
            strokes += "," + std::to_string(4 + (r + h) % 3);
        }
        return strokes;
    }

    // Meadow's rounds as a scorecard export, with a header of the given names.
    std::string MeadowCards(const std::string& name, int first, int last,
                            const std::string& parRow = "") const {
        std::string bytes = "Player,Handicap";
        for (int h = 1; h <= HoleCount; ++h) {
            bytes += ",Hole " + std::to_string(h);
        }
        bytes += "\r\n" + parRow;
        for (int r = first; r < last; ++r) {
            // The player's name holds a comma and is therefore quoted, so each of these files also
            // tests that quotes are honoured: read without them, every column after the name would
            // shift by one. The handicap is the round's number, 0 to 29.
            bytes += "\"Player, " + std::to_string(r) + "\"," + std::to_string(r % 30);
            for (int h = 1; h <= HoleCount; ++h) {
                std::string strokes = meadow_.StrokeText(h, r);
                // An empty entry of the course file is written as NR, so that the export says no
                // score where the course file is silent.
                bytes += "," + (strokes.empty() ? std::string("NR") : strokes);
            }
            bytes += "\r\n";
        }
        return Written(name, bytes);
    }

    // Writes the bytes as they are and returns the path in the form given to Rate and quoted in
    // the messages expected. The same name used twice replaces the first file.
    std::string Written(const std::string& name, const std::string& bytes) const {
        const fs::path file = folder_ / name;
        testing::WriteFile(file, bytes);
        return file.string();
    }

    // The parts of an analysis that come from the rounds alone, of a pool or of a course file.
    static json Figures(const Outcome& run) {
        // A failed run is reported with what it said. Reading its output as JSON below may then
        // throw, which ends the test, so that message is the one to look at first.
        EXPECT_EQ(run.status, 0) << run.err;
        const json parsed = json::parse(run.out);
        // A pool's JSON holds a list of analyses and --report's a single one. The first of the
        // list is taken, so this suits runs that give one analysis.
        json analysis =
            parsed.contains("analyses") ? parsed.at("analyses").at(0) : parsed.at("analysis");
        // These parts tell where the rounds came from, or depend on handicaps and resampling, so
        // they differ between files that hold the same strokes. What is left must be equal to the
        // last digit, because the comparison is of whole JSON values. Erasing a key that is not
        // there does nothing.
        for (const char* key : {"basis", "sources", "notes", "resampling", "handicapGroups"}) {
            analysis.erase(key);
        }
        return analysis;
    }

    // The 30 rounds from which the tests cut their files. Tests that need other entries change a
    // copy.
    ScoreSheet meadow_;
    fs::path folder_;
};

TEST_F(RatePool, TwoFilesGiveTheAnalysisOfOneFileHoldingBoth) {
    // The report on the undivided course file is the standard for each pool below, so the pooled
    // figures are checked against another way through the program and not against stored numbers.
    const json whole = Figures(Rate({"--report", "--format", "json", "meadow-30.course"}));
    // Rounds 0 to 11 and 12 to 29: together they are the 30 rounds once each and in the same
    // order.
    const std::string first = PartOfMeadow("first.course", 0, 12);
    const std::string second = PartOfMeadow("second.course", 12, 30);
    EXPECT_EQ(Figures(Rate({"--pool", "--resamples", "0", "--format", "json", first, second})),
              whole);
    // The same rounds as a course file and a scorecard export, the pars from the file.
    const std::string cards = MeadowCards("cards.csv", 12, 30);
    EXPECT_EQ(Figures(Rate({"--pool", "--resamples", "0", "--format", "json", first, cards})),
              whole);
    // All of them as cards, the pars from --par or from a row labelled Par.
    const std::string all = MeadowCards("all.csv", 0, 30);
    // The options are written with "=" here and with a blank elsewhere, so both spellings are
    // tried.
    EXPECT_EQ(Figures(Rate({"--pool", "--resamples=0", "--par", MeadowPars, "--format=json", all})),
              whole);
    const std::string withPars = MeadowCards("pars.csv", 0, 30, "Par,," + MeadowPars + "\r\n");
    EXPECT_EQ(Figures(Rate({"--pool", "--resamples", "0", "--format", "json", withPars})), whole);

    const json pooled =
        json::parse(Rate({"--pool", "--resamples", "0", "--format", "json", first, cards}).out)
            .at("analyses")
            .at(0);
    // The word "rounds" stands with the first file only; the second has the bare number. The start
    // of the text is compared, so what the basis goes on to say is free to change.
    EXPECT_TRUE(pooled.at("basis").at("text").get<std::string>().starts_with(
        "Basis: 30 rounds from " + first + " (12 rounds) and " + cards + " (18)."))
        << pooled.at("basis");
    // The paths are put into the JSON text as they stand, which works while the temporary folder's
    // name has no quote or backslash. A course file has no handicap column, so that is null for
    // the first source and named for the second.
    EXPECT_EQ(pooled.at("sources"),
              json::parse(R"([{"file": ")" + first +
                          R"(", "kind": "course file", "rounds": 12, "cardsWithoutScore": 0,
                              "duplicateCards": 0, "cardsOf36Holes": 0, "rowAHole": false,
                              "handicapColumn": null, "strokeIndexLine": null,
                              "passedOverRows": []},
                                    {"file": ")" +
                          cards +
                          R"(", "kind": "scorecards", "rounds": 18, "cardsWithoutScore": 0,
                              "duplicateCards": 0, "cardsOf36Holes": 0, "rowAHole": false,
                              "handicapColumn": "Handicap", "strokeIndexLine": null,
                              "passedOverRows": []}])"));
}

// Whatever SAVE writes is a course file to the pool too, entries in double quotes included:
// the pool's figures are those of the file's own report.
TEST_F(RatePool, PoolsEveryCourseFileSaveWrites) {
    ScoreSheet sheet = meadow_;
    // Each entry would upset a file of one plain entry a line: a comma, a semicolon, a tab, a
    // blank in front, a line break inside, and quotes of its own. Some are not scores either, and
    // both runs must take them alike.
    const char* quoted[] = {"4,5", "5;x", "6\tx", " 4", "two\r\nlines", "say \"5\""};
    for (std::size_t i = 0; i < std::size(quoted); ++i) {
        // Entry i goes to hole i + 1 of round i: "4,5" to hole 1 of the first round, the one with
        // quotes to hole 6 of the sixth. No two share a round or a hole.
        sheet.SetStroke(static_cast<int>(i) + 1, static_cast<int>(i), quoted[i]);
    }
    const std::string file = (folder_ / "quoted.course").string();
    ASSERT_TRUE(SaveCourseFile(sheet, file));
    ScoreSheet loaded;
    ASSERT_TRUE(LoadCourseFile(loaded, file));
    // The trip through the file is checked first. If it lost an entry, both runs below would read
    // the same changed file and agree.
    EXPECT_TRUE(loaded == sheet);
    EXPECT_EQ(Figures(Rate({"--pool", "--resamples", "0", "--format", "json", file})),
              Figures(Rate({"--report", "--format", "json", file})));
}

TEST_F(RatePool, RefusesWhatItCannotPoolAndPrintsNothing) {
    const std::string first = PartOfMeadow("first.course", 0, 12);
    std::string otherPars = MeadowPars;
    otherPars.replace(12, 1, "4"); // hole 7, par 3 in meadow
    const std::string badCards =
        Written("bad.csv", "H1,H2,H3,H4,H5,H6,H7,H8,H9,H10,H11,H12,H13,H14,H15,H16,H17,H18\n" +
                               MeadowPars + "\n4,4,3,5,4,4,3,4,5,4,3,4,5,4,4,3,5,four\n");
    const std::string cards = MeadowCards("cards.csv", 12, 30);
    std::string huge =
        "H1,H2,H3,H4,H5,H6,H7,H8,H9,H10,H11,H12,H13,H14,H15,H16,H17,H18\n" + MeadowPars + "\n";
    for (int card = 0; card < 2; ++card) {
        huge += "4,4,3,5,1.7e308,4,3,4,5,4,3,4,5,4,4,3,5,4\n";
    }
    const std::string hugeCards = Written("huge.csv", huge);
    ScoreSheet someParsMissing;
    ASSERT_TRUE(LoadCourseFile(someParsMissing, first));
    // Pars are numbered from 0, so these are holes 3 and 7. One is empty and the other "0": both
    // have to count as no par, and both holes have to be named.
    someParsMissing.Set(Group::Par, 2, "");
    someParsMissing.Set(Group::Par, 6, "0");
    const std::string withoutPars = (folder_ / "some-pars.course").string();
    ASSERT_TRUE(SaveCourseFile(someParsMissing, withoutPars));
    const std::string link = (folder_ / "link.course").string();
    // The link has another name and the same file behind it, so the two are found to be one only
    // by looking at the file and not at the path.
    fs::create_symlink(first, link);
    const struct {
        const char* what;
        std::vector<std::string> args;
        // A part of standard error is looked for, so a case may leave out what follows. The 558
        // lines of a course file in one of them are 18 pars and 18 x 30 = 540 strokes.
        std::string err;
    } cases[] = {
        {"pars that disagree",
         {"--par", otherPars, first},
         "holecraft-rate: the pars disagree on hole 7: par 4 in --par, par 3 in " + first + "\n"},
        {"no pars anywhere",
         {cards},
         "holecraft-rate: no pars: neither a course file nor a par row of the scorecards gives "
         "them; give them with --par, holes 1 to 18 (4,4,3,...)\n"},
        {"an entry that is no score",
         {first, badCards, "missing.course"},
         "holecraft-rate: " + badCards +
             ": line 3, column 18 (\"H18\"): \"four\" is not a score: give the strokes, or leave "
             "it empty, -, X or NR for no score\nholecraft-rate: missing.course: no such file or "
             "directory\nholecraft-rate: no analysis printed: 2 of the 3 files could not be "
             "pooled, and the analysis is of all of them or none\n"},
        {"strokes no hole takes",
         {"--par", MeadowPars, hugeCards},
         "holecraft-rate: " + hugeCards +
             ": line 3, column 5 (\"H5\"): \"1.7e308\" is more strokes than a hole takes (at "
             "most 99): a row of lengths or totals needs a label such as Yards or Total\n"},
        {"a course file with pars on some holes only",
         {withoutPars},
         "holecraft-rate: " + withoutPars +
             ": no par for holes 3 and 7, where the file gives the others theirs: give every "
             "hole its par, or none and the pars with --par\n"},
        {"one file named twice",
         {first, cards, link},
         "holecraft-rate: " + link + ": the same file as " + first +
             ", given before: give each file once\n"},
        {"standard input named twice",
         {"-", "-"},
         "holecraft-rate: -: standard input is given twice: give each file once\n"},
        {"a file that is neither",
         {Written("notes.txt", "Round of the 3rd\n")},
         "holecraft-rate: " + (folder_ / "notes.txt").string() +
             ": not a complete course file: it holds 1 line of the 558 a course file has: 18 pars, "
             "then 540 strokes (nor is it a scorecard "
             "export: its first line does not name columns such as \"Hole 1\")\n"},
        {"a file of another shape",
         {Written("results.csv", "Spieler;Ergebnis\nAnn;79\n")},
         "holecraft-rate: " + (folder_ / "results.csv").string() +
             ": neither a course file (one entry a line) nor a scorecard export known here: its "
             "first line has the columns \"Spieler\", \"Ergebnis\", where an export needs a "
             "header naming the holes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The views point into the strings of the case, which live as long as the table, so `args`
        // may be passed on without copying them.
        std::vector<std::string_view> args{"--pool"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome run = Rate(args);
        EXPECT_EQ(run.status, 1);
        // However many of the files could be read, nothing is printed: a page made from some of
        // them would look like the analysis of all.
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
}

// A stroke index row of the export is the card in use, unless --current gives one.
TEST_F(RatePool, TakesTheStrokeIndexRowAsTheCardInUse) {
    const std::string cards = MeadowCards(
        "si.csv", 0, 30,
        "Par,," + MeadowPars + "\r\nSI,,7,11,15,3,1,9,17,5,13,8,16,2,12,4,10,18,14,6\r\n");
    // This is the row of the file with holes 1 and 12 exchanged: index 2 and 7 against 7 and 2.
    // Hole 1 alone therefore tells which card was taken.
    const std::string given = "2,11,15,3,1,9,17,5,13,8,16,7,12,4,10,18,14,6";
    for (const bool current : {false, true}) {
        SCOPED_TRACE(current ? "with --current" : "from the row");
        std::vector<std::string_view> args{"--pool", "--resamples", "0", "--format", "json", cards};
        if (current) {
            // The pair goes in right behind --pool, ahead of the file, so the rest of the command
            // is the same in both runs.
            args.insert(args.begin() + 1, {"--current", given});
        }
        const Outcome run = Rate(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const json analysis = json::parse(run.out).at("analyses").at(0);
        const std::string row = "the stroke index row on line 3 of " + cards;
        // When both are there, the basis names the option and the row it overrules, so that the
        // reader learns of both.
        EXPECT_EQ(analysis.at("basis").at("cardInUseFrom"),
                  current ? "the one --current gives, over " + row : row);
        EXPECT_EQ(analysis.at("currentCard").at(0), current ? 2 : 7) << analysis.at("currentCard");
    }
}

// A file's name reaches the terminal and the spreadsheet only with its control characters
// shown as escapes.
TEST_F(RatePool, SourceRowsShowControlCharactersAsEscapes) {
    const std::string first = PartOfMeadow("first.course", 0, 12);
    // The name holds the sequence that sets a terminal's title, from the escape character to the
    // bell. Sent as it is, it would act on the terminal and not be read.
    const std::string hostile = PartOfMeadow("title\x1b]0;x\a.course", 12, 30);
    const Outcome run = Rate({"--pool", "--resamples", "0", "--format", "csv", first, hostile});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
    // The row is sought from the line break before it, which makes "Source" its first column. The
    // escape character shows as \x1b and the bell as \x07, while the rest of the name stays as it
    // was.
    EXPECT_NE(run.out.find("\r\nSource," + (folder_ / "title\\x1b]0;x\\x07.course").string() +
                           ": 18 rounds,"),
              std::string::npos)
        << run.out;
}

TEST_F(RatePool, ResamplingIsRepeatableFromTheSeedItNames) {
    const std::string cards = MeadowCards("cards.csv", 0, 30, "Par,," + MeadowPars + "\r\n");
    // No seed is given, so the run picks one itself and has to name it. The JSON is the place to
    // find it.
    const Outcome once = Rate({"--pool", "--resamples", "300", "--format", "json", cards});
    ASSERT_EQ(once.status, 0) << once.err;
    const json resampling = json::parse(once.out).at("analyses").at(0).at("resampling");
    EXPECT_EQ(resampling.at("resamples"), 300);
    // Seeds go up to 18446744073709551615, the largest unsigned number of 64 bits. Read as a
    // signed number or a double, a large one would come back changed and the second run would not
    // repeat the first.
    const std::string seed = std::to_string(resampling.at("seed").get<std::uint64_t>());
    const Outcome again =
        Rate({"--pool", "--resamples", "300", "--seed", seed, "--format", "json", cards});
    // The whole output is compared, so a seed that was given and one that was picked may not even
    // be described differently.
    EXPECT_EQ(again.out, once.out);

    const Outcome table = Rate({"--pool", "--resamples", "300", "--seed", seed, cards});
    EXPECT_NE(table.out.find("Holds  Range  Note"), std::string::npos) << table.out;
    // The table's text is wrapped to a width, and a line break could fall between "seed" and the
    // number. Text that may be wrapped is therefore sought in the unwrapped copy.
    EXPECT_NE(Unwrapped(table.out).find("seed " + seed + ")"), std::string::npos);
    EXPECT_NE(table.out.find("of the resamples, which give it "), std::string::npos)
        << "30 rounds leave some index unsettled";
}

// The sample season with the card in use: the whole report as a committee reads it, from the
// basis (dates, players, net double bogeys, resampling by players) to the verdict on the
// card, the rounds that would settle each open decision and the nine-hole card.
TEST_F(RatePool, ReportOfTheSampleSeasonJudgesTheCardInUse) {
    // The seed and the number of resamples are fixed because the stored report holds figures that
    // depend on them. Another seed, or another order of drawing, would change the expected file.
    const Outcome run = Rate({"--pool", "--seed", "1", "--resamples", "400", "--current",
                              "7,11,15,3,1,9,17,5,13,8,16,2,12,4,10,18,14,6",
                              "../../data/sample-season-cards.csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The report is compared as a whole, so any change of wording, layout or figures shows up here
    // and has to be carried over to the stored file.
    EXPECT_EQ(run.out, testing::ReadFile(Data / "sample-season.report"));
}

// The verdict comes from the standard errors, not the resamples: the same for every seed. The
// suggested card is kept; with holes 10 and 12 of one triad exchanged the rounds call for the
// change: 1.37 against 1.02 without the holes filled in, 7.1 standard errors of the difference
// on the rounds that played both (3.7 were the two holes taken as independent), and hole 13
// with index 8 now below hole 10 by 5.3.
TEST_F(RatePool, TheVerdictOnTheCardInUseIsTheSameForEverySeed) {
    // Returns the whole judgement on the card, not only its verdict, so that the loop over the
    // seeds at the end can compare all of it.
    const auto verdict = [&](const std::string& card, const std::string& seed) {
        const Outcome run = Rate({"--pool", "--format", "json", "--seed", seed, "--resamples",
                                  "100", "--current", card, "../../data/sample-season-cards.csv"});
        EXPECT_EQ(run.status, 0) << run.err;
        const json parsed = json::parse(run.out);
        return parsed.at("analyses").at(0).at("cardInUse");
    };
    // The two cards differ in two places: hole 10 has index 4 and hole 12 index 10 on the first,
    // and the other way round on the second.
    const std::string suggested = "3,7,15,9,1,13,17,5,11,4,14,10,8,2,18,16,6,12";
    const std::string exchanged = "3,7,15,9,1,13,17,5,11,10,14,4,8,2,18,16,6,12";
    const json kept = verdict(suggested, "1");
    EXPECT_EQ(kept.at("verdict"), "Keep the card in use");
    const json changed = verdict(exchanged, "1");
    EXPECT_EQ(changed.at("verdict"), "Change to the suggested card");
    // The two causes are kept apart. The exchanged card breaks none of the rules for a card, and
    // only what the rounds show about the holes speaks against it.
    EXPECT_TRUE(changed.at("roundsCallForChange").get<bool>());
    EXPECT_FALSE(changed.at("rulesCallForChange").get<bool>());
    ASSERT_EQ(changed.at("against").size(), 2U);
    // "lower" is the hole that plays easier and "higher" the one that plays harder, though the
    // card ranks them the other way. Here hole 12 has index 4 and hole 10 only index 10.
    EXPECT_EQ(changed.at("against")[0].at("lower"), 12);
    EXPECT_EQ(changed.at("against")[0].at("higher"), 10);
    EXPECT_NEAR(changed.at("against")[0].at("standardErrors").get<double>(), 7.13, 0.01);
    EXPECT_EQ(changed.at("against")[1].at("lower"), 13);
    EXPECT_EQ(changed.at("against")[1].at("higher"), 10);
    // The holes counted as net double bogey follow the card being judged, so it is judged on
    // the rounds without them: and as some of those lack a hole, on the rounds that played
    // both holes, which differ from each hole's own by a little here.
    const Outcome whole = Rate({"--pool", "--format", "json", "--resamples", "0", "--current",
                                exchanged, "../../data/sample-season-cards.csv"});
    // Holes are numbered from 1 and the list from 0, hence the - 1 where a hole is looked up
    // below. No resamples are asked for, since only the difficulties are read.
    const json holes = json::parse(whole.out).at("analyses").at(0).at("holes");
    for (const json& pair : changed.at("against")) {
        const auto without = [&](const char* key) {
            return holes.at(pair.at(key).get<std::size_t>() - 1)
                .at("difficultyWithoutFilling")
                .get<double>();
        };
        // The order of the subtraction makes the difference positive when the rounds speak against
        // the card. The margin of 0.02 is there because the pair is judged on the rounds that
        // played both holes, and each hole's own figure also counts rounds that lack the other.
        EXPECT_NEAR(pair.at("difference").get<double>(), without("higher") - without("lower"),
                    0.02);
        // The difference must not be the one from the filled-in figures. Without this check, a
        // judgement that used those could still pass where filling changes little.
        EXPECT_NE(
            pair.at("difference").get<double>(),
            holes.at(pair.at("higher").get<std::size_t>() - 1).at("difficulty").get<double>() -
                holes.at(pair.at("lower").get<std::size_t>() - 1).at("difficulty").get<double>());
    }
    // Whole JSON objects are compared, so nothing in the judgement may come from the resamples,
    // not even a figure beside the verdict.
    for (const char* seed : {"2", "3", "4"}) {
        EXPECT_EQ(verdict(suggested, seed), kept) << seed;
        EXPECT_EQ(verdict(exchanged, seed), changed) << seed;
    }
}

// Cards from the yellow and the red tees, and of two genders, used to give one card for all
// of them without a word: each course, tee and gender now has an analysis of its own, or
// one is taken with --tee and --gender.
TEST_F(RatePool, KeepsTeesAndGendersApart) {
    std::string bytes = "Date,Player,Tee,Gender";
    for (int h = 1; h <= HoleCount; ++h) {
        bytes += ",Hole " + std::to_string(h);
    }
    // The row of pars leaves date, tee and gender empty, so it belongs to no group in particular
    // and serves them all.
    bytes += "\r\n,Par,,," + MeadowPars + "\r\n";
    for (int r = 0; r < 30; ++r) {
        // The tee changes with every third round and the gender with every second, so the pattern
        // repeats after six: Red/F, yellow/M, yellow/F, Red/M, yellow/F, yellow/M. That gives 5
        // rounds to each red group and 10 to each yellow one.
        const bool red = r % 3 == 0;
        // Round r is played on day r + 1 of May, with a zero in front up to the ninth. The tee is
        // written with a blank before "yellow", which must not make it a tee of another name.
        bytes += "2026-05-" + std::string(r < 9 ? "0" : "") + std::to_string(r + 1) + ",P" +
                 std::to_string(r) + "," + (red ? "Red" : " yellow") + "," +
                 (r % 2 == 0 ? "F" : "M");
        for (int h = 1; h <= HoleCount; ++h) {
            // The red tees play hole 1 two strokes harder.
            const int strokes = std::stoi(meadow_.StrokeText(h, r)) + (red && h == 1 ? 2 : 0);
            bytes += "," + std::to_string(strokes);
        }
        bytes += "\r\n";
    }
    const std::string cards = Written("tees.csv", bytes);
    const Outcome all = Rate({"--pool", "--resamples", "0", "--format", "json", cards});
    ASSERT_EQ(all.status, 0) << all.err;
    const json analyses = json::parse(all.out).at("analyses");
    ASSERT_EQ(analyses.size(), 4U);
    std::vector<std::string> groups;
    int rounds = 0;
    for (const json& analysis : analyses) {
        const json& group = analysis.at("basis").at("group");
        groups.push_back(group.at("tee").get<std::string>() + "/" +
                         group.at("gender").get<std::string>());
        rounds += analysis.at("basis").at("rounds").get<int>();
    }
    // The groups come in the order in which the cards first name them: rounds 0, 1, 2 and 3 each
    // bring a new one.
    EXPECT_EQ(groups, (std::vector<std::string>{"Red/F", "yellow/M", "yellow/F", "Red/M"}));
    // The rounds of the four groups add up to all 30, so no card is lost or counted twice in the
    // division.
    EXPECT_EQ(rounds, 30);
    // Each analysis names the rounds each file gave it; a course file gave none of them.
    const std::string course = PartOfMeadow("meadow-5.course", 0, 5);
    const Outcome withCourse =
        Rate({"--pool", "--resamples", "0", "--format", "json", cards, course});
    ASSERT_EQ(withCourse.status, 0) << withCourse.err;
    const json each = json::parse(withCourse.out).at("analyses");
    // The course file names no tee and no gender, so its rounds join none of the four groups and
    // make a fifth analysis.
    ASSERT_EQ(each.size(), 5U);
    for (std::size_t a = 0; a < 4; ++a) {
        const json& sources = each.at(a).at("sources");
        ASSERT_EQ(sources.size(), 1U) << sources;
        EXPECT_EQ(sources.at(0).at("rounds"), analyses.at(a).at("basis").at("rounds"));
    }
    EXPECT_EQ(each.at(4).at("sources").size(), 1U);
    EXPECT_EQ(each.at(4).at("sources").at(0).at("kind"), "course file");
    // Comparing the position with 0 asks that the text begin so. The full stop right after the
    // path shows that the course file is not named as a second source of these rounds.
    EXPECT_EQ(each.at(0).at("basis").at("text").get<std::string>().find("Basis: 5 rounds from " +
                                                                        cards + "."),
              0U);

    // Both filters are written in another case than the cards use, and have to match all the same.
    const Outcome red = Rate(
        {"--pool", "--resamples", "0", "--format", "json", "--tee", "RED", "--gender", "f", cards});
    ASSERT_EQ(red.status, 0) << red.err;
    const json one = json::parse(red.out).at("analyses").at(0);
    EXPECT_EQ(one.at("basis").at("rounds"), 5); // rounds 0, 6, 12, 18 and 24
    EXPECT_EQ(one.at("basis").at("passedOver").at("otherGroup"), 25);
    // The dates and the number of players are those of the rounds left after the filter, 0 to 24,
    // and not of the whole file, which goes on to 30 May.
    EXPECT_EQ(one.at("basis").at("firstDate"), "2026-05-01");
    EXPECT_EQ(one.at("basis").at("lastDate"), "2026-05-25");
    EXPECT_EQ(one.at("basis").at("players"), 5);

    // The two ends are the same day in two notations, so one day is left. 11 May is round 10,
    // which is yellow since 10 is no multiple of 3, and of gender F since it is even.
    const Outcome table = Rate({"--pool", "--resamples", "0", "--tee", "yellow", "--from",
                                "2026-05-11", "--to", "11.05.2026", cards});
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_NE(table.out.find("Analysis: tee yellow, gender F\n"), std::string::npos) << table.out;
    const Outcome named = Rate({"--pool", "--resamples", "0", "--tee", "yellow", "--from",
                                "11 May 2026", "--to", "05/11/26", "--dates", "mdy", cards});
    // With --dates mdy, 05/11/26 is 11 May; the day first would make it 5 November. The output is
    // compared as a whole with that of the plain dates.
    EXPECT_EQ(named.out, table.out) << "the same day, written other ways";
    const Outcome day = Rate({"--pool", "--resamples", "0", "--tee", "yellow", "--from",
                              "2026-05-11", "--to", "2026-05-11", "--format", "json", cards});
    const json passed = json::parse(day.out).at("analyses").at(0).at("basis").at("passedOver");
    // A card is passed over for one reason only. The 10 red cards count as another group, whatever
    // their date, and of the 20 yellow ones 19 fall outside the day: 10 + 19 + 1 = 30.
    EXPECT_EQ(passed, json::parse(R"({"otherGroup": 10, "outsideDates": 19, "undated": 0})"));
}

// Cards of a female gender take the women's groups of the comparison method unless --low or
// --high give others, and --low quarter takes the lowest quarter of the players.
TEST_F(RatePool, GivesWomenTheirOwnHandicapGroups) {
    std::string bytes = HeaderWith("Gender,Player,Handicap") + "\n,Par,," + MeadowPars + "\n";
    // The handicaps are 0 to 39, one card and one player each, so the number of cards in a group
    // can be read from its bounds.
    for (int r = 0; r < 40; ++r) {
        bytes += "F,P" + std::to_string(r) + "," + std::to_string(r) + MadeUpStrokes(r) + "\n";
    }
    const std::string cards = Written("women.csv", bytes);
    // The extra options go before the file, and the groups of the one analysis come back.
    const auto basis = [&](std::vector<std::string_view> extra) {
        std::vector<std::string_view> args = {"--pool", "--resamples", "0", "--format", "json"};
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back(cards);
        const Outcome run = Rate(args);
        EXPECT_EQ(run.status, 0) << run.err;
        // A group that names its gender is one of the analyses, if the only one.
        const json parsed = json::parse(run.out);
        return parsed.at("analyses").at(0).at("handicapGroups");
    };
    const json women = basis({});
    EXPECT_EQ(women.at("low").at("to"), 14);
    // Handicaps 0 to 14 make 15 cards. The high group is open up to 40, but the cards end at 39,
    // so 26 to 39 make 14.
    EXPECT_EQ(women.at("low").at("cards"), 15);
    EXPECT_EQ(women.at("high").at("from"), 26);
    EXPECT_EQ(women.at("high").at("to"), 40);
    EXPECT_EQ(women.at("high").at("cards"), 14);
    const json given = basis({"--low", "8", "--high", "20-28"});
    EXPECT_EQ(given.at("low").at("to"), 8);
    EXPECT_EQ(given.at("high").at("from"), 20);
    const json quarter = basis({"--low", "quarter"});
    // A quarter of 40 players is 10. They have the handicaps 0 to 9, so the bound is the tenth
    // player's.
    EXPECT_EQ(quarter.at("low").at("to"), 9) << "the tenth of 40 players";
    EXPECT_EQ(quarter.at("low").at("cards"), 10);
    std::string text = Rate({"--pool", "--resamples", "0", "--low", "quarter", cards}).out;
    // The sentences sought are wrapped in the printed report, so each line break is made a blank
    // before looking.
    std::replace(text.begin(), text.end(), '\n', ' '); // unwrapped
    EXPECT_NE(text.find("(the lowest quarter of the players)"), std::string::npos);
    EXPECT_NE(text.find("The ranges are the comparison method's for women"), std::string::npos);
    // A bound from the players' handicaps, kept in single precision, is given as the text
    // gives it, not as 10.379999923706055.
    const Outcome season = Rate({"--pool", "--resamples", "0", "--low", "quarter", "--format",
                                 "json", "../../data/sample-season-cards.csv"});
    EXPECT_EQ(json::parse(season.out).at("analyses").at(0).at("handicapGroups").at("low").at("to"),
              10.38);
}

// With the tee's slope and course rating, a Handicap Index becomes the course handicap that
// net double bogey gives strokes by; a column of course handicaps is one already.
TEST_F(RatePool, MakesAnIndexACourseHandicapForNetDoubleBogey) {
    // The column's name also names the file, so the two exports made below do not overwrite each
    // other.
    const auto cards = [&](const std::string& column) {
        std::string bytes = HeaderWith("Player," + column) + "\nPar,," + MeadowPars + "\n";
        for (int r = 0; r < 30; ++r) {
            // Every player has 18, and the cards differ only in how that number is labelled.
            // Whether it is converted can therefore depend on the column alone.
            bytes += "P" + std::to_string(r) + ",18";
            for (int h = 1; h <= HoleCount; ++h) {
                // No card has a score on hole 5, so the hole's mean is the net double bogey
                // itself, with no real strokes mixed in.
                bytes += h == 5 ? ",NR" : "," + std::to_string(4 + (r + h) % 3);
            }
            bytes += "\n";
        }
        return Written(column + ".csv", bytes);
    };
    // Hole 5, a par 4, has index 1 on this card: 18 receives 1 stroke there, and the course
    // handicap 18 x 150 / 113 + (75 - 72) = 26.9, taken as 27, receives 2.
    const std::string card = "7,11,15,3,1,9,17,5,13,8,16,2,12,4,10,18,14,6";
    // Runs the pool with the card in use and any further options and returns the whole analysis,
    // since the tests read both hole 5 and the basis from it.
    const auto holeFive = [&](const std::string& file, std::vector<std::string_view> extra) {
        std::vector<std::string_view> args = {"--pool", "--resamples", "0", "--format",
                                              "json",   "--current",   card};
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back(file);
        const Outcome run = Rate(args);
        EXPECT_EQ(run.status, 0) << run.err;
        return json::parse(run.out).at("analyses").at(0);
    };
    const std::string index = cards("HI");
    // The sum is written as par, two over par and the strokes received. Without slope and rating
    // the index of 18 is used as it is, which gives one stroke on each hole.
    EXPECT_EQ(holeFive(index, {}).at("holes").at(4).at("mean"), 4 + 2 + 1);
    const json rated = holeFive(index, {"--slope", "150", "--rating", "75"});
    // A course handicap of 27 gives one stroke on each hole and a second on the nine with index 1
    // to 9, so hole 5 receives two.
    EXPECT_EQ(rated.at("holes").at(4).at("mean"), 4 + 2 + 2);
    EXPECT_NE(rated.at("basis").at("text").get<std::string>().find(
                  "Each card's Handicap Index is made a course handicap by the slope 150 and "
                  "course rating 75 given"),
              std::string::npos);
    const std::string playing = cards("Playing Handicap");
    const json asGiven = holeFive(playing, {"--slope", "150", "--rating", "75"});
    // The slope and rating are the same as above, but this column already holds what they would
    // produce. Converting it again would give 8 and not 7.
    EXPECT_EQ(asGiven.at("holes").at(4).at("mean"), 4 + 2 + 1);
    // Where the slope and course rating make no index a course handicap, the basis says why.
    const std::string unused = "The slope and course rating given (--slope and --rating) are not "
                               "used: ";
    EXPECT_NE(asGiven.at("basis").at("text").get<std::string>().find(
                  unused + "the cards give course or playing handicaps"),
              std::string::npos);
    // Without --current there is no card to say which holes receive strokes, so the slope and
    // rating have no use even for an index. The basis gives that reason and not the one about the
    // column.
    const Outcome noCard = Rate({"--pool", "--resamples", "0", "--slope", "150", "--rating", "75",
                                 "--format", "json", index});
    EXPECT_NE(json::parse(noCard.out)
                  .at("analyses")
                  .at(0)
                  .at("basis")
                  .at("text")
                  .get<std::string>()
                  .find(unused + "they make a Handicap Index the strokes received for net double "
                                 "bogey, which takes the card in use"),
              std::string::npos);
    // Where the conversion is made, the sentence about options not used must be gone.
    EXPECT_EQ(rated.at("basis").at("text").get<std::string>().find(unused), std::string::npos);
}

// A pick-up is a poor score, not a missing one: without the card in use or the card's
// handicap it counts as par + 2, the basis counts them by hole, and a note says what leaving
// them out would move. A dash is a hole not played. With the card in use, a pick-up on a card
// with a handicap counts as net double bogey, the others still as par + 2.
TEST_F(RatePool, CountsAPickUpAsAPoorScore) {
    std::string bytes = HeaderWith("Player,Handicap") + "\nPar,," + MeadowPars + "\n";
    // The sum of the strokes expected on hole 12, with each pick-up as par + 2 = 6. It is built
    // beside the file, so the mean is checked against the entries themselves.
    double holeTwelve = 0;
    for (int r = 0; r < 30; ++r) {
        // Even rounds have a handicap of 18 and odd ones none. The pick-ups in rounds 0 to 11 are
        // thus split six to six, which matters once a card in use is given.
        bytes += "P" + std::to_string(r) + "," + (r % 2 == 0 ? "18" : "");
        for (int h = 1; h <= HoleCount; ++h) {
            const int strokes = 4 + (r + h) % 3;
            // The first 12 cards take the four ways of writing a pick-up in turn, three cards
            // each. The dash on hole 3 of card 0 is the one entry that stands for a hole not
            // played.
            const std::string entry = h == 12 && r < 12
                                          ? std::vector<std::string>{"NR", "pu", "X", "P"}[r % 4]
                                      : h == 3 && r == 0 ? "-"
                                                         : std::to_string(strokes);
            bytes += "," + entry;
            holeTwelve += h == 12 ? (r < 12 ? 4 + 2 : strokes) : 0;
        }
        bytes += "\n";
    }
    const std::string file = Written("pick-ups.csv", bytes);
    // Runs the pool on the one file with the options given, so the two analyses below differ by
    // the card in use alone.
    const auto analysis = [&](std::vector<std::string_view> extra) {
        std::vector<std::string_view> args = {"--pool", "--resamples", "0", "--format", "json"};
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back(file);
        const Outcome run = Rate(args);
        EXPECT_EQ(run.status, 0) << run.err;
        return json::parse(run.out).at("analyses").at(0);
    };
    const json plain = analysis({});
    // A pick-up counts as a round of the hole, so hole 12 keeps all 30. The hole with the dash
    // loses one and has 29.
    EXPECT_EQ(plain.at("holes").at(11).at("rounds"), 30);
    EXPECT_DOUBLE_EQ(plain.at("holes").at(11).at("mean").get<double>(), holeTwelve / 30);
    EXPECT_EQ(plain.at("holes").at(2).at("rounds"), 29) << "a dash is a hole not played";
    std::array<int, HoleCount> twelve{};
    // The list of holes starts at 0, so hole 12 is at 11. Comparing the full array also asks that
    // no other hole has a pick-up.
    twelve[11] = 12;
    EXPECT_EQ(plain.at("basis").at("pickUps"), json(twelve));
    // The handicaps are of no use without a card in use, so all 12 pick-ups count as par + 2, not
    // only those on cards without one.
    EXPECT_EQ(plain.at("basis").at("pickUpsAtParPlusTwo"), json(twelve));
    const std::string text = plain.at("basis").at("text").get<std::string>();
    EXPECT_NE(text.find("The cards give 12 pick-ups (NR, P, PU or X), a poor score rather than a "
                        "missing one (hole: pick-ups): 12: 12. Each counts as par + 2, the net "
                        "double bogey of a scratch player"),
              std::string::npos)
        << text;
    // Left out, hole 12 would play as its neighbours do, and its index would move.
    const std::string notes = plain.at("notes").dump();
    const std::string moved = "With the pick-ups counted as par + 2 left out, the suggested card "
                              "would give ";
    // The sentence is found first and hole 12 sought after it, because another note could name the
    // hole too. If the sentence were missing, the second search would have no place to start, so
    // this check stops the test.
    ASSERT_NE(notes.find(moved), std::string::npos) << notes;
    EXPECT_NE(notes.find("hole 12 index", notes.find(moved)), std::string::npos) << notes;

    const json judged = analysis({"--current", "7,11,15,3,1,9,17,5,13,8,16,2,12,4,10,18,14,6"});
    std::array<int, HoleCount> six{};
    // Six pick-ups are on cards with a handicap and now count as net double bogey, which leaves
    // six at par + 2. Each of the first six goes from 6 to 7 strokes, so the sum for the hole
    // grows by 6.
    six[11] = 6;
    EXPECT_EQ(judged.at("basis").at("pickUpsAtParPlusTwo"), json(six));
    EXPECT_NE(judged.at("basis").at("text").get<std::string>().find(
                  "6 of them, on cards without a handicap, count as par + 2"),
              std::string::npos);
    // Hole 12 has index 2: 18 receives a stroke there, so net double bogey is par + 3.
    EXPECT_DOUBLE_EQ(judged.at("holes").at(11).at("mean").get<double>(), (holeTwelve + 6) / 30);
}

// Where no card gives a handicap, the basis says so, not that none lacks a score.
TEST_F(RatePool, SaysWhenNoCardGivesAHandicap) {
    std::string bytes = HeaderWith("Player") + "\nPar," + MeadowPars + "\n";
    for (int r = 0; r < 25; ++r) {
        bytes += "P" + std::to_string(r) + MadeUpStrokes(r) + "\n";
    }
    // The card in use is given, so the missing handicaps are the only thing that keeps net double
    // bogey from being used.
    const Outcome run =
        Rate({"--pool", "--resamples", "0", "--format", "json", "--current",
              "7,11,15,3,1,9,17,5,13,8,16,2,12,4,10,18,14,6", Written("plain.csv", bytes)});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text =
        json::parse(run.out).at("analyses").at(0).at("basis").at("text").get<std::string>();
    EXPECT_NE(text.find("No card gives a handicap, so no hole counts as net double bogey."),
              std::string::npos)
        << text;
    // That sentence would be true of these cards only because there are none with a handicap, and
    // it would read as if there were some.
    EXPECT_EQ(text.find("No hole of a card with a handicap is without a score."),
              std::string::npos);
}

// The basis says what it leaves out: cards without a counted stroke, and a file whose every
// card another file gave before, which stays among the sources to say so.
TEST_F(RatePool, TheBasisSaysWhatItLeavesOut) {
    std::string bytes = HeaderWith("Date,Player") + "\nPar,," + MeadowPars + "\n";
    for (int r = 0; r < 25; ++r) {
        // The days run from 10 to 29 and begin again with round 20. Rounds 20 to 24 share a date
        // with rounds 0 to 4 but have other players, so no card repeats another within the file.
        bytes += "2026-05-" + std::to_string(10 + r % 20) + ",P" + std::to_string(r) +
                 MadeUpStrokes(r) + "\n";
    }
    const std::string first = Written("a.csv", bytes);
    // The same bytes under another name: a different file to the check for files given twice, but
    // one whose cards are all known by date, player and strokes.
    const std::string again = Written("b.csv", bytes);
    // Two cards are added to the 25. The first has 18 empty entries. The second has NR and 17
    // empty ones, and it is left out as well, since a pick-up alone is no counted stroke.
    const std::string blank =
        Written("c.csv", bytes + "2026-06-01,Q" + std::string(18, ',') + "\n2026-06-02,R,NR" +
                             std::string(17, ',') + "\n");
    const auto basis = [&](std::vector<std::string_view> files) {
        std::vector<std::string_view> args = {"--pool", "--resamples", "0", "--format", "json"};
        args.insert(args.end(), files.begin(), files.end());
        const Outcome run = Rate(args);
        EXPECT_EQ(run.status, 0) << run.err;
        const json analysis = json::parse(run.out).at("analyses").at(0);
        // Both are returned as copies, because `analysis` ends with the lambda.
        return std::pair{analysis.at("basis").at("text").get<std::string>(),
                         analysis.at("sources")};
    };
    const auto [twice, sources] = basis({first, again});
    EXPECT_NE(twice.find("All 25 cards of " + again + " are already in " + first +
                         ", with the same date, player and strokes, and counted once there."),
              std::string::npos)
        << twice;
    ASSERT_EQ(sources.size(), 2U);
    // The second file gives no round to the analysis and is listed all the same; otherwise the
    // reader would miss a file that was named in the command.
    EXPECT_EQ(sources[1].at("rounds"), 0);
    EXPECT_EQ(sources[1].at("duplicateCards"), 25);
    const std::string left = basis({blank}).first;
    EXPECT_NE(left.find("2 cards of " + blank + " have no counted stroke at all and are left out."),
              std::string::npos)
        << left;
}

// Exports in French and German, with their month names and handicap columns, give the same
// figures as the English export of the same cards.
TEST_F(RatePool, ReadsExportsInOtherLanguages) {
    // Builds one export for each language from the same numbers. Only the word for hole, the
    // column names and the month names change, so any difference in the results comes from reading
    // those.
    const auto written = [&](const std::string& name, const std::string& hole,
                             const std::string& columns, const std::vector<std::string>& months) {
        std::string bytes = columns;
        for (int h = 1; h <= HoleCount; ++h) {
            bytes += ";" + hole + " " + std::to_string(h);
        }
        bytes += "\n";
        for (int r = 0; r < 24; ++r) {
            // The handicaps have a decimal comma, as 3,3 for round 3, which is why the columns are
            // parted by semicolons. The months alternate: round 0 is on 1 April, round 1 on 2 May.
            bytes += std::to_string(1 + r % 28) + " " + months[static_cast<std::size_t>(r % 2)] +
                     " 2026;P" + std::to_string(r) + ";" + std::to_string(r % 30) + "," +
                     std::to_string(r % 10);
            for (int h = 1; h <= HoleCount; ++h) {
                bytes += ";" + std::to_string(4 + (r + h) % 3);
            }
            bytes += "\n";
        }
        return Written(name, bytes);
    };
    const auto figures = [&](const std::string& file) {
        const Outcome run =
            Rate({"--pool", "--resamples", "0", "--par", MeadowPars, "--format", "json", file});
        EXPECT_EQ(run.status, 0) << run.err;
        const json analysis = json::parse(run.out).at("analyses").at(0);
        // The first date depends on the month's name being understood. April and May written in
        // each language must lead to the same day.
        EXPECT_EQ(analysis.at("basis").at("firstDate"), "2026-04-01") << file;
        // Figures drops the handicap groups, so they are returned beside it. They show that the
        // handicap column was recognised under its name in that language.
        return std::pair{Figures(run), analysis.at("handicapGroups")};
    };
    const auto english = figures(written("en.csv", "Hole", "Date;Player;Handicap", {"Apr", "May"}));
    // Equal results alone would also come from three files without any groups, so the English one
    // must have them.
    EXPECT_FALSE(english.second.is_null());
    EXPECT_EQ(figures(written("fr.csv", "Trou", "Date;Joueur;Index", {"avr.", "mai"})), english);
    EXPECT_EQ(figures(written("de.csv", "Loch", "Datum;Spieler;Vorgabe", {"Apr.", "Mai"})),
              english);
}

// A workbook export gives the figures of the same cards as CSV: here the sample season as
// LibreOffice saves it, its sheet of cards second, the dates as dates and "+2.1" as text. A
// spreadsheet of another kind, or a workbook without a sheet of cards, is refused in a line.
TEST_F(RatePool, ReadsTheCardsOfAWorkbook) {
    const auto figures = [&](const std::string& file) {
        return Figures(Rate({"--pool", "--resamples", "0", "--format", "json", file}));
    };
    // The CSV has to be the same season as the workbook, down to each score. The sources are among
    // the parts that Figures leaves out, so the two kinds of file can be compared.
    EXPECT_EQ(figures((Data / "sample-season-libreoffice.xlsx").string()),
              figures("../../data/sample-season-cards.csv"));
    // An empty file is written to get a path in the test's folder, and the run below puts a
    // workbook in its place. The program's own summary is then offered to the pool as if it held
    // cards.
    const std::string summary = Written("summary.xlsx", "");
    ASSERT_EQ(Rate({"--pool", "--resamples", "0", "--format", "xlsx", "--output", summary,
                    "meadow-30.course"})
                  .status,
              0);
    // The bytes that are no text are given with their length, because a string made from a literal
    // alone would end at the first zero byte.
    const struct {
        const char* what;
        std::string bytes;
        std::string reason;
    } refused[] = {
        {"an old binary workbook", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + "junk",
         "an old binary workbook (.xls), which is not read here: save it from the spreadsheet "
         "as a workbook (.xlsx) or as CSV, and pool that"},
        {"an OpenDocument spreadsheet",
         std::string("PK\x03\x04", 4) + std::string(26, '\0') +
             "mimetypeapplication/vnd.oasis.opendocument.spreadsheet",
         "an OpenDocument spreadsheet (.ods), which is not read here: save it from the "
         "spreadsheet as a workbook (.xlsx) or as CSV, and pool that"},
        {"a damaged zip", std::string("PK\x03\x04", 4) + "not a zip at all",
         "a workbook (.xlsx) that cannot be read: "},
        {"a workbook without a sheet of cards", testing::ReadFile(Data / "no-cards.xlsx"),
         "a workbook (.xlsx) none of whose sheets holds cards: its sheets are \"Notes\", "
         "\"Members\""},
        {"a sheet that begins as cards do", testing::ReadFile(summary),
         "sheet \"Summary\", line 2, column 2 (\"1\"): \"Basis: 30 rounds from "
         "meadow-30.course."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        // Each case is written under the same name with the ending .xlsx, so the kinds can be told
        // apart only by what the file holds.
        const std::string file = Written("refused.xlsx", c.bytes);
        const Outcome run = Rate({"--pool", "--resamples", "0", file});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        // The beginning of the message is compared, since some of the reasons listed are only the
        // first part of a longer one.
        EXPECT_TRUE(run.err.starts_with("holecraft-rate: " + file + ": " + c.reason)) << run.err;
        EXPECT_LT(run.err.size(), 700U) << "a line, not the bytes of the file";
    }
}

// A row-a-hole export of nine-hole and part rounds reads as the same cards laid out wide, each
// a round of the holes it has; the nines are compared on the rounds that played all 18.
TEST_F(RatePool, ReadsTheNineHoleRoundsOfARowAHoleExport) {
    std::string wide = HeaderWith("Date,Player") + "\n";
    std::string long_ = "Date,Player,Hole,Strokes\n";
    for (int r = 0; r < 47; ++r) {
        // Rounds 0 to 15 have 18 holes, rounds 16 to 35 the first nine, and rounds 36 to 46 have
        // 13 or 14: 16 + 20 + 11 = 47 rounds. The last kind goes beyond the first nine without
        // finishing the second.
        const int holes = r < 16 ? 18 : r < 36 ? 9 : 13 + r % 2;
        const std::string card =
            "2026-05-" + std::to_string(10 + r % 15) + ",P" + std::to_string(r);
        wide += card;
        for (int h = 1; h <= HoleCount; ++h) {
            // The strokes lie between 3 and 6: round 0 has 3 + 3 = 6 on hole 1 and 3 + 6 % 4 = 5
            // on hole 2.
            const std::string strokes = std::to_string(3 + (r * 7 + h * 3) % 4);
            wide += "," + (h <= holes ? strokes : "");
            // A hole not played is an empty entry in the wide file and no row at all in the long
            // one. The rows of a card are held together by its date and player, which are repeated
            // on each.
            if (h <= holes) {
                long_ += card + "," + std::to_string(h) + "," + strokes + "\n";
            }
        }
        wide += "\n";
    }
    const auto figures = [&](const std::string& name, const std::string& bytes) {
        return Figures(Rate({"--pool", "--resamples", "0", "--par", MeadowPars, "--format", "json",
                             Written(name, bytes)}));
    };
    const json asWide = figures("wide.csv", wide);
    EXPECT_EQ(figures("long.csv", long_), asWide);
    // Hole 1 is in all 47 rounds and hole 18 in the 16 full ones. The rounds of 13 or 14 holes do
    // not count as playing both nines.
    EXPECT_EQ(asWide.at("holes").at(0).at("rounds"), 47);
    EXPECT_EQ(asWide.at("holes").at(17).at("rounds"), 16);
    EXPECT_EQ(asWide.at("nines").at("roundsPlayingBoth"), 16);
}

TEST_F(RatePool, ComparesTheHandicapGroupsOfTheCards) {
    // Handicaps 0 to 29 by round; the default groups take rounds 0-8 and 20-28.
    const std::string cards = MeadowCards("cards.csv", 0, 30, "Par,," + MeadowPars + "\r\n");
    const Outcome run = Rate({"--pool", "--resamples", "0", "--format", "json", cards});
    const json groups = json::parse(run.out).at("analyses").at(0).at("handicapGroups");
    // The 30 cards are divided without a rest: 9 with handicaps 0 to 8, 9 with 20 to 28, 11
    // between them with 9 to 19, and the one with 29 beyond them.
    EXPECT_EQ(groups.at("low").at("cards"), 9);
    EXPECT_EQ(groups.at("high").at("cards"), 9);
    EXPECT_EQ(groups.at("cardsWithHandicap"), 30);
    double low = 0;
    double high = 0;
    // The low group is rounds 0 to 8 and the high one rounds 20 to 28, so r and r + 20 go through
    // both at once.
    for (int r = 0; r < 9; ++r) {
        low += std::stod(meadow_.StrokeText(1, r));
        high += std::stod(meadow_.StrokeText(1, r + 20));
    }
    // The doubles are compared exactly. The expected value is the difference of the two means, and
    // working it out as (high - low) / 9 could differ in the last digit.
    EXPECT_EQ(groups.at("holes")[0].at("difference").get<double>(), high / 9 - low / 9);

    // A plus before 0 is still 0, so the low group is handicaps 0 to 3, four cards. The high one
    // begins at 3.5 and so takes 4 to 29, which is 26 cards.
    const Outcome narrow = Rate({"--pool", "--resamples", "0", "--low", "+0-3", "--high=3.5-29",
                                 "--format", "json", cards});
    const json other = json::parse(narrow.out).at("analyses").at(0).at("handicapGroups");
    EXPECT_EQ(other.at("low").at("cards"), 4);
    EXPECT_EQ(other.at("high").at("cards"), 26);

    const Outcome table = Rate({"--pool", "--resamples", "0", cards});
    EXPECT_EQ(groups.at("cardsBetweenGroups"), 11);
    EXPECT_EQ(groups.at("cardsBeyondGroups"), 1);
    // The low handicaps 0 to 8 have the mean 4 and the high ones 20 to 28 the mean 24, hence a gap
    // of 20.
    EXPECT_EQ(groups.at("low").at("meanHandicap"), 4);
    EXPECT_EQ(groups.at("meanHandicapGap"), 20);
    EXPECT_NE(
        table.out.find(
            "Low group: handicap 8 or less, plus handicaps included, 9 cards from 9 players."),
        std::string::npos)
        << table.out;
    EXPECT_NE(table.out.find("- The low group (handicap 8 or less, plus handicaps included) has "
                             "9 cards, fewer than the 200"),
              std::string::npos);
}

TEST_F(RatePool, ASeasonOfCardsGivesEveryIndexItsStability) {
    const std::string cards = (Data / ".." / ".." / "data" / "sample-season-cards.csv").string();
    // The file stands between the options here, and --report is given along with --pool, so
    // neither the order nor that option may stop the run.
    const Outcome run = Rate({"--pool", cards, "--report", "--seed", "7", "--resamples", "400"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(Unwrapped(run.out).find("Basis: 600 rounds from " + cards), std::string::npos);
    const Outcome asJson =
        Rate({"--pool", cards, "--seed", "7", "--resamples", "400", "--format", "json"});
    const auto analysis = json::parse(asJson.out).at("analyses").at(0);
    for (const auto& hole : analysis.at("holes")) {
        // The bound is loose on purpose of the check: each hole should keep its index in more than
        // 30 percent of the resamples, and the range given must take in the suggested index.
        EXPECT_GT(hole.at("stability").at("holds").get<double>(), 0.3) << hole.at("hole");
        EXPECT_LE(hole.at("stability").at("low"), hole.at("suggestedIndex"));
        EXPECT_GE(hole.at("stability").at("high"), hole.at("suggestedIndex"));
    }
    EXPECT_EQ(analysis.at("handicapGroups").at("cardsWithHandicap"), 600);
}

TEST_F(RatePool, WrongUsageExplainsItself) {
    const struct {
        std::vector<std::string_view> args;
        // The first line of the complaint, which must name the option and the value it was given.
        const char* complaint;
    } cases[] = {
        {{"--seed", "1", "meadow-30.course"}, "holecraft-rate: --seed works only with --pool\n"},
        {{"--pool"}, "holecraft-rate: no file of rounds given\n"},
        {{"--pool", "--seed", "-1", "x"},
         "holecraft-rate: --seed needs a whole number from 0 to 18446744073709551615: '-1' is "
         "not one\n"},
        {{"--pool", "--resamples", "1000001", "x"},
         "holecraft-rate: --resamples needs a whole number from 0 to 1000000: '1000001' is not "
         "one\n"},
        {{"--pool", "--par", "4,4,3", "x"},
         "holecraft-rate: --par needs 18 pars by commas, holes 1 to 18, each a positive number: "
         "'4,4,3' is not such a list\n"},
        {{"--pool", "--low", "8-0", "x"},
         "holecraft-rate: --low needs a range of handicaps from A to B, such as 0-8 or +2-8, "
         "with A no higher than B, B alone for every handicap up to B, or quarter for the lowest "
         "quarter of the players: '8-0' is not one\n"},
        // A card in both groups would count for both.
        {{"--pool", "--low", "0-30", "--high", "20-28", "x"},
         "holecraft-rate: --low 0-30 and --high 20-28 overlap: a card of a handicap from 20 to 28 "
         "would count in both groups; give groups that do not overlap\n"},
        {{"--pool", "--low", "+2-8", "--high", "+1-20", "x"},
         "holecraft-rate: --low +2-8 and --high +1-20 overlap: a card of a handicap from +1 to 8 "
         "would count in both groups; give groups that do not overlap\n"},
        {{"--pool", "--low", "22", "x"},
         "holecraft-rate: --low 22 overlaps the default high group, 20-28: give --high too, with "
         "groups that do not overlap\n"},
        {{"--pool", "--high", "10.5-20", "x"},
         "holecraft-rate: --high 10.5-20 overlaps the default low group for women, up to 14: "
         "give --low too, with groups that do not overlap\n"},
        {{"--rules", "strict", "x"},
         "holecraft-rate: unknown set of rules 'strict': use guidance or national\n"},
        {{"--pool", "--high"},
         "holecraft-rate: --high needs a range of handicaps, such as 20-28\n"},
        {{"--pool", "--from", "03/04/2026", "x"},
         "holecraft-rate: --from 03/04/2026 could be 3 April 2026 or 4 March 2026: give --dates "
         "dmy or --dates mdy, or write it as 2026-04-03 or 2026-03-04\n"},
        {{"--pool", "--to", "28/10/2026", "--dates", "mdy", "x"},
         "holecraft-rate: --to 28/10/2026 puts the day first, but --dates mdy says the month "
         "comes first\n"},
        {{"--pool", "--from", "2026-05-01 junk", "x"},
         "holecraft-rate: --from needs a date such as 2026-04-01, 01.04.2026 or 1 Apr 2026: "
         "'2026-05-01 junk' is not one\n"},
        {{"--pool", "--to", "31/02/2026", "x"},
         "holecraft-rate: --to needs a date such as 2026-09-30, 30.09.2026 or 30 Sep 2026: "
         "'31/02/2026' is not one\n"},
        {{"--pool", "--slope", "128", "x"},
         "holecraft-rate: --slope and --rating go together: a Handicap Index needs both to "
         "become a course handicap\n"},
        {{"--pool", "--slope", "200", "--rating", "72", "x"},
         "holecraft-rate: --slope needs a slope rating from 55 to 155: '200' is not one\n"},
        {{"--pool", "--dates", "ymd", "x"},
         "holecraft-rate: --dates needs dmy (the day first, as 28/10/2019) or mdy (the month "
         "first, as 10/28/2019): 'ymd' is neither\n"},
    };
    // The files named x are never reached. A wrong command is refused with status 2 before the
    // files are read, so the complaint is about the option. A plus handicap counts as below 0,
    // which is why +2-8 and +1-20 overlap from +1 to 8.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.complaint);
        const Outcome run = Rate(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // Only the first line is compared, so more may follow it. If there were no line break,
        // npos + 1 would be 0, the text compared would be empty and the case would fail.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), c.complaint);
    }
}

// A par row that names the course overrules one naming none above its cards, and the basis
// says so rather than take it silently.
TEST_F(RatePool, SaysWhichParRowTheOneNamingTheCourseOverrules) {
    std::string bytes = HeaderWith("Course,Player") + "\n,Par," + MeadowPars + "\n";
    for (int r = 0; r < 20; ++r) {
        bytes += "Oak,P" + std::to_string(r) + "," + MeadowPars + "\n";
    }
    // The first digit is replaced, so this row gives hole 1 par 5 against 4 above. Two rows with
    // the same pars would leave nothing to overrule.
    bytes += "Oak,Par,5" + MeadowPars.substr(1) + "\n";
    const Outcome run = Rate({"--pool", "--resamples", "0", Written("oak.csv", bytes)});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(Unwrapped(run.out).find(
                  "The pars are those of the par row on line 23 of " +
                  (folder_ / "oak.csv").string() +
                  ", which names the course; the par row on line 2, which names none and gives "
                  "other pars, stands above its cards too and is not taken."),
              std::string::npos)
        << run.out;
}

// The answer on the card in use comes first, in the text as on the page; and a handicap group
// of fewer than 20 players, which takes its rounds as the units, leaves the need ranks open.
TEST_F(RatePool, TheAnswerComesFirstAndFewPlayersLeaveTheNeedRanksOpen) {
    const std::vector<std::string_view> args{"--pool",
                                             "--resamples",
                                             "0",
                                             "--current",
                                             "7,11,15,3,1,9,17,5,13,8,16,2,12,4,10,18,14,6",
                                             "../../data/sample-season-cards.csv"};
    const std::string text = Unwrapped(Rate(args).out);
    const std::string answer = "The card in use: Change to the suggested card";
    // If the answer were missing, find would give npos, the largest value there is, and the
    // comparison would fail as well. One check thus covers both that it is there and that it comes
    // first.
    EXPECT_LT(text.find(answer), text.find("Basis: ")) << text;
    std::vector<std::string_view> page = args;
    // Options are put in before the last argument, which is the file, so each variant differs from
    // `args` by those alone.
    page.insert(page.end() - 1, {"--format", "html"});
    const std::string html = Rate(page).out;
    EXPECT_LT(html.find("<p class=\"answer\">" + answer), html.find("<p class=\"basis\">"));
    // The low group's 14 players are fewer than 20.
    std::vector<std::string_view> asJson = args;
    asJson.insert(asJson.end() - 1, {"--format", "json"});
    const json groups = json::parse(Rate(asJson).out).at("analyses").at(0).at("handicapGroups");
    // The default low group has too few players to be taken as units, so the rounds are the units
    // and the flag for the need ranks is false.
    EXPECT_EQ(groups.at("low").at("players"), 14);
    EXPECT_FALSE(groups.at("needSettled").get<bool>());
    EXPECT_NE(text.find("The need ranks and the card by need are not settled"), std::string::npos);
    // With groups of enough players, they are.
    std::vector<std::string_view> wider = asJson;
    // The wider range brings more players into the low group, which is enough to settle the need
    // ranks on the same cards.
    wider.insert(wider.end() - 1, {"--low", "0-12"});
    EXPECT_TRUE(json::parse(Rate(wider).out)
                    .at("analyses")
                    .at(0)
                    .at("handicapGroups")
                    .at("needSettled")
                    .get<bool>());
}

// Standard input is called so wherever the basis names it, never "-".
TEST_F(RatePool, TheBasisNamesStandardInputOneWay) {
    const std::string cards = testing::ReadFile(Data / "../../data/sample-season-cards.csv");
    // The cards are handed over as standard input, and "-" in the command stands for it.
    const Outcome run = Rate({"--pool", "--resamples", "0", "-"}, cards);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = Unwrapped(run.out);
    EXPECT_NE(text.find("600 rounds from standard input."), std::string::npos) << text;
    EXPECT_NE(text.find("The pars are those of the par row on line 2 of standard input."),
              std::string::npos)
        << text;
    // The two checks above could pass while some other sentence still said "-", so the text is
    // searched for that as well.
    EXPECT_EQ(text.find(" of -"), std::string::npos) << text;
}

// Rounds by one member, or a few, are not as many witnesses as they are rounds: the rounds
// are the units, the basis says why the figures look surer than they are, and no decision
// is settled on them.
TEST_F(RatePool, RoundsByFewPlayersSettleNothing) {
    const std::string season =
        testing::ReadFile(Data / "../../data/sample-season-cards.csv").substr(0, 30'000);
    // The cut at 30,000 characters may fall inside a row, so what follows the last line break is
    // dropped. Each quoted field then becomes the same name, which makes all the cards one
    // member's. This relies on the season's players being quoted.
    const std::string oneMember =
        Written("member.csv", std::regex_replace(season.substr(0, season.rfind('\n') + 1),
                                                 std::regex("\"[^\"]*\""), "\"Member, One\""));
    const Outcome run =
        Rate({"--pool", "--resamples", "200", "--seed", "1", "--format", "json", oneMember});
    ASSERT_EQ(run.status, 0) << run.err;
    const json analysis = json::parse(run.out).at("analyses").at(0);
    EXPECT_NE(analysis.at("basis").at("text").get<std::string>().find(
                  "The rounds are by only 1 player, fewer than the 20 it takes to make the "
                  "players the units, so each round is taken as a unit of its own."),
              std::string::npos);
    // With one player there is nothing to draw from by players. The resampling goes by rounds, and
    // the basis says that it does.
    EXPECT_EQ(analysis.at("basis").at("resampledBy"), "round");
    for (const json& hole : analysis.at("holes")) {
        // The standard errors are still given, worked out from the rounds as units, although
        // nothing is settled on them.
        EXPECT_TRUE(hole.at("standardError").is_number()) << hole.at("hole");
    }
    const json& unsettled = analysis.at("unsettled");
    // The number is checked first, since the loop below would pass on an empty list without
    // looking at a single decision.
    ASSERT_GT(unsettled.size(), 10U) << "the nines and every index with a runner-up";
    for (const json& decision : unsettled) {
        const std::string text = decision.get<std::string>();
        EXPECT_NE(text.find("on rounds by only 1 player"), std::string::npos) << text;
        EXPECT_NE(text.find("Rounds by at least 20 players would be needed to settle it."),
                  std::string::npos)
            << text;
        // The reason has to be the number of players. There are plenty of rounds, so the sentence
        // for a hole with too few of them would be wrong here.
        EXPECT_EQ(text.find("fewer than two counted rounds"), std::string::npos) << text;
    }
}

// Each course of an export takes the pars of its own par row, and the basis says which; one
// --par list is refused for cards of several courses unless --course picks one.
TEST_F(RatePool, GivesEachCourseItsOwnPars) {
    std::string bytes = HeaderWith("Course,Player") + "\n";
    // The place and the length of the two par rows are kept, so that they can be cut out further
    // down to give the same cards without pars.
    const std::size_t header = bytes.size();
    bytes += "Oak,Par," + MeadowPars + "\nElm,Par,5" + MeadowPars.substr(1) + "\n";
    const std::size_t parRows = bytes.size() - header;
    for (int r = 0; r < 30; ++r) {
        // The cards of the two courses alternate and have the same strokes, so only the course
        // column and the pars tell them apart.
        for (const char* course : {"Oak", "Elm"}) {
            bytes += std::string(course) + ",P" + std::to_string(r) + MadeUpStrokes(r) + "\n";
        }
    }
    const std::string cards = Written("courses.csv", bytes);
    const Outcome run = Rate({"--pool", "--resamples", "0", "--format", "json", cards});
    ASSERT_EQ(run.status, 0) << run.err;
    const json analyses = json::parse(run.out).at("analyses");
    ASSERT_EQ(analyses.size(), 2U);
    for (const auto& [at, line, par] : {std::tuple{0, 2, 4}, std::tuple{1, 3, 5}}) {
        const json& analysis = analyses.at(static_cast<std::size_t>(at));
        EXPECT_NE(analysis.at("basis").at("text").get<std::string>().find(
                      "The pars are those of the par row on line " + std::to_string(line) + " of " +
                      cards + "."),
                  std::string::npos);
        EXPECT_EQ(analysis.at("holes").at(0).at("par"), par);
    }
    // The call changes `bytes` itself and returns it. The file for the first run is already
    // written, so that does no harm to it.
    const std::string withoutPars = Written("no-pars.csv", bytes.erase(header, parRows));
    const Outcome one = Rate({"--pool", "--resamples", "0", "--par", MeadowPars, withoutPars});
    // The status is 1 and not 2: the options are right in themselves, and only the cards read show
    // that they are of two courses.
    EXPECT_EQ(one.status, 1);
    EXPECT_EQ(one.out, "");
    EXPECT_EQ(one.err, "holecraft-rate: --par gives one course's pars, but the cards are of 2 "
                       "courses: give each course a par row that names it in the course column, "
                       "or take one course with --course\n");
    // With one course picked, the single list of pars has one course to belong to. The name is
    // given in small letters and still finds Oak.
    const Outcome picked =
        Rate({"--pool", "--resamples", "0", "--par", MeadowPars, "--course", "oak", withoutPars});
    EXPECT_EQ(picked.status, 0) << picked.err;
}

// Entries that may be slips of the keys are noted in pooled runs as --report notes them, by
// file, line and hole, so that a typo never moves a hole's mean unseen.
TEST_F(RatePool, NotesTheEntriesWorthASecondLook) {
    std::string lines = testing::ReadFile(Data / "meadow-30.course");
    // Round 1's first two holes are on lines 19 and 20, below the 18 pars.
    std::size_t at = 0;
    for (int line = 1; line < 19; ++line) {
        at = lines.find('\n', at) + 1;
    }
    lines.replace(at, lines.find('\n', lines.find('\n', at) + 1) - at, "4x\n99");
    const std::string course = Written("typos.course", lines);
    // The report on the single file is looked at first, since the pooled run has to notice the
    // same entries.
    const Outcome report = Rate({"--report", course});
    ASSERT_EQ(report.status, 0) << report.err;
    EXPECT_NE(report.out.find("Round 1, hole 1 holds \"4x\", which counts as 4: check it."),
              std::string::npos);
    // The notes of a pooled run, unwrapped.
    const auto notes = [](const std::string& file) {
        const Outcome run = Rate({"--pool", "--resamples", "0", "--format", "json", file});
        EXPECT_EQ(run.status, 0) << run.err;
        const json parsed = json::parse(run.out);
        std::string text;
        // A JSON string is not wrapped, so the sentences can be sought as they are. Each note ends
        // in a line break, which keeps two of them from running together.
        for (const json& note : parsed.at("analyses").at(0).at("notes")) {
            text += note.get<std::string>() + "\n";
        }
        return text;
    };
    const std::string pooled = notes(course);
    // The entry "4x" is taken as 4 and "99" as it stands. The latter is not above the most strokes
    // a hole may take, so it is noted and not refused.
    EXPECT_NE(pooled.find("Entries worth a second look in " + course +
                          ": Round 1, hole 1: \"4x\", which counts as 4; Round 1, hole 2: "
                          "\"99\", more than 10 over the par of 4. Check them."),
              std::string::npos)
        << pooled;

    // Strokes 15 are noted on a par 4, not on a par 5; "5x" counts as 5, and is noted; "NR"
    // marks no score, and is not.
    std::string bytes = HeaderWith("Player") + "\nPar," + MeadowPars + "\n";
    for (int r = 0; r < 30; ++r) {
        bytes += "P" + std::to_string(r);
        for (int h = 1; h <= HoleCount; ++h) {
            // On hole 1, a par 4, 15 is 11 over and is noted. On hole 4, a par 5, it is 10 over,
            // and the limit is more than 10.
            const bool far = r == 0 && (h == 1 || h == 4); // pars 4 and 5
            // Seven cards hold "5x", which with the 15 on hole 1 makes the 8 entries the note
            // counts. That is more than it lists, so the shortening to the first 5 is tested too.
            const bool extra = r >= 1 && r <= 7 && h == 3;
            const bool given = r == 8 && h == 5; // no score, and no slip
            bytes += far     ? ",15"
                     : extra ? ",5x"
                     : given ? ",NR"
                             : "," + std::to_string(4 + (r + h) % 3);
        }
        bytes += "\n";
    }
    const std::string cards = Written("typos.csv", bytes);
    const std::string fromCards = notes(cards);
    EXPECT_NE(fromCards.find("Entries worth a second look in " + cards +
                             " (8 in all; the first 5): line 3, hole 1: \"15\", more than "
                             "10 over the par of 4; line 4, hole 3: \"5x\", which counts as 5"),
              std::string::npos)
        << fromCards;
    // The search is for the start of the note only, so it would find the entry with whatever
    // explanation followed it.
    EXPECT_EQ(fromCards.find("hole 4: \"15"), std::string::npos) << "15 on a par 5";
}

// A filter that leaves no round prints no page: it says what it passed over and why.
TEST_F(RatePool, AFilterThatLeavesNoRoundPrintsNothing) {
    const std::string season = (Data / "../../data/sample-season-cards.csv").string();
    const struct {
        std::vector<std::string_view> filter;
        const char* reason;
    } cases[] = {
        {{"--from", "2020-05-01", "--to", "2020-06-30"},
         "holecraft-rate: no rounds to analyse, and no analysis printed: 600 cards played "
         "outside 2020-05-01 to 2020-06-30 were passed over; widen --from and --to, or leave "
         "them out\n"},
        {{"--tee", "Nowhere"},
         "holecraft-rate: no rounds to analyse, and no analysis printed: 600 cards of another "
         "course, tee or gender were passed over; give --course, --tee and --gender as the "
         "cards name them\n"},
    };
    for (const auto& c : cases) {
        // Both a plain text and a page are tried, since an empty page would still hold headings
        // and look like a result.
        for (const std::string_view format : {"table", "html"}) {
            SCOPED_TRACE(std::string(c.filter[0]) + ", " + std::string(format));
            std::vector<std::string_view> args = {"--pool", "--format", format};
            args.insert(args.end(), c.filter.begin(), c.filter.end());
            args.push_back(season);
            const Outcome run = Rate(args);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.out, "");
            // The whole of standard error is compared: how many cards were passed over, for which
            // reason, and which options to change. The status is 1, as the command itself is in
            // order.
            EXPECT_EQ(run.err, c.reason);
        }
    }
}

// The page holds only markup the program writes: each "<" opens an element of its own with
// attributes of its own, and each "&" is an entity it writes for a character of a text.
void ExpectOnlyTheProgramsMarkup(const std::string& page) {
    // What is not on this list fails the test, and that includes script, img and a. An element
    // newly written by the program has to be added here first.
    static const std::set<std::string> elements = {
        "!DOCTYPE", "html",    "head", "meta",   "title",      "style", "body",  "h1",   "h2",
        "h3",       "p",       "ul",   "li",     "table",      "thead", "tbody", "tr",   "th",
        "td",       "section", "div",  "figure", "figcaption", "svg",   "desc",  "defs", "pattern",
        "rect",     "line",    "text", "circle", "g",          "span"};
    // No attribute here loads, links or runs anything: there is no src, no href, no style and none
    // for events. That is worth keeping when one is added.
    static const std::set<std::string> attributes = {"lang",
                                                     "charset",
                                                     "class",
                                                     "id",
                                                     "xmlns",
                                                     "viewBox",
                                                     "role",
                                                     "width",
                                                     "height",
                                                     "patternUnits",
                                                     "patternTransform",
                                                     "fill",
                                                     "stroke",
                                                     "stroke-width",
                                                     "x",
                                                     "y",
                                                     "x1",
                                                     "y1",
                                                     "x2",
                                                     "y2",
                                                     "cx",
                                                     "cy",
                                                     "r",
                                                     "text-anchor",
                                                     "transform",
                                                     "data-hole"};
    // The three groups are the slash of a closing tag, the name, and whatever follows up to the
    // bracket. That rest may hold no bracket of its own, so a stray "<" inside a tag does not
    // match.
    const std::regex tag(R"(<(/?)([!A-Za-z][A-Za-z0-9]*)([^<>]*)>)");
    // An attribute must have white space before it and a value in double quotes with no quote or
    // bracket inside. The raw string has its own delimiter because the pattern holds quotes.
    const std::regex attribute(R"re(\s+([A-Za-z][A-Za-z0-9-]*)="[^"<>]*")re");
    std::size_t tags = 0;
    for (std::size_t at = page.find('<'); at != std::string::npos; at = page.find('<', at + 1)) {
        std::smatch found;
        // Takes the text from "<" to the next ">". If there is none, npos + 1 is 0, the length
        // wraps round to a huge one and the rest of the page is taken, which the pattern for a tag
        // then rejects.
        const std::string rest = page.substr(at, page.find('>', at) + 1 - at);
        // A fatal assertion leaves only this function, so the caller goes on to the next page.
        ASSERT_TRUE(std::regex_match(rest, found, tag)) << rest;
        EXPECT_TRUE(elements.contains(found[2].str())) << rest;
        std::string inside = found[3].str();
        // The document type has a bare word after it and no attribute with a value, so it would
        // fail the check below. It is not counted as a tag either.
        if (found[2] == "!DOCTYPE") {
            continue;
        }
        // The slash of an element closed in its own tag is taken off, or it would be left over
        // when the attributes are removed.
        if (!inside.empty() && inside.back() == '/') {
            inside.pop_back();
        }
        for (std::sregex_iterator a(inside.begin(), inside.end(), attribute), end; a != end; ++a) {
            EXPECT_TRUE(attributes.contains((*a)[1].str())) << rest;
        }
        // With every well-formed attribute taken out nothing may remain. This catches what the
        // loop above passes over, such as an attribute without quotes or without a value.
        EXPECT_EQ(std::regex_replace(inside, attribute, ""), "") << rest;
        ++tags;
    }
    // A page that was empty or cut short would pass the checks so far, so a fair number of tags is
    // asked for.
    EXPECT_GT(tags, 100U);
    const std::regex entity("&(amp|lt|gt|quot|#39);");
    for (std::size_t at = page.find('&'); at != std::string::npos; at = page.find('&', at + 1)) {
        // The match must begin at the "&" itself and not later in the piece. Six characters are
        // enough, as the longest of these entities, &quot;, has six.
        EXPECT_TRUE(
            std::regex_search(page.substr(at, 6), entity, std::regex_constants::match_continuous))
            << page.substr(at, 20);
    }
}

// Names of courses, tees, genders and files are the users': on the page they are text, never
// markup, in headings, the basis, the tables and the sheet alike.
TEST_F(RatePool, NoNameAddsMarkupToThePage) {
    // The name holds a script, an image with an event, quotes of both kinds, and an entity already
    // written out. That last one must appear as the user typed it, so its "&" has to be escaped
    // again.
    const std::string hostile = "<script>alert(1)</script><img src=x onerror=\"alert(2)\">&amp;'";
    // Quotes a field for CSV: the quotes inside are doubled and the whole is wrapped in a pair.
    // Without that the name would not reach the program in one piece.
    const auto quoted = [](const std::string& text) {
        return "\"" + std::regex_replace(text, std::regex("\""), "\"\"") + "\"";
    };
    std::string bytes = "Date,Player,Course,Tee,Gender,Handicap";
    for (int h = 1; h <= HoleCount; ++h) {
        bytes += ",Hole " + std::to_string(h);
    }
    bytes += "\n";
    for (int card = 0; card < 40; ++card) {
        // The number behind the name makes 40 different players, while course, tee and gender are
        // the same on each card and keep all of them in one analysis.
        bytes += "2026-05-" + std::to_string(10 + card % 20) + "," +
                 quoted(hostile + std::to_string(card)) + "," + quoted(hostile) + "," +
                 quoted(hostile) + "," + quoted(hostile) + "," + std::to_string(card % 30);
        for (int h = 1; h <= HoleCount; ++h) {
            bytes += "," + std::to_string(3 + (card + h) % 4);
        }
        bytes += "\n";
    }
    // A file's name holds no "/", which would name a folder.
    const std::string fileName = "<img src=x onerror=\"alert(3)\">&amp;'";
    const fs::path cards = folder_ / (fileName + ".csv");
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the program reads it.
    std::ofstream(cards, std::ios::binary) << bytes;
    const std::string course = PartOfMeadow(fileName + ".course", 0, 30);
    // The cards have no row of pars, hence --par. The card in use is given so that the parts of
    // the page that judge it are written and searched as well.
    const Outcome pooled =
        Rate({"--pool", "--seed", "1", "--resamples", "50", "--par", MeadowPars, "--current",
              "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18", "--format", "html", cards.string()});
    ASSERT_EQ(pooled.status, 0) << pooled.err;
    const Outcome sheet = Rate({"--report", "--format", "html", course});
    ASSERT_EQ(sheet.status, 0) << sheet.err;
    for (const std::string* page : {&pooled.out, &sheet.out}) {
        SCOPED_TRACE(page == &pooled.out ? "the pool's page" : "the course's page");
        // The file's name is expected with each special character escaped once. The "&amp;" in it
        // becomes "&amp;amp;", which a browser shows as it was typed. This also shows that the
        // name is on the page at all.
        EXPECT_NE(page->find("&lt;img src=x onerror=&quot;alert(3)&quot;&gt;&amp;amp;&#39;"),
                  std::string::npos)
            << "the file's name is on the page, as text";
        ExpectOnlyTheProgramsMarkup(*page);
    }
    // The course's name is looked for in the heading too, which the search for the file's name
    // does not cover.
    EXPECT_NE(pooled.out.find("<h2>Analysis: course &lt;script&gt;alert(1)&lt;/script&gt;"),
              std::string::npos);
}

} // namespace
} // namespace holecraft
