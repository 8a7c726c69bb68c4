#include "CourseFile.h"
#include "CourseCommands.h"
#include "CourseErrorText.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/resource.h>
#include <unistd.h>

namespace holecraft {
namespace {

namespace fs = std::filesystem;

using testing::ReadFile;
using testing::WriteFile;

// Answers the name prompts from a script and keeps what it was asked.
class ScriptedPrompt : public CoursePrompt {
public:
    explicit ScriptedPrompt(std::deque<std::string> answers) : answers_(std::move(answers)) {}

    std::string AskName(const NameRequest& request) override {
        requests.push_back(request);
        if (answers_.empty()) {
            ADD_FAILURE() << "asked once too often";
            return {};
        }
        std::string answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    std::vector<NameRequest> requests;

private:
    std::deque<std::string> answers_;
};

// What the window tells the user after a file command: nothing when it succeeded.
std::string Told(const std::optional<CourseError>& error) {
    return error ? DescribeCourseError(*error) : std::string();
}

ScoreSheet SampleSheet() {
    ScoreSheet sheet;
    for (int h = 0; h < HoleCount; ++h) {
        sheet.Set(Group::Par, h, h % 3 == 0 ? "3" : "4");
    }
    for (int r = 0; r < 5; ++r) {
        for (int h = 1; h <= HoleCount; ++h) {
            sheet.SetStroke(h, r, std::to_string(3 + (h + r) % 4));
        }
    }
    sheet.SetStroke(7, 3, "4,5 \"quoted\"");
    return sheet;
}

// Each test runs in a fresh folder of its own, which is also the current folder, so that a
// bare course name lands there.
class CourseFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::temp_directory_path() /
                  ("holecraft-" + std::string(test->name()) + "-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        previous_ = fs::current_path();
        fs::current_path(folder_);
    }
    void TearDown() override {
        fs::current_path(previous_);
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder_);
    }

    // Names in the folder, to see that nothing is left behind.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
    fs::path previous_;
};

TEST_F(CourseFileTest, SaveThenLoadRestoresEveryEnteredCell) {
    ScoreSheet saved = SampleSheet();
    ScriptedPrompt save({"Oak"});
    EXPECT_EQ(Told(SaveCourse(saved, save)), "");
    EXPECT_EQ(saved.Get(Group::CName, 0), "Course name: Oak");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Oak"});

    ScoreSheet loaded;
    loaded.Set(Group::Score, 0, " 71"); // computed cells keep what they showed
    ScriptedPrompt load({"Oak"});
    EXPECT_EQ(Told(LoadCourse(loaded, load)), "");
    for (int field = 0; field < CourseFieldCount; ++field) {
        EXPECT_EQ(loaded.Get(CourseCell(field)), saved.Get(CourseCell(field)));
    }
    EXPECT_EQ(loaded.Get(Group::Score, 0), " 71");
    EXPECT_EQ(loaded.Get(Group::CName, 0), "Course name: Oak");
}

TEST_F(CourseFileTest, PromptsAndDefaultNames) {
    ScoreSheet sheet;
    ScriptedPrompt prompt({"Oak", "Oak", "", "Elm"});
    EXPECT_EQ(Told(SaveCourse(sheet, prompt)), "");
    EXPECT_EQ(Told(SaveCourse(sheet, prompt)), "");
    EXPECT_EQ(Told(LoadCourse(sheet, prompt)), ""); // cancelled
    ASSERT_EQ(prompt.requests.size(), 3u);
    EXPECT_EQ(prompt.requests[0].title, "Name of the course");
    EXPECT_EQ(prompt.requests[0].message, "Save course data");
    EXPECT_EQ(prompt.requests[0].defaultName, ""); // a fresh sheet has no name yet
    EXPECT_EQ(prompt.requests[1].defaultName, "Oak");
    EXPECT_EQ(prompt.requests[2].message, "Open course data");
    EXPECT_EQ(prompt.requests[2].defaultName, "");
    EXPECT_EQ(prompt.requests[2].purpose, NameRequest::Purpose::Open);

    fs::copy_file("Oak", "Elm");
    EXPECT_EQ(Told(LoadCourse(sheet, prompt)), "");
    EXPECT_EQ(sheet.Get(Group::CName, 0), "Course name: Elm");
    ScriptedPrompt next({""});
    EXPECT_EQ(Told(SaveCourse(sheet, next)), "");
    EXPECT_EQ(next.requests[0].defaultName, "Elm");
}

TEST_F(CourseFileTest, CancelOrAnEmptyAnswerDoesNothing) {
    ScoreSheet sheet = SampleSheet();
    const ScoreSheet before = sheet;
    ScriptedPrompt prompt({"", ""});
    EXPECT_EQ(SaveCourse(sheet, prompt), std::nullopt);
    EXPECT_EQ(LoadCourse(sheet, prompt), std::nullopt);
    EXPECT_TRUE(sheet == before);
    EXPECT_TRUE(FolderEntries().empty());
}

TEST_F(CourseFileTest, SavingReplacesAnOldFileThroughALinkAndKeepsItsMode) {
    WriteFile("Oak", "old");
    fs::permissions("Oak", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("Oak", "Link");
    ScoreSheet sheet;
    ScriptedPrompt prompt({"Link"});
    EXPECT_EQ(Told(SaveCourse(sheet, prompt)), "");
    EXPECT_TRUE(fs::is_symlink("Link"));
    EXPECT_EQ(ReadFile("Oak").size(), 1116u);
    EXPECT_EQ(fs::status("Oak").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(CourseFileTest, FailedSaveKeepsTheOldFileAndTheCourseLine) {
    WriteFile("Oak", "the old course");
    fs::create_directory("Folder");
    const struct {
        const char* answer;
        const char* reason;
    } cases[] = {
        {"Missing/Oak", "no such file or directory"},
        {"Folder", "that is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ScoreSheet sheet = SampleSheet();
        sheet.Set(Group::CName, 0, "Course name: Oak");
        ScriptedPrompt prompt({c.answer});
        EXPECT_EQ(Told(SaveCourse(sheet, prompt)), "The course could not be saved as \"" +
                                                       std::string(c.answer) + "\": " + c.reason +
                                                       ". No file was changed.");
        EXPECT_EQ(sheet.Get(Group::CName, 0), "Course name: Oak");
        EXPECT_EQ(ReadFile("Oak"), "the old course");
        EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"Folder", "Oak"}));
    }
}

// A file size limit makes the write fail part way, as a full disk does.
TEST_F(CourseFileTest, SaveThatRunsOutOfSpaceKeepsTheOldFile) {
    WriteFile("Oak", "the old course");
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = previous;
    tiny.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);

    ScoreSheet sheet = SampleSheet();
    ScriptedPrompt prompt({"Oak"});
    const std::string told = Told(SaveCourse(sheet, prompt));

    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousSignal);
    EXPECT_EQ(told,
              "The course could not be saved as \"Oak\": file too large. No file was changed.");
    EXPECT_EQ(ReadFile("Oak"), "the old course");
    EXPECT_EQ(sheet.Get(Group::CName, 0), "Course name:");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Oak"});
}

// A real full disk and a read-only one: a tiny file system of the test's own, where the
// machine lets the test mount one.
TEST_F(CourseFileTest, SaveOntoAFullOrReadOnlyDiskKeepsTheOldFile) {
    fs::create_directory("Disk");
    if (geteuid() != 0 || std::system("mount -t tmpfs -o size=8k tmpfs Disk 2>/dev/null") != 0) {
        GTEST_SKIP() << "cannot mount a small file system here";
    }
    WriteFile("Disk/Oak", "the old course");
    ScoreSheet sheet;
    for (int field = 0; field < CourseFieldCount; ++field) {
        sheet.Set(CourseCell(field), "a long entry of many letters");
    }
    ScriptedPrompt full({"Disk/Oak"});
    const std::string toldFull = Told(SaveCourse(sheet, full));
    const bool remounted = std::system("mount -o remount,ro Disk") == 0;
    ScriptedPrompt readOnly({"Disk/Oak"});
    const std::string toldReadOnly = Told(SaveCourse(sheet, readOnly));
    const std::string left = ReadFile("Disk/Oak");
    const auto entries = std::distance(fs::directory_iterator("Disk"), fs::directory_iterator());
    EXPECT_EQ(std::system("umount Disk"), 0);

    EXPECT_EQ(toldFull, "The course could not be saved as \"Disk/Oak\": no space left on device. "
                        "No file was changed.");
    EXPECT_TRUE(remounted);
    EXPECT_EQ(toldReadOnly, "The course could not be saved as \"Disk/Oak\": read-only file system. "
                            "No file was changed.");
    EXPECT_EQ(left, "the old course");
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(sheet.Get(Group::CName, 0), "Course name:");
}

TEST_F(CourseFileTest, SaveIntoAReadOnlyFolderKeepsTheOldFile) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root may write into any folder";
    }
    fs::create_directory("Locked");
    WriteFile("Locked/Oak", "the old course");
    fs::permissions("Locked", fs::perms::owner_read | fs::perms::owner_exec);
    ScoreSheet sheet;
    ScriptedPrompt prompt({"Locked/Oak"});
    const std::string told = Told(SaveCourse(sheet, prompt));
    fs::permissions("Locked", fs::perms::owner_all);
    EXPECT_NE(told.find("permission denied"), std::string::npos) << told;
    EXPECT_EQ(ReadFile("Locked/Oak"), "the old course");
}

TEST_F(CourseFileTest, SaveRefusesTextTheFileCannotHold) {
    ScoreSheet sheet;
    sheet.SetStroke(12, 2, "5\xE2\x9C\x93");
    ScriptedPrompt prompt({"Oak"});
    EXPECT_EQ(Told(SaveCourse(sheet, prompt)),
              "The course was not saved: Round 3, hole 12 holds a character that "
              "a course file cannot store. Change that entry and save again.");
    EXPECT_TRUE(FolderEntries().empty());
    EXPECT_EQ(sheet.Get(Group::CName, 0), "Course name:");
}

TEST_F(CourseFileTest, FailedLoadChangesNothing) {
    fs::create_directory("Folder");
    std::string shortFile;
    for (int i = 0; i < 100; ++i) {
        shortFile += "4\r\n";
    }
    WriteFile("Short", shortFile);
    WriteFile("Huge", std::string(CourseFileLimit + 1, '\n'));
    WriteFile("Binary", std::string(1116, '\0'));
    const struct {
        const char* answer;
        std::string message;
    } cases[] = {
        {"Missing", "The course could not be loaded from \"Missing\": no such file or directory. "
                    "The sheet was not changed."},
        {"Folder", "The course could not be loaded from \"Folder\": that is a folder. The sheet "
                   "was not changed."},
        {"Short", "\"Short\" is not a complete course file: it holds 100 of the 558 entries. The "
                  "sheet was not changed."},
        {"Huge", "\"Huge\" is not a course file: it is larger than 1 MiB. The sheet was not "
                 "changed."},
        {"Binary", "\"Binary\" is not a course file: it is not a text file. The sheet was not "
                   "changed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ScoreSheet sheet = SampleSheet();
        sheet.Set(Group::CName, 0, "Course name: Oak");
        const ScoreSheet before = sheet;
        ScriptedPrompt prompt({c.answer});
        EXPECT_EQ(Told(LoadCourse(sheet, prompt)), c.message);
        EXPECT_TRUE(sheet == before);
    }
}

// Files written with an unquoted comma read as they always did: every later cell moves on.
TEST_F(CourseFileTest, UnquotedCommaShiftsTheLaterCells) {
    std::string bytes;
    for (int field = 0; field < CourseFieldCount; ++field) {
        bytes += (field == 18 ? std::string("4,5") : std::to_string(field % 7)) + "\r\n";
    }
    WriteFile("Unquoted", bytes);
    ScoreSheet sheet;
    ScriptedPrompt prompt({"Unquoted"});
    EXPECT_EQ(Told(LoadCourse(sheet, prompt)), "");
    EXPECT_EQ(sheet.StrokeText(1, 0), "4");
    EXPECT_EQ(sheet.StrokeText(2, 0), "5");
    EXPECT_EQ(sheet.StrokeText(3, 0), std::to_string(19 % 7));    // line 20 into the 21st cell
    EXPECT_EQ(sheet.StrokeText(18, 29), std::to_string(556 % 7)); // the last line is not read
}

} // namespace
} // namespace holecraft
