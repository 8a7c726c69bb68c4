// holecraft-rate as people run it: the built program, with files, standard input and bad
// arguments, its output compared with what LOAD and CALC leave in a sheet.
#include "Calculate.h"
#include "CourseAnalysis.h"
#include "CourseFile.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace holecraft {
namespace {

namespace fs = std::filesystem;

const fs::path Data = HOLECRAFT_TEST_DATA;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs the program in the test data folder, so that names given are as a user types them.
Outcome RateWith(const std::string& arguments, const std::string& input = "/dev/null") {
    // Tests run side by side, each in a process of its own.
    const std::string stem = "holecraft-rate-" + std::to_string(getpid());
    const fs::path out = fs::temp_directory_path() / (stem + ".out");
    const fs::path err = fs::temp_directory_path() / (stem + ".err");
    const std::string command = "cd '" + Data.string() + "' && '" HOLECRAFT_RATE "' " + arguments +
                                " < '" + input + "' > '" + out.string() + "' 2> '" + err.string() +
                                "'";
    const int raw = std::system(command.c_str());
    Outcome run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(out), ReadFile(err)};
    fs::remove(out);
    fs::remove(err);
    return run;
}

// The sheet as the window holds it after LOAD and CALC.
ScoreSheet LoadedAndCalculated(const std::string& file) {
    ScoreSheet sheet;
    EXPECT_EQ(LoadCourseFile(sheet, (Data / file).string()), std::nullopt);
    EXPECT_EQ(Calculate(sheet), std::nullopt);
    return sheet;
}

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
            EXPECT_EQ(json.at("Strokes")[r][h - 1], sheet.StrokeText(h, r));
        }
    }
}

TEST(RateCli, PrintsAKnownCourseAsATable) {
    const Outcome run = RateWith("oak-valley.course");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, ReadFile(Data / "oak-valley.table"));
}

TEST(RateCli, PrintsAKnownCourseAsCsv) {
    const Outcome run = RateWith("--format csv oak-valley.course");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, ReadFile(Data / "oak-valley.csv"));
}

TEST(RateCli, JsonHoldsExactlyTheSheetsTexts) {
    const Outcome run = RateWith("--format=json oak-valley.course");
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json.at("file"), "oak-valley.course");
    EXPECT_EQ(json.at("CName"), "Course name: oak-valley.course");
    EXPECT_EQ(json.at("Par")[18], " 72");
    EXPECT_EQ(json.at("Par_Diff")[9], " .33");
    EXPECT_EQ(json.at("Rank")[1], "1/4");
    ExpectSheetTexts(json, LoadedAndCalculated("oak-valley.course"));
    EXPECT_EQ(
        std::system(("'" HOLECRAFT_RATE "' --format json '" +
                     (Data / "oak-valley.course").string() + "' | python3 -m json.tool > /dev/null")
                        .c_str()),
        0);
}

fs::path TemporaryCourse(const std::string& name, const std::string& bytes) {
    const fs::path file = fs::temp_directory_path() / (std::to_string(getpid()) + "-" + name);
    std::ofstream(file, std::ios::binary) << bytes;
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

TEST(RateCli, RatesTheOtherFilesWhenOneIsBad) {
    std::string shortCourse;
    for (int l = 0; l < 17; ++l) {
        shortCourse += "4\r\n";
    }
    const fs::path input = TemporaryCourse("holecraft-rate-short.course", shortCourse);
    const Outcome run = RateWith(
        "--format json oak-valley.course missing.course - oak-valley.course", input.string());
    fs::remove(input);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "holecraft-rate: missing.course: no such file or directory\n"
                       "holecraft-rate: -: not a complete course file: it holds 17 of the 558 "
                       "entries\n");
    const nlohmann::json json = nlohmann::json::parse(run.out);
    ASSERT_TRUE(json.is_array());
    ASSERT_EQ(json.size(), 2u);
    EXPECT_EQ(json[1].at("Avg")[18], " 74.5");
}

TEST(RateCli, CsvOfSeveralCoursesNamesTheFileOnEachRow) {
    const Outcome run = RateWith("--format csv oak-valley.course oak-valley.course");
    EXPECT_EQ(run.status, 0);
    std::istringstream lines(run.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("File,Row,Hole 1,", 0), 0u) << line;
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("oak-valley.course,HC,7,", 0), 0u) << line;
    int headings = 0;
    for (std::istringstream all(run.out); std::getline(all, line);) {
        headings += line.rfind("File,", 0) == 0;
    }
    EXPECT_EQ(headings, 1);
}

TEST(RateCli, ReadsStandardInput) {
    const Outcome run = RateWith("--format json -", (Data / "oak-valley.course").string());
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json.at("file"), "-");
    EXPECT_EQ(json.at("CName"), "Course name: -");
    ExpectSheetTexts(json, LoadedAndCalculated("oak-valley.course"));
}

TEST(RateCli, ReportsACalcThatStops) {
    const fs::path file =
        TemporaryCourse("holecraft-rate-huge.course", CourseWithLine(19, "1E400"));
    const Outcome run = RateWith("'" + file.string() + "'");
    fs::remove(file);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "holecraft-rate: " + file.string() +
                           ": CALC stopped: the entry for hole 1 in round 1 is too large to "
                           "compute\n");
    EXPECT_EQ(run.out, "");
}

TEST(RateCli, ReportAddsTheAnalysisToEveryFormat) {
    const CourseAnalysis expected = AnalyseCourse(LoadedAndCalculated("oak-valley.course"));
    ASSERT_TRUE(expected.suggestion.has_value());

    const Outcome json = RateWith("--report --format json oak-valley.course");
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json analysis = nlohmann::json::parse(json.out).at("analysis");
    ASSERT_EQ(analysis.at("holes").size(), 18u);
    for (int h = 0; h < HoleCount; ++h) {
        const nlohmann::json& hole = analysis.at("holes")[h];
        EXPECT_EQ(hole.at("hole"), h + 1);
        EXPECT_EQ(hole.at("rounds"), expected.holes[h].rounds);
        EXPECT_EQ(hole.at("suggestedIndex"), expected.suggestion->index[h]);
        EXPECT_DOUBLE_EQ(hole.at("standardDeviation").get<double>(),
                         expected.holes[h].standardDeviation);
    }
    EXPECT_EQ(analysis.at("oddIndexesTo"), "back");
    EXPECT_EQ(analysis.at("notes")[0], expected.suggestion->notes[0]);

    const Outcome table = RateWith("--report oak-valley.course");
    EXPECT_NE(table.out.find("\nAnalysis\n"), std::string::npos);
    EXPECT_NE(table.out.find("- " + expected.suggestion->notes[0] + "\n"), std::string::npos);
    EXPECT_NE(table.out.find("few rounds"), std::string::npos);

    const Outcome csv = RateWith("--format csv --report oak-valley.course");
    EXPECT_NE(csv.out.find("\r\nRounds counted,4,4,4,4,4,4,4,4,4,3,3,3,3,3,3,3,3,3,\r\n"),
              std::string::npos);
    EXPECT_NE(csv.out.find("\r\nSuggested index,6,10,14,12,2,16,4,8,18,13,9,5,1,11,15,3,17,7,"),
              std::string::npos);
    EXPECT_EQ(RateWith("oak-valley.course").out, ReadFile(Data / "oak-valley.table")); // unchanged
}

TEST(RateCli, WrongUsageExplainsItself) {
    const struct {
        const char* arguments;
        const char* complaint;
    } cases[] = {
        {"", "holecraft-rate: no course file given\n"},
        {"--format xml oak-valley.course", "holecraft-rate: unknown format 'xml': use table, "
                                           "csv or json\n"},
        {"--format", "holecraft-rate: --format needs a value: table, csv or json\n"},
        {"--verbose oak-valley.course", "holecraft-rate: unknown option '--verbose'\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome run = RateWith(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), c.complaint);
        EXPECT_NE(
            run.err.find("Usage: holecraft-rate [--format table|csv|json] [--report] FILE..."),
            std::string::npos);
    }
}

TEST(RateCli, HelpAndVersion) {
    const Outcome help = RateWith("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: holecraft-rate", 0), 0u);
    EXPECT_EQ(help.err, "");
    const Outcome version = RateWith("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "holecraft-rate " HOLECRAFT_VERSION "\n");
}

} // namespace
} // namespace holecraft
