// holecraft-rate as people run it: with files, standard input and bad arguments, its output
// compared with what LOAD and CALC leave in a sheet. The cases run the command in-process;
// one runs the built program.
#include "analysis/CourseAnalysis.h"
#include "calc/Calculate.h"
#include "coursefile/CourseFile.h"
#include "rate/RateCommand.h"
#include "report/SuggestionWords.h"
#include "report/VerdictWords.h"
#include "tests/RateTesting.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace holecraft {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;

// The sheet as the window holds it after LOAD and CALC.
ScoreSheet LoadedAndCalculated(const std::string& file) {
    ScoreSheet sheet;
    // EXPECT, not ASSERT, because a failed ASSERT returns without a value and would not compile in
    // a function that returns a sheet. An absolute path given as file replaces Data when the two
    // are joined, so temporary courses can be loaded here too.
    EXPECT_TRUE(LoadCourseFile(sheet, (Data / file).string()));
    EXPECT_TRUE(Calculate(sheet));
    return sheet;
}

// Compares texts, not numbers, so blanks and missing zeros as in " 72" and " .33" must match. A
// failed ASSERT leaves this function alone, and the test that called it goes on.
void ExpectSheetTexts(const nlohmann::json& json, const ScoreSheet& sheet) {
    const std::pair<const char*, Group> groups[] = {
        {"Par", Group::Par},     {"HC", Group::HC},   {"Rank", Group::Rank},
        {"Score", Group::Score}, {"Avg", Group::Avg}, {"Par_Diff", Group::Par_Diff},
    };
    for (const auto& [key, group] : groups) {
        ASSERT_EQ(json.at(key).size(), static_cast<std::size_t>(GroupSize(group))) << key;
        for (int i = 0; i < GroupSize(group); ++i) {
            EXPECT_EQ(json.at(key)[i], sheet.Get(group, i)) << key << " " << i;
        }
    }
    ASSERT_EQ(json.at("Strokes").size(), 30u);
    for (int r = 0; r < RoundCount; ++r) {
        for (int h = 1; h <= HoleCount; ++h) {
            // The JSON goes by round and then by hole from 0, the sheet by hole from 1 and then by
            // round: Strokes[0][4] is StrokeText(5, 0).
            EXPECT_EQ(json.at("Strokes")[r][h - 1], sheet.StrokeText(h, r));
        }
    }
}

TEST_F(RateCli, PrintsAKnownCourseAsATable) {
    const Outcome run = Rate({"oak-valley.course"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // The output must match the stored table byte for byte, blanks and line ends included, so a
    // wanted change of layout means a change of that file too. Other tests here build on the same
    // file.
    EXPECT_EQ(run.out, ReadFile(Data / "oak-valley.table"));
}

TEST_F(RateCli, PrintsAKnownCourseAsCsv) {
    const Outcome run = Rate({"--format", "csv", "oak-valley.course"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, ReadFile(Data / "oak-valley.csv"));
}

TEST_F(RateCli, JsonHoldsExactlyTheSheetsTexts) {
    const Outcome run = Rate({"--format=json", "oak-valley.course"});
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json.at("file"), "oak-valley.course");
    EXPECT_EQ(json.at("CName"), "Course name: oak-valley.course");
    // These fixed texts guard against an error that the sheet and the JSON share: comparing the
    // two with each other, as the last line does, would not show it.
    EXPECT_EQ(json.at("Par")[18], " 72");
    EXPECT_EQ(json.at("Par_Diff")[9], " .33");
    EXPECT_EQ(json.at("Rank")[1], "1/4");
    ExpectSheetTexts(json, LoadedAndCalculated("oak-valley.course"));
}

fs::path TemporaryCourse(const std::string& name, const std::string& bytes) {
    // The process number keeps test programs that run side by side from writing the same file.
    // Within one process the name alone tells files apart, and the caller removes the file.
    const fs::path file = fs::temp_directory_path() / (std::to_string(getpid()) + "-" + name);
    testing::WriteFile(file, bytes);
    return file;
}

// A course file with one line replaced; line 19 is round 1, hole 1.
std::string CourseWithLine(int line, const std::string& text) {
    const std::string course = ReadFile(Data / "oak-valley.course");
    std::size_t start = 0;
    for (int l = 1; l < line; ++l) {
        start = course.find("\r\n", start) + 2;
    }
    return course.substr(0, start) + text + course.substr(course.find("\r\n", start));
}

std::string ShortCourse() {
    std::string bytes;
    // One line short of the 18 pars, so the file ends before any stroke. The complaint in the test
    // below counts these 17 lines.
    for (int l = 0; l < 17; ++l) {
        bytes += "4\r\n";
    }
    return bytes;
}

// Lines of a CSV output that begin with the text.
int RowsStartingWith(const std::string& csv, const std::string& start) {
    int rows = 0;
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
        // Searching backwards from position 0 can match at the start of the line alone, so this is
        // a test of how the line begins; a match adds 1.
        rows += line.rfind(start, 0) == 0;
    }
    return rows;
}

// The files that can be rated are, in every format, and laid out as for all the files
// given: a file that fails changes neither the CSV columns nor the JSON array.
TEST_F(RateCli, RatesTheOtherFilesWhenOneIsBad) {
    // The good course stands first and last, around a file that does not exist and a standard
    // input that is too short. This shows that rating goes on after each failure and that
    // complaints come in the order of the arguments.
    const std::vector<std::string_view> files = {"oak-valley.course", "missing.course", "-",
                                                 "oak-valley.course"};
    const std::string complaints =
        "holecraft-rate: missing.course: no such file or directory\n"
        "holecraft-rate: -: not a complete course file: it holds 17 lines of the 558 a course "
        "file has: 18 pars, then 540 strokes\n";
    for (const char* format : {"table", "csv", "json"}) {
        SCOPED_TRACE(format);
        std::vector<std::string_view> args = {"--format", format};
        args.insert(args.end(), files.begin(), files.end());
        const Outcome run = Rate(args, ShortCourse());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, complaints);
        if (std::string(format) == "table") {
            // The two tables are parted by one blank line, and the files that failed leave no gap
            // between them.
            EXPECT_EQ(run.out, ReadFile(Data / "oak-valley.table") + "\n" +
                                   ReadFile(Data / "oak-valley.table"));
        } else if (std::string(format) == "csv") {
            // The heading comes once for the whole output, and the File column tells the two
            // courses apart.
            EXPECT_EQ(RowsStartingWith(run.out, "File,Row,Hole 1,"), 1);
            EXPECT_EQ(RowsStartingWith(run.out, "oak-valley.course,HC,"), 2);
        } else {
            const nlohmann::json json = nlohmann::json::parse(run.out);
            ASSERT_TRUE(json.is_array());
            ASSERT_EQ(json.size(), 2u);
            EXPECT_EQ(json[1].at("Avg")[18], " 74.5");
        }
    }
    // Two files given, the first bad: still the layout of several files.
    const Outcome csv = Rate({"--format", "csv", "missing.course", "oak-valley.course"});
    // One file that fails is enough for status 1, even though the other was rated and printed.
    EXPECT_EQ(csv.status, 1);
    EXPECT_EQ(RowsStartingWith(csv.out, "File,Row,Hole 1,"), 1);
    EXPECT_EQ(RowsStartingWith(csv.out, "oak-valley.course,Par,"), 1);
    const Outcome json = Rate({"--format", "json", "oak-valley.course", "missing.course"});
    // An array of one: the form follows the number of files given, not the number rated. One file
    // given alone yields a bare object, as the earlier JSON test reads it.
    EXPECT_EQ(nlohmann::json::parse(json.out).size(), 1u);
    EXPECT_TRUE(nlohmann::json::parse(json.out).is_array());
}

TEST_F(RateCli, PrintsAKnownPoolAsCsv) {
    // The fixed seed makes the resampling repeat its draws; without it the figures would change
    // from run to run and could not be compared with a stored file.
    const Outcome run = Rate({"--pool", "--format", "csv", "--seed", "7", "--resamples", "200",
                              "meadow-30.course", "meadow-one-card.csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, ReadFile(Data / "meadow-pool.csv"));
}

TEST_F(RateCli, CsvOfSeveralCoursesNamesTheFileOnEachRow) {
    const Outcome run = Rate({"--format", "csv", "oak-valley.course", "oak-valley.course"});
    EXPECT_EQ(run.status, 0);
    std::istringstream lines(run.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("File,Row,Hole 1,", 0), 0u) << line;
    std::getline(lines, line);
    // The row of HC comes straight after the heading, with the file's name in front and the value
    // of hole 1 next.
    EXPECT_EQ(line.rfind("oak-valley.course,HC,7,", 0), 0u) << line;
    EXPECT_EQ(RowsStartingWith(run.out, "File,"), 1);
}

// The tidy table agrees with the JSON, hole by hole, in both ways of writing numbers.
TEST_F(RateCli, TidyTableHoldsTheFiguresOfEachHoleAsNumbers) {
    // The figures to compare with come from a run of their own, for the first course alone; the
    // tidy runs below take two courses and need no --report.
    const nlohmann::json holes =
        nlohmann::json::parse(Rate({"--report", "--format", "json", "meadow-30.course"}).out)
            .at("analysis")
            .at("holes");
    for (const bool decimalComma : {false, true}) {
        SCOPED_TRACE(decimalComma ? "decimal commas" : "decimal points");
        std::vector<std::string_view> args{"--format", "tidy", "meadow-30.course",
                                           "oak-valley.course"};
        if (decimalComma) {
            args.insert(args.begin(), "--decimal-comma");
        }
        const Outcome run = Rate(args);
        ASSERT_EQ(run.status, 0) << run.err;
        std::istringstream lines(run.out);
        std::string line;
        std::vector<std::vector<std::string>> rows;
        while (std::getline(lines, line)) {
            ASSERT_TRUE(line.ends_with('\r'));
            // The lines end in "\r\n" and getline takes off the "\n" alone; a "\r" left in place
            // would stick to the last cell and fail the test for a number.
            line.pop_back();
            std::vector<std::string> cells;
            std::istringstream fields(line);
            // With decimal commas the cells are parted by semicolons, since a comma is then part
            // of a number. The split knows no quotes, so they stay in the cell, as the heading
            // "hole" shows below.
            for (std::string cell; std::getline(fields, cell, decimalComma ? ';' : ',');) {
                cells.push_back(cell);
            }
            rows.push_back(cells);
        }
        ASSERT_EQ(rows.size(), 1U + 2 * HoleCount) << "a heading, and a row a hole of each file";
        EXPECT_EQ(rows[0][0], "file");
        EXPECT_EQ(rows[0][1], decimalComma ? "\"hole\"" : "hole");
        for (std::size_t r = 1; r < rows.size(); ++r) {
            // Under the heading a cell is a number or empty, the file's included, which is given
            // as its place among the arguments. A decimal comma is turned into a point first, as
            // strtod stops at a comma here, and the number must reach to the end of the cell.
            for (std::string cell : rows[r]) {
                if (decimalComma) {
                    EXPECT_EQ(cell.find('.'), std::string::npos) << cell;
                    std::replace(cell.begin(), cell.end(), ',', '.');
                }
                char* end = nullptr;
                std::strtod(cell.c_str(), &end);
                EXPECT_TRUE(cell.empty() || *end == '\0') << "row " << r << ": " << cell;
            }
        }
        // Rows 1 to 18 belong to the first course and rows 19 to 36 to the second, so hole h of
        // the second stands 18 rows below the same hole of the first. Cell 4 is the mean and cell
        // 9 the suggested index.
        for (std::size_t h = 0; h < HoleCount; ++h) {
            std::string mean = rows[1 + h][4];
            std::replace(mean.begin(), mean.end(), ',', '.');
            EXPECT_NEAR(std::stod(mean), holes[h].at("mean").get<double>(), 1e-9);
            EXPECT_EQ(rows[1 + h][9], std::to_string(holes[h].at("suggestedIndex").get<int>()));
            EXPECT_EQ(rows[1 + HoleCount + h][0], "2");
        }
    }
    // Without --format the output is the table, which does not take decimal commas; the option is
    // refused rather than passed over.
    EXPECT_EQ(
        Rate({"--decimal-comma", "meadow-30.course"})
            .err.rfind("holecraft-rate: --decimal-comma works only with --format csv or tidy", 0),
        0U);
}

TEST_F(RateCli, ReadsStandardInput) {
    const Outcome run = Rate({"--format", "json", "-"}, ReadFile(Data / "oak-valley.course"));
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json.at("file"), "-");
    // Standard input has no name of its own, so the "-" of the command line stands where the file
    // name would; the rest must equal the course read by name.
    EXPECT_EQ(json.at("CName"), "Course name: -");
    ExpectSheetTexts(json, LoadedAndCalculated("oak-valley.course"));
}

// 1E400 is beyond the largest double, about 1.8E308. The file still loads, since its cells are
// texts, and it is the calculation that stops. Nothing of the sheet may be printed then, not even
// the part worked out before.
TEST_F(RateCli, ReportsACalcThatStops) {
    const fs::path file =
        TemporaryCourse("holecraft-rate-huge.course", CourseWithLine(19, "1E400"));
    const Outcome run = Rate({file.string()});
    fs::remove(file);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "holecraft-rate: " + file.string() +
                           ": CALC stopped: the entry for hole 1 in round 1 is too large to "
                           "compute\n");
    EXPECT_EQ(run.out, "");
}

std::string Card(const std::array<int, HoleCount>& indexes, const char* between) {
    std::string text;
    for (int index : indexes) {
        // The separator goes before each index but the first, so none is left at the end: 7, 11
        // and 15 with a comma give "7,11,15".
        text += (text.empty() ? "" : between) + std::to_string(index);
    }
    return text;
}

TEST_F(RateCli, ReportAddsTheAnalysisToEveryFormat) {
    // The analysis is worked out here from the same sheet, so most checks below show that the
    // output passes it on unchanged. The figures written out as numbers, such as the margin and
    // the row of difficulties, also hold the analysis itself to known results.
    const CourseAnalysis expected = AnalyseCourse(LoadedAndCalculated("oak-valley.course"));
    ASSERT_TRUE(expected.suggestion.has_value());
    const StrokeIndexSuggestion& suggestion = *expected.suggestion;

    const Outcome json = Rate({"--report", "--format", "json", "oak-valley.course"});
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json analysis = nlohmann::json::parse(json.out).at("analysis");
    ASSERT_EQ(analysis.at("holes").size(), 18u);
    for (int h = 0; h < HoleCount; ++h) {
        const nlohmann::json& hole = analysis.at("holes")[h];
        const HoleFigures& figures = expected.holes[static_cast<std::size_t>(h)];
        EXPECT_EQ(hole.at("hole"), h + 1);
        EXPECT_EQ(hole.at("rounds"), figures.rounds);
        EXPECT_EQ(hole.at("suggestedIndex"), suggestion.index[static_cast<std::size_t>(h)]);
        EXPECT_EQ(hole.at("difficultyRank"), figures.difficultyRank.value());
        EXPECT_DOUBLE_EQ(hole.at("difficulty").get<double>(), figures.difficulty.value());
        EXPECT_DOUBLE_EQ(hole.at("standardError").get<double>(), figures.standardError.value());
        EXPECT_EQ(hole.at("side"), h < 9 ? "odd" : "even");
        // No card was given, yet the key is there with null: at() would throw if it were left out.
        // Readers of the JSON can count on the same keys either way.
        EXPECT_TRUE(hole.at("currentIndex").is_null());
    }
    // One round played the front nine alone: on the three that played both, the back nine
    // plays 2/3 of a stroke harder (.75 on each hole's own rounds), within two standard
    // errors: the nines stay.
    EXPECT_EQ(analysis.at("nines").at("oddIndexesTo"), "front");
    EXPECT_NEAR(analysis.at("nines").at("margin").get<double>(), 2.0 / 3, 1e-9);
    EXPECT_EQ(analysis.at("nines").at("roundsPlayingBoth"), 3);
    EXPECT_EQ(analysis.at("oddIndexesTo"), "front");
    EXPECT_EQ(analysis.at("card"), nlohmann::json(suggestion.index));
    EXPECT_EQ(analysis.at("unsettled"), nlohmann::json(report::UnsettledWithRounds(expected)));
    std::vector<std::string> notes = report::SuggestionNotes(suggestion);
    // Notes on the suggestion come first and notes on doubtful entries after them; the arrays are
    // compared in order, so swapping the two would fail.
    notes.push_back("Round 3, hole 7 holds \"4x\", which counts as 4: check it.");
    EXPECT_EQ(analysis.at("notes"), nlohmann::json(notes));
    EXPECT_EQ(analysis.at("tooClose").size(), expected.tooClose.size());
    EXPECT_EQ(analysis.at("basis").at("rounds"), 4);

    const Outcome table = Rate({"--report", "oak-valley.course"});
    EXPECT_NE(table.out.find("\nAnalysis\n"), std::string::npos);
    // The line breaks at both ends make this match a whole line, so a card with more indexes or a
    // different label does not pass.
    EXPECT_NE(
        table.out.find("\nSuggested index, holes 1-18: " + Card(suggestion.index, " ") + "\n"),
        std::string::npos);
    EXPECT_NE(table.out.find("few rounds"), std::string::npos);
    // The limit of 100 characters holds from the analysis on. The sheet's table above it is wider
    // when written to a file or a pipe, so it is cut off here.
    std::istringstream lines(table.out.substr(table.out.find("\nAnalysis\n")));
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 100u) << line; // notes wrapped, the tables narrower
    }

    const Outcome csv = Rate({"--format", "csv", "--report", "oak-valley.course"});
    // Four rounds count on holes 1 to 9 and three on the rest, as one round stopped after nine.
    // The comma at the end leaves an empty cell after hole 18, and so does the row of suggested
    // indexes.
    EXPECT_NE(csv.out.find("\r\nRounds counted,4,4,4,4,4,4,4,4,4,3,3,3,3,3,3,3,3,3,\r\n"),
              std::string::npos);
    EXPECT_NE(csv.out.find("\r\nSuggested index," + Card(suggestion.index, ",") + ",\r\n"),
              std::string::npos);
    EXPECT_NE(csv.out.find("\r\nDifficulty,0.75,0.5,0.5,0.5,1,0.5,1,1,0.5,0.3333333333,"),
              std::string::npos)
        << csv.out;
    // Without --report the table must be the stored one still: the analysis is added on request
    // and changes nothing above it.
    EXPECT_EQ(Rate({"oak-valley.course"}).out, ReadFile(Data / "oak-valley.table")); // unchanged
}

// A season of 30 rounds, with the card in use today: the whole report as a committee reads
// it, from the basis of the figures to the choices the rounds leave open.
// The stroke-play card is the plain order of difficulty, index 1 to the hardest hole, where
// the suggested card keeps the triads and the nines for match play.
TEST_F(RateCli, GivesTheStrokePlayCardInTheOrderOfDifficulty) {
    const Outcome run = Rate({"--report", "--format", "json", "meadow-30.course"});
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json analysis = nlohmann::json::parse(run.out).at("analysis");
    const nlohmann::json& card = analysis.at("strokePlayCard");
    ASSERT_EQ(card.size(), 18U);
    bool differs = false;
    for (std::size_t h = 0; h < 18; ++h) {
        EXPECT_EQ(card.at(h), analysis.at("holes").at(h).at("difficultyRank")) << "hole " << h + 1;
        differs = differs || card.at(h) != analysis.at("card").at(h);
    }
    // If the two cards were alike, the comparison in the loop could not tell which of them was
    // printed as the stroke-play card.
    EXPECT_TRUE(differs) << "the match-play card is not the plain order";
}

TEST_F(RateCli, ReportOfASeasonSetsTheSuggestionBesideTheCurrentCard) {
    const Outcome table = Rate({"--report", "--current",
                                "7,11,15,3,1,9,17,5,13,8,16,2,12,4,10,18,"
                                "14,6",
                                "meadow-30.course"});
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_EQ(table.out, ReadFile(Data / "meadow-30.report"));

    // The option is given here with an equals sign and above as a separate argument; both ways
    // must be understood.
    const Outcome json = Rate({"--current=7,11,15,3,1,9,17,5,13,8,16,2,12,4,10,18,14,6",
                               "--format=json", "meadow-30.course"}); // --current implies --report
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json analysis = nlohmann::json::parse(json.out).at("analysis");
    // Place 3 is hole 4, whose index in the card given is 3 as well.
    EXPECT_EQ(analysis.at("currentCard")[3], 3);
    EXPECT_EQ(analysis.at("holes")[3].at("currentIndex"), 3);
    // The change is the suggested index less the current one, so it is negative where a hole would
    // move up: from 3 to 1 gives -2.
    EXPECT_EQ(analysis.at("holes")[3].at("change"),
              analysis.at("holes")[3].at("suggestedIndex").get<int>() - 3);
}

// Hole 3 without a counted round, hole 5 with one: what the rounds cannot give is unknown,
// not zero.
TEST_F(RateCli, UnknownFiguresAreNullInJsonAndDashesInTheTable) {
    ScoreSheet sheet;
    for (int h = 1; h <= HoleCount; ++h) {
        sheet.Set(Group::Par, h - 1, "4");
        for (int r = 0; r < 4; ++r) {
            // The first condition leaves hole 3 empty throughout and hole 5 after its first round.
            // The other holes get 4, 5, 4, 5, a mean of 4.5.
            sheet.SetStroke(h, r, h == 3 || (h == 5 && r > 0) ? "" : r % 2 == 0 ? "4" : "5");
        }
    }
    // Replaces the 4 that the loop gave hole 5 in its one round, so its mean is 5 and its
    // difficulty 1, figures that differ from those of the full holes.
    sheet.SetStroke(5, 0, "5");
    // Written empty just to get a path of its own; SaveCourseFile then puts the sheet there.
    const fs::path file = TemporaryCourse("unknowns.course", "");
    ASSERT_TRUE(SaveCourseFile(sheet, file.string()));
    const Outcome json = Rate({"--report", "--format", "json", file.string()});
    const Outcome table = Rate({"--report", file.string()});
    const Outcome csv = Rate({"--report", "--format", "csv", file.string()});
    fs::remove(file);
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json holes = nlohmann::json::parse(json.out).at("analysis").at("holes");
    for (const char* key : {"mean", "standardDeviation", "difficulty", "standardError",
                            "difficultyRank", "parDifference", "suggestedIndex", "side"}) {
        EXPECT_TRUE(holes[2].at(key).is_null()) << key;
    }
    // The object of shares stays, with null inside it, so a reader can go down to the key without
    // first asking whether the hole was played.
    EXPECT_TRUE(holes[2].at("mixShare").at("par").is_null());
    EXPECT_EQ(holes[4].at("rounds"), 1);
    // A single round gives a mean but no spread: the standard deviation and the error drawn from
    // it need two rounds at least. The difficulty, which needs only the mean and the par, is
    // known.
    EXPECT_TRUE(holes[4].at("standardDeviation").is_null());
    EXPECT_TRUE(holes[4].at("standardError").is_null());
    EXPECT_DOUBLE_EQ(holes[4].at("difficulty").get<double>(), 1); // a 5 on a par 4

    EXPECT_NE(table.out.find("\n   3    4       0     -           -     -     -     -      -  "
                             "no counted round\n"),
              std::string::npos)
        << table.out;
    EXPECT_NE(table.out.find("Suggested index, holes 1-18: -\n"), std::string::npos);
    EXPECT_NE(table.out.find("- No stroke index is suggested: hole 3 has no counted round.\n"),
              std::string::npos);
    // In CSV an unknown figure is an empty cell, here for hole 3 between two means of 4.5. The
    // cell must be kept, or the figures of the later holes would move one column to the left.
    EXPECT_NE(csv.out.find("\r\nMean,4.5,4.5,,4.5,5,4.5,"), std::string::npos) << csv.out;
}

// Every key of the analysis, at every level, is explained in the manual page: of one course
// with a current card, and of pooled cards with handicaps and resampling.
TEST_F(RateCli, ManualPageDocumentsEveryKeyOfTheAnalysis) {
    const std::string manual = ReadFile(Data / ".." / ".." / "docs" / "holecraft-rate.1");
    const std::string cards = (Data / ".." / ".." / "data" / "sample-season-cards.csv").string();
    // Neither run shows all the keys: one has a current card, the other pools cards and resamples,
    // which puts its analysis in the array "analyses". The small number of resamples is enough,
    // since only the keys are looked at.
    const std::vector<std::string_view> runs[] = {
        {"--report", "--current", "18,17,16,15,14,13,12,11,10,9,8,7,6,5,4,3,2,1", "--format",
         "json", "oak-valley.course"},
        {"--pool", "--resamples", "20", "--seed", "1", "--format", "json", cards},
    };
    for (const auto& args : runs) {
        SCOPED_TRACE(args.front());
        const Outcome run = Rate(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const nlohmann::json parsed = nlohmann::json::parse(run.out);
        std::vector<const nlohmann::json*> objects{
            parsed.contains("analyses") ? &parsed.at("analyses").at(0) : &parsed.at("analysis")};
        // The list grows while it is walked, so objects at every depth get their turn. It is
        // walked by index because push_back may move the list's storage. The pointers lead into
        // parsed, which stays in place until the loop is done.
        for (std::size_t k = 0; k < objects.size(); ++k) {
            for (const auto& [key, value] : objects[k]->items()) {
                // The manual may set a key in bold within a line or on a line of its own with .B;
                // either counts as explained.
                EXPECT_TRUE(manual.find("\\fB" + key + "\\fR") != std::string::npos ||
                            manual.find("\n.B " + key + "\n") != std::string::npos)
                    << key;
                if (value.is_object()) {
                    objects.push_back(&value);
                } else if (value.is_array() && !value.empty() && value.front().is_object()) {
                    // The first object of an array stands for the others, so a key found only in a
                    // later one would not be checked.
                    objects.push_back(&value.front());
                }
            }
        }
        EXPECT_GT(objects.size(), 5u); // the analysis, basis, a hole, its mix and shares, nines
    }
}

TEST_F(RateCli, WrongUsageExplainsItself) {
    const struct {
        std::vector<std::string_view> arguments;
        const char* complaint;
    } cases[] = {
        {{}, "holecraft-rate: no course file given\n"},
        {{"--format", "xml", "oak-valley.course"},
         "holecraft-rate: unknown format 'xml': use table, csv, tidy, json, html or xlsx\n"},
        {{"--format"},
         "holecraft-rate: --format needs a value: table, csv, tidy, json, html or xlsx\n"},
        {{"--verbose", "oak-valley.course"}, "holecraft-rate: unknown option '--verbose'\n"},
        {{"--current"},
         "holecraft-rate: --current needs the 18 indexes of the card, holes 1 to "
         "18\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.complaint);
        const Outcome run = Rate(c.arguments);
        // Status 2 means the command was given wrongly, and nothing is read or printed. Status 1,
        // as in the tests of bad files, means the command was understood but a file or the output
        // failed.
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // Each complaint is followed by the same pointer to the help; the whole error output is
        // compared, so nothing else may be said.
        EXPECT_EQ(run.err, c.complaint + std::string("see holecraft-rate --help\n"));
    }
}

// The card in use must be 18 indexes, each of 1 to 18 once.
TEST_F(RateCli, CurrentCardIsChecked) {
    const char* wrong[] = {
        "7,11,3",                                         // too few
        "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,1", // too many
        "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,17",   // 17 twice, 18 missing
        "0,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18",   // 0
        "19,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18",  // 19
        "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,x",    // not a number
        "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,",  // a trailing comma
        "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16, 17,18",  // a blank
        "",
    };
    for (const char* list : wrong) {
        SCOPED_TRACE(list);
        const Outcome run = Rate({"--current", list, "oak-valley.course"});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // Takes the first line of the errors, its line break included, and leaves out the pointer
        // to the help after it. The list is quoted as it was typed, so an empty one shows as ''.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1),
                  "holecraft-rate: --current needs 18 indexes by commas, holes 1 to 18, each of "
                  "1 to 18 once: '" +
                      std::string(list) + "' is not such a card\n");
    }
    // The counterpart to the wrong cards: 18 down to 1 holds each index once and is accepted.
    // Without it, a check that refused every card would pass this test.
    EXPECT_EQ(
        Rate({"--current", "18,17,16,15,14,13,12,11,10,9,8,7,6,5,4,3,2,1", "oak-valley.course"})
            .status,
        0);
}

// On a terminal narrower than the sheet's table, the holes come in parts that fit, each
// under the labels; a file or a pipe takes the whole rows.
TEST_F(RateCli, FitsTheTableToTheTerminal) {
    // Calls RunRate itself, since the test has to say whether the output is a terminal and how
    // wide it is. The real terminal of whoever runs the tests has no part in it.
    const auto rated = [](bool terminal, std::size_t width) {
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunRate({"oak-valley.course"}, in, out, err, terminal, width), 0) << err.str();
        std::vector<std::string> lines;
        std::istringstream text(out.str());
        for (std::string line; std::getline(text, line);) {
            lines.push_back(line);
        }
        return lines;
    };
    const std::vector<std::string> whole = rated(false, 80);
    // A width of 0 counts as unknown, so a terminal that does not tell its width gets whole rows,
    // the same as a file does whatever width is passed.
    EXPECT_EQ(whole, rated(true, 0));
    // Makes sure that the whole rows are wider than the widths tried below, or there would be
    // nothing to divide.
    EXPECT_GT(whole.at(2).size(), 160U);
    for (const std::size_t width : {std::size_t{80}, std::size_t{40}, std::size_t{5}}) {
        SCOPED_TRACE(width);
        const std::vector<std::string> fitted = rated(true, width);
        int holes = 0;
        for (const std::string& line : fitted) {
            // A part holds one hole at least, however narrow the terminal.
            if (!line.starts_with("Course name")) {
                // At width 5 the labels and one hole do not fit, so up to 20 characters are
                // allowed; at 40 and 80 the width itself is the limit. The title line is left out,
                // as it is not divided.
                EXPECT_LE(line.size(), std::max<std::size_t>(width, 20)) << line;
            }
            for (std::size_t at = line.find("Hole "); at != std::string::npos;
                 at = line.find("Hole ", at + 1)) {
                ++holes;
            }
        }
        // Counted over all parts, the headings must come to 18: fewer would mean that a hole was
        // lost between two parts, more that one was printed twice.
        EXPECT_EQ(holes, HoleCount);
    }
}

TEST_F(RateCli, HelpAndVersion) {
    const Outcome help = Rate({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: holecraft-rate", 0), 0u);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(Rate({"-h"}).out, help.out);
    const Outcome version = Rate({"--version"});
    EXPECT_EQ(version.status, 0);
    // HOLECRAFT_VERSION is a string literal joined to its neighbours at compile time, so the test
    // follows the version it was built with and needs no change for a release.
    EXPECT_EQ(version.out, "holecraft-rate " HOLECRAFT_VERSION "\n");
}

// The program as a user runs it: its exit status, standard input and output.
TEST(RateProgram, RatesACourseFromStandardInput) {
    // The good course comes on standard input and the second name is missing, so a single run
    // shows the table, the complaint and status 1 together.
    const testing::ProgramRun run =
        testing::RunProgram(HOLECRAFT_RATE, {"-", "missing.course"},
                            {.folder = Data, .input = Data / "oak-valley.course"});
    EXPECT_EQ(run.status, 1);
    // The stored table begins with the title of oak-valley.course. That title is cut off by its
    // length and the one for "-" put in its place; the rest must be the same.
    EXPECT_EQ(run.out,
              "Course name: -" + ReadFile(Data / "oak-valley.table")
                                     .substr(std::string("Course name: oak-valley.course").size()));
    EXPECT_EQ(run.err, "holecraft-rate: missing.course: no such file or directory\n");
}

// Standard input redirected from a file named before is that file, and said to be.
TEST(RateProgram, NamesTheFileThatStandardInputRepeats) {
    // Both orders are tried, since the complaint falls on the file given second and names the one
    // before it. That the two are the same cannot be seen from their names: it takes the open file
    // behind standard input to tell.
    const struct {
        std::vector<std::string> args;
        const char* said;
    } cases[] = {
        {{"--pool", "meadow-30.course", "-"},
         "holecraft-rate: -: standard input is the same file as meadow-30.course, given before: "
         "give each file once\n"},
        {{"--pool", "-", "meadow-30.course"},
         "holecraft-rate: meadow-30.course: the same file as standard input, given before: give "
         "each file once\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1]);
        const testing::ProgramRun run = testing::RunProgram(
            HOLECRAFT_RATE, c.args, {.folder = Data, .input = Data / "meadow-30.course"});
        EXPECT_EQ(run.status, 1);
        // The start of the errors is compared, so other complaints may come after it.
        EXPECT_TRUE(run.err.starts_with(c.said)) << run.err;
    }
}

// A course file whose cells hold texts that are harmless only where they are shown as
// texts: terminal controls, a line break, formulas.
std::string HostileCourse() {
    // Byte 0x81 of Windows-1252 stands for the C1 control U+0081.
    const std::string lines[] = {
        "\"\x1b]0;owned\x07\"", "\"5\nfake row\"", "=1+1", "@SUM(A1)", "+5", "-1", "-x", "\x81x",
        "back\\slash"};
    const std::string bytes = ReadFile(Data / "oak-valley.course");
    std::size_t start = 0;
    // Passes the 18 lines of pars; the nine texts then take the places of round 1, holes 1 to 9.
    for (int l = 1; l < 19; ++l) {
        start = bytes.find("\r\n", start) + 2;
    }
    std::string replaced = bytes.substr(0, start);
    for (const std::string& line : lines) {
        replaced += line + "\r\n";
        // One old line is passed for each new one, so the course keeps its 558 entries. The text
        // with a bare "\n" stands in quotes and counts as one entry, though it covers two lines.
        start = bytes.find("\r\n", start) + 2;
    }
    return replaced + bytes.substr(start);
}

TEST_F(RateCli, TableShowsControlCharactersAsEscapes) {
    const fs::path file = TemporaryCourse("hostile.course", HostileCourse());
    const Outcome run = Rate({file.string()});
    fs::remove(file);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(run.out.find("\xc2\x81"), std::string::npos);
    EXPECT_NE(run.out.find("\\x1b]0;owned\\x07"), std::string::npos);
    EXPECT_NE(run.out.find("5\\nfake row"), std::string::npos);
    EXPECT_NE(run.out.find("\\u0081x"), std::string::npos);
    // A backslash of the cell is doubled, so that a cell holding the four characters \x1b cannot
    // be taken for an escaped control character.
    EXPECT_NE(run.out.find("back\\\\slash"), std::string::npos);
    // A raw line break would let the cell begin a line of its own and pass for a row of the table.
    EXPECT_EQ(run.out.find("\nfake row"), std::string::npos);
}

// Complaints name files and option values as the table shows texts, and word the system's
// reasons alike whether or not the rounds are pooled.
TEST_F(RateCli, ComplaintsShowControlCharactersAsEscapes) {
    const struct {
        std::vector<std::string_view> arguments;
        int status;
        const char* complaint;
    } cases[] = {
        {{"x\x1b[31m"}, 1, "holecraft-rate: x\\x1b[31m: no such file or directory\n"},
        {{"--pool", "x\x1b[31m"}, 1, "holecraft-rate: x\\x1b[31m: no such file or directory\n"},
        {{"--format", "\x1b]0;x\a", "x"},
         2,
         "holecraft-rate: unknown format '\\x1b]0;x\\x07': use table, csv, tidy, json, html or "
         "xlsx\n"},
        {{"--pool", "--seed", "1\r2", "x"},
         2,
         "holecraft-rate: --seed needs a whole number from 0 to 18446744073709551615: '1\\r2' is "
         "not "
         "one\n"},
        {{"--bogus\xc2\x9b"}, 2, "holecraft-rate: unknown option '--bogus\\u009b'\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.complaint);
        const Outcome run = Rate(c.arguments);
        EXPECT_EQ(run.status, c.status);
        // The first line is compared, because complaints about usage have the pointer to the help
        // after them and those about files do not.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), c.complaint);
    }
}

TEST_F(RateCli, CsvKeepsSpreadsheetsFromRunningCellsAsFormulas) {
    const fs::path file = TemporaryCourse("formulas.course", HostileCourse());
    const Outcome run = Rate({"--format", "csv", file.string()});
    fs::remove(file);
    ASSERT_EQ(run.status, 0) << run.err;
    // Texts that begin with =, @ or a minus get an apostrophe in front, so a spreadsheet shows
    // them as texts. +5 and -1 are plain numbers and stay as they are. The cell with a line break
    // is put in quotes, and control characters pass unchanged, unlike in the table.
    EXPECT_NE(run.out.find("\r\nRound 1,\x1b]0;owned\x07,\"5\nfake row\",'=1+1,'@SUM(A1),+5,"
                           "-1,'-x,\u0081x,"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Par Diff,"), std::string::npos);
    // Par differences below zero are written like -.33, without a leading zero; they too must be
    // seen as numbers and get no apostrophe.
    EXPECT_EQ(run.out.find(",'-."), std::string::npos) << "numbers stay numbers";
}

// Control characters, quotes and backslashes come back exactly from JSON.
TEST_F(RateCli, JsonEscapesEveryCellText) {
    const fs::path file = TemporaryCourse("escapes.course", HostileCourse());
    const Outcome run = Rate({"--format", "json", file.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // The file is removed after this line and not right after the run, because it is loaded once
    // more here for the comparison.
    ExpectSheetTexts(nlohmann::json::parse(run.out), LoadedAndCalculated(file.string()));
    fs::remove(file);
}

// Names from older systems are often Latin-1 or Windows-1252: JSON, which must be UTF-8,
// gets them read as Windows-1252, and the array stays whole.
TEST_F(RateCli, JsonTurnsFileNamesThatAreNotUtf8IntoUtf8) {
    // The byte 0xE9 is é in Windows-1252, but followed by a full stop it is not valid UTF-8.
    const fs::path file = TemporaryCourse("caf\xe9.course", ReadFile(Data / "oak-valley.course"));
    const Outcome run = Rate({"--format", "json", file.string(), "oak-valley.course"});
    fs::remove(file);
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json json = nlohmann::json::parse(run.out);
    ASSERT_EQ(json.size(), 2u);
    const std::string name = json[0].at("file");
    // The name has a folder and a process number in front, so its end is compared: "café.course"
    // takes 12 bytes in UTF-8, two of them for the é.
    EXPECT_EQ(name.substr(name.size() - 12), "caf\u00e9.course");
    EXPECT_EQ(json[0].at("CName"), "Course name: " + name);
}

TEST_F(RateCli, ReadsAPipeHandedOverByNameButNoNamedPipe) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const std::string course = ReadFile(Data / "oak-valley.course");
    // The whole course goes in before anyone reads, so it has to fit in the pipe's buffer; a
    // longer one would block here for good.
    ASSERT_EQ(write(ends[1], course.data(), course.size()), static_cast<ssize_t>(course.size()));
    // The reader meets the end of its input only when no writing end is open. Were this one left
    // open, the run below would wait for more and never return.
    close(ends[1]);
    const std::string handed = "/dev/fd/" + std::to_string(ends[0]); // as bash's <(...) gives
    const Outcome run = Rate({handed});
    close(ends[0]);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Course name: " + handed), std::string::npos);

    const fs::path fifo =
        fs::temp_directory_path() / ("holecraft-fifo-" + std::to_string(getpid()));
    // Nobody writes to this pipe, and opening such a pipe for reading normally waits for a writer.
    // The command must therefore see what it is and refuse it, or the test would hang.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const Outcome named = Rate({fifo.string()});
    fs::remove(fifo);
    EXPECT_EQ(named.status, 1);
    EXPECT_EQ(named.err, "holecraft-rate: " + fifo.string() + ": that is not an ordinary file\n");
}

TEST_F(RateCli, SaysWhereAQuoteIsNeverClosed) {
    const fs::path file = TemporaryCourse("unclosed.course", CourseWithLine(30, "\"5"));
    const Outcome run = Rate({file.string()});
    fs::remove(file);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "holecraft-rate: " + file.string() +
                           ": not a complete course file: the double quote that opens on line 30 "
                           "is never closed\n");
}

// A hole whose par is empty is shown without one, and no index is suggested until it has one.
TEST_F(RateCli, AMissingParHoldsBackTheSuggestion) {
    const fs::path file = TemporaryCourse("no-par.course", CourseWithLine(3, ""));
    const Outcome json = Rate({"--report", "--format", "json", file.string()});
    const Outcome text = Rate({"--report", file.string()});
    fs::remove(file);
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json analysis = nlohmann::json::parse(json.out).at("analysis");
    // Holes are numbered from 1 in this list, while the places in "holes" count from 0: hole 3 is
    // at(2).
    EXPECT_EQ(analysis.at("holesWithoutPar"), nlohmann::json::array({3}));
    EXPECT_TRUE(analysis.at("holes").at(2).at("par").is_null());
    EXPECT_TRUE(analysis.at("holes").at(2).at("difficultyRank").is_null());
    EXPECT_TRUE(analysis.at("holes").at(2).at("suggestedIndex").is_null());
    // The empty line still holds its place, so hole 4 keeps its par of 5. If empty lines were
    // skipped, each later par would move up by one hole.
    EXPECT_EQ(analysis.at("holes").at(3).at("par"), 5);
    EXPECT_NE(text.out.find("No stroke index is suggested: hole 3 has no par. Give every hole "
                            "its par."),
              std::string::npos)
        << text.out;
}

// A scorecard export or a course file with lines too many is no course file: holecraft-rate
// says so and prints no sheet of its pieces, and an export points to --pool.
TEST_F(RateCli, RefusesWhatIsNotShapedAsACourseFile) {
    std::string tooLong = ReadFile(Data / "oak-valley.course");
    // 50 lines on top of the 558 of a full course make the 608 entries that the complaint counts.
    for (int line = 0; line < 50; ++line) {
        tooLong += "4\r\n";
    }
    const struct {
        const char* what;
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"a semicolon export", "Player;Hole 1;Hole 2\r\n\"Ann\";4;5\r\n",
         "not a course file but looks like a scorecard export: line 1 has a semicolon outside "
         "double quotes, where a course file holds one entry a line; pool it with "
         "holecraft-rate --pool"},
        {"50 lines too many", tooLong,
         "not a course file: it holds 608 entries, more than the 558 of a course file (18 pars, "
         "then 540 strokes)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = TemporaryCourse("not-a-course.csv", c.bytes);
        const Outcome run = Rate({file.string()});
        fs::remove(file);
        EXPECT_EQ(run.status, 1);
        // No sheet may come out, not even for the long file, whose first 558 entries would make a
        // full course.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "holecraft-rate: " + file.string() + ": " + c.reason + "\n");
    }
}

// Output that cannot be written is reported as such, not as a bad course; a broken pipe still
// ends the program by SIGPIPE where that is not ignored, as a shell pipeline expects.
TEST(RateProgram, SaysWhenItsOutputCannotBeWritten) {
    const fs::path output =
        fs::temp_directory_path() / ("holecraft-out-" + std::to_string(getpid()));
    const struct {
        const char* what;
        testing::RunSettings settings;
        const char* reason;
    } cases[] = {
        {"a full disk", {.output = "/dev/full"}, "no space left on device"},
        {"a closed output", {.closedOutput = true}, "bad file descriptor"},
        {"a broken pipe with SIGPIPE ignored",
         {.brokenPipeOutput = true, .ignoreBrokenPipe = true},
         "broken pipe"},
        {"the file size limit", {.output = output, .fileSizeLimit = 500}, "file too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases are constant, so the settings are copied before the folder, the same for all,
        // is filled in.
        testing::RunSettings settings = c.settings;
        settings.folder = Data;
        const testing::ProgramRun run =
            testing::RunProgram(HOLECRAFT_RATE, {"oak-valley.course"}, settings);
        // 0 means that the program ended by itself and was not stopped by a signal; only then can
        // it have said why the output failed.
        EXPECT_EQ(run.signal, 0);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err,
                  "holecraft-rate: cannot write the output: " + std::string(c.reason) + "\n");
    }
    fs::remove(output);
    // The same broken pipe, but with SIGPIPE not ignored: now the signal has to end the program,
    // and no complaint is asked for.
    testing::RunSettings piped{.folder = Data, .brokenPipeOutput = true};
    EXPECT_EQ(testing::RunProgram(HOLECRAFT_RATE, {"oak-valley.course"}, piped).signal, SIGPIPE);
}

} // namespace
} // namespace holecraft
