#include "coursefile/CourseFile.h"
#include "coursefile/CourseCommands.h"
#include "report/CourseErrorWords.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/OtherUser.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

    bool ConfirmReplace(const std::string& name) override {
        replaceAsked.push_back(name);
        return replace;
    }

    std::vector<NameRequest> requests;
    std::vector<std::string> replaceAsked;
    bool replace = true; // the answer to "Replace it?"

private:
    std::deque<std::string> answers_;
};

// What the window tells the user after a file command: nothing when it succeeded.
// What SAVE or LOAD told the user: nothing when it saved, loaded or was cancelled.
std::string Told(const CourseCommandOutcome& done) {
    return done ? std::string() : DescribeCourseError(done.Error());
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

// LOAD of the answer into the sample sheet of the course "Oak" is refused with the message,
// and changes nothing; the sheet as it is left.
ScoreSheet ExpectLoadRefused(const std::string& answer, const std::string& message) {
    ScoreSheet sheet = SampleSheet();
    sheet.Set(Group::CName, 0, "Course name: Oak");
    const ScoreSheet before = sheet;
    ScriptedPrompt prompt({answer});
    EXPECT_EQ(Told(LoadCourse(sheet, prompt)), message);
    EXPECT_TRUE(sheet == before);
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

// A name of blanks alone is no name either: no file named "   " appears.
TEST_F(CourseFileTest, CancelOrAnEmptyAnswerDoesNothing) {
    ScoreSheet sheet = SampleSheet();
    const ScoreSheet before = sheet;
    for (const char* answer : {"", "   ", " \t "}) {
        SCOPED_TRACE(::testing::PrintToString(answer));
        ScriptedPrompt prompt({answer, answer});
        const CourseCommandOutcome saved = SaveCourse(sheet, prompt);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved.Value(), CourseCommandEnd::Cancelled);
        const CourseCommandOutcome loaded = LoadCourse(sheet, prompt);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded.Value(), CourseCommandEnd::Cancelled);
        EXPECT_TRUE(sheet == before);
        EXPECT_TRUE(FolderEntries().empty());
    }
}

// SAVE replaces another course's file only when the user says so; its own without asking.
TEST_F(CourseFileTest, SaveAsksBeforeReplacingAnotherCoursesFile) {
    ScoreSheet pine = SampleSheet();
    ScriptedPrompt first({"Pine Ridge"});
    ASSERT_EQ(Told(SaveCourse(pine, first)), "");
    EXPECT_TRUE(first.replaceAsked.empty()) << "a new file";
    const std::string stored = ReadFile("Pine Ridge");

    ScoreSheet oak = SampleSheet();
    oak.Set(Group::Par, 0, "5");
    oak.Set(Group::CName, 0, "Course name: Oak");
    // "No" leads back to the name, offered to be changed; cancelling there saves nothing.
    ScriptedPrompt refused({"Pine Ridge", ""});
    refused.replace = false;
    EXPECT_EQ(SaveCourse(oak, refused).Value(), CourseCommandEnd::Cancelled);
    EXPECT_EQ(refused.replaceAsked, std::vector<std::string>{"Pine Ridge"});
    ASSERT_EQ(refused.requests.size(), 2u);
    EXPECT_EQ(refused.requests[1].defaultName, "Pine Ridge");
    EXPECT_EQ(refused.requests[1].message, "Save course data");
    EXPECT_EQ(ReadFile("Pine Ridge"), stored);
    EXPECT_EQ(oak.Get(Group::CName, 0), "Course name: Oak");
    ScriptedPrompt renamed({"Pine Ridge", "Pine Ridge 2"});
    renamed.replace = false;
    EXPECT_EQ(SaveCourse(oak, renamed).Value(), CourseCommandEnd::Done);
    EXPECT_EQ(ReadFile("Pine Ridge"), stored);
    EXPECT_EQ(ReadFile("Pine Ridge 2"), WriteCourse(oak).Value());
    oak.Set(Group::CName, 0, "Course name: Oak");

    ScriptedPrompt confirmed({"Pine Ridge", "Pine Ridge"});
    EXPECT_EQ(Told(SaveCourse(oak, confirmed)), "");
    EXPECT_NE(ReadFile("Pine Ridge"), stored);
    EXPECT_EQ(oak.Get(Group::CName, 0), "Course name: Pine Ridge");
    confirmed.replace = false;
    EXPECT_EQ(Told(SaveCourse(oak, confirmed)), ""); // the name offered: its own file
    EXPECT_EQ(confirmed.replaceAsked.size(), 1U);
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
        {"Missing/Oak", "there is no folder \"Missing\""},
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

// Runs a check of file permissions as an ordinary user: as this one when the tests do not
// run as root, else as "nobody"; skips where there is no such user.
#define RUN_AS_ORDINARY_USER(body)                                                                 \
    do {                                                                                           \
        if (geteuid() != 0) {                                                                      \
            EXPECT_EQ((body)(), 0);                                                                \
        } else if (const auto user = testing::UnprivilegedUser()) {                                \
            EXPECT_EQ(testing::RunAs(*user, body), 0);                                             \
        } else {                                                                                   \
            GTEST_SKIP() << "no ordinary user to run as";                                          \
        }                                                                                          \
    } while (false)

// A real full disk and a read-only one: a tiny file system of the test's own, mounted in a
// child with mounts of its own (as any user, where the system allows user namespaces).
TEST_F(CourseFileTest, SaveOntoAFullOrReadOnlyDiskKeepsTheOldFile) {
    fs::create_directory("Disk");
    const int result = testing::RunWithOwnMounts([] {
        if (mount("tmpfs", "Disk", "tmpfs", 0, "size=8k") != 0) {
            return testing::ChildCannot;
        }
        WriteFile("Disk/Oak", "the old course");
        ScoreSheet sheet;
        for (int field = 0; field < CourseFieldCount; ++field) {
            sheet.Set(CourseCell(field), "a long entry of many letters");
        }
        ScriptedPrompt full({"Disk/Oak"});
        const std::string toldFull = Told(SaveCourse(sheet, full));
        // A bind remount, which the root of a user namespace may make too.
        if (mount(nullptr, "Disk", nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            std::perror("remounting the disk read-only");
            return 1;
        }
        ScriptedPrompt readOnly({"Disk/Oak"});
        const std::string toldReadOnly = Told(SaveCourse(sheet, readOnly));
        const auto entries =
            std::distance(fs::directory_iterator("Disk"), fs::directory_iterator());
        return testing::Differs(toldFull,
                                "The course could not be saved as \"Disk/Oak\": no space left on "
                                "device. No file was changed.") +
               testing::Differs(toldReadOnly,
                                "The course could not be saved as \"Disk/Oak\": read-only "
                                "file system. No file was changed.") +
               testing::Differs(ReadFile("Disk/Oak"), "the old course") +
               testing::Differs(std::to_string(entries), "1") +
               testing::Differs(sheet.Get(Group::CName, 0), "Course name:");
    });
    if (result == testing::ChildCannot) {
        GTEST_SKIP() << "cannot mount a small file system here, not even in a user namespace";
    }
    EXPECT_EQ(result, 0);
}

// A folder that does not let the user make files is named as the cause; the course in it,
// which the user may write, stays as it was.
TEST_F(CourseFileTest, SaveIntoAFolderThatRefusesNewFilesNamesTheFolder) {
    fs::create_directory("Locked");
    WriteFile("Locked/Oak", "the old course");
    fs::permissions("Locked/Oak", fs::perms::all);
    fs::permissions("Locked", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    if (geteuid() != 0) {
        fs::permissions("Locked", fs::perms::owner_write, fs::perm_options::remove);
    }
    const auto save = [] {
        ScoreSheet sheet;
        ScriptedPrompt prompt({"Locked/Oak"});
        return testing::Differs(
            Told(SaveCourse(sheet, prompt)),
            "The course could not be saved as \"Locked/Oak\": the folder \"Locked\" "
            "does not let you make files in it. No file was changed.");
    };
    RUN_AS_ORDINARY_USER(save);
    fs::permissions("Locked", fs::perms::owner_all);
    EXPECT_EQ(ReadFile("Locked/Oak"), "the old course");
}

// A course file that may not be written is not replaced, though its folder would allow it:
// not when its mode gives nobody write access (also for root), and not for a user whom its
// mode does not let write.
TEST_F(CourseFileTest, ReadOnlyCourseFileIsNotReplaced) {
    WriteFile("Oak", "the old course");
    fs::permissions("Oak", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ScoreSheet sheet = SampleSheet();
    ScriptedPrompt prompt({"Oak"});
    EXPECT_EQ(Told(SaveCourse(sheet, prompt)), "\"Oak\" is read-only. No file was changed.");
    EXPECT_EQ(ReadFile("Oak"), "the old course");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Oak"});
    EXPECT_EQ(sheet.Get(Group::CName, 0), "Course name:");

    WriteFile("Theirs", "their course");
    fs::permissions("Theirs", fs::perms::owner_read | fs::perms::owner_write |
                                  fs::perms::group_read | fs::perms::others_read);
    fs::permissions(folder_, fs::perms::all); // the folder lets anyone make files
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs a file of another user";
    }
    const auto save = [] {
        ScoreSheet other;
        ScriptedPrompt asked({"Theirs"});
        return testing::Differs(Told(SaveCourse(other, asked)),
                                "\"Theirs\" is read-only. No file was changed.");
    };
    RUN_AS_ORDINARY_USER(save);
    EXPECT_EQ(ReadFile("Theirs"), "their course");
}

// SAVE refuses, before it touches anything, every sheet whose file LOAD would refuse.
TEST_F(CourseFileTest, SaveRefusesWhatLoadWouldRefuse) {
    const struct {
        const char* what;
        std::function<void(ScoreSheet&)> fill;
        std::string message;
    } cases[] = {
        {"a character outside Windows-1252",
         [](ScoreSheet& sheet) { sheet.SetStroke(12, 2, "5\xE2\x9C\x93"); },
         "The course was not saved: Round 3, hole 12 holds a character that a course file "
         "cannot store. Change that entry and save again."},
        {"a NUL character, as a paste can bring in",
         [](ScoreSheet& sheet) { sheet.SetStroke(1, 0, std::string("4\0", 2)); },
         "The course was not saved: Round 1, hole 1 holds a character that a course file "
         "cannot store. Change that entry and save again."},
        {"a file larger than LOAD reads",
         [](ScoreSheet& sheet) {
             for (int field = 0; field < CourseFieldCount; ++field) {
                 sheet.Set(CourseCell(field), std::string(1900, 'x'));
             }
         },
         "The course was not saved: its file would be larger than 1 MiB, more than a course "
         "file may hold. No file was changed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("Oak", "the old course");
        ScoreSheet sheet;
        sheet.Set(Group::CName, 0, "Course name: Elm");
        c.fill(sheet);
        ScriptedPrompt prompt({"Oak"});
        EXPECT_EQ(Told(SaveCourse(sheet, prompt)), c.message);
        EXPECT_EQ(ReadFile("Oak"), "the old course");
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Oak"});
        EXPECT_EQ(sheet.Get(Group::CName, 0), "Course name: Elm");
    }
}

// Texts at the edges of the format come back cell for cell, also a first par whose bytes
// would begin the file as a UTF-8 byte order mark does.
TEST_F(CourseFileTest, TextsAtTheEdgesOfTheFormatLoadBackExactly) {
    ScoreSheet saved;
    saved.Set(Group::Par, 0, "\u00ef\u00bb\u00bf4");
    saved.SetStroke(1, 0, "\"");
    saved.SetStroke(2, 0, " 5 ");
    saved.SetStroke(3, 0, "a,b\r\nc");
    ScriptedPrompt save({"Oak"});
    ASSERT_EQ(Told(SaveCourse(saved, save)), "");
    ScoreSheet loaded;
    ScriptedPrompt load({"Oak"});
    ASSERT_EQ(Told(LoadCourse(loaded, load)), "");
    for (int field = 0; field < CourseFieldCount; ++field) {
        EXPECT_EQ(loaded.Get(CourseCell(field)), saved.Get(CourseCell(field))) << field;
    }
}

// A writer killed during a save leaves its temporary file; the next save of the same course
// removes those of writers that no longer run, and only those.
TEST_F(CourseFileTest, NextSaveSweepsTemporaryFilesOfEndedWriters) {
    const pid_t ended = fork();
    if (ended == 0) {
        _exit(0);
    }
    ASSERT_GT(ended, 0);
    waitpid(ended, nullptr, 0);
    const std::string dead = std::to_string(ended);
    const std::vector<std::string> left = {
        ".Oak.holecraft-" + dead + "-AbC123", // a killed save of Oak
        ".Oak.holecraft-1-AbC123",            // a save of Oak by a writer that still runs
        ".Elm.holecraft-" + dead + "-AbC123", // another course's
        ".Oak.holecraft-AbC123",              // not a writer's name
    };
    for (const std::string& name : left) {
        WriteFile(name, "part of a course");
    }
    ScoreSheet sheet = SampleSheet();
    ScriptedPrompt prompt({"Oak"});
    EXPECT_EQ(Told(SaveCourse(sheet, prompt)), "");
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{".Elm.holecraft-" + dead + "-AbC123",
                                                         ".Oak.holecraft-1-AbC123",
                                                         ".Oak.holecraft-AbC123", "Oak"}));
}

// The temporary name stays within the folder's limit on names.
TEST_F(CourseFileTest, LongestCourseNameStillSaves) {
    const std::string name(240, 'a');
    ScoreSheet saved = SampleSheet();
    ScriptedPrompt prompt({name, name});
    EXPECT_EQ(Told(SaveCourse(saved, prompt)), "");
    ScoreSheet loaded;
    EXPECT_EQ(Told(LoadCourse(loaded, prompt)), "");
    EXPECT_EQ(loaded.StrokeText(7, 3), saved.StrokeText(7, 3));
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{name});
}

TEST_F(CourseFileTest, SavingThroughALinkWritesItsTargetAndRefusesALoop) {
    fs::create_symlink("Target", "Dangling");
    ScoreSheet sheet;
    ScriptedPrompt prompt({"Dangling", "A"});
    EXPECT_EQ(Told(SaveCourse(sheet, prompt)), "");
    EXPECT_TRUE(fs::is_symlink("Dangling"));
    EXPECT_EQ(ReadFile("Target").size(), 1116u);

    fs::create_symlink("B", "A");
    fs::create_symlink("A", "B");
    EXPECT_EQ(Told(SaveCourse(sheet, prompt)), "The course could not be saved as \"A\": too many "
                                               "levels of symbolic links. No file was changed.");
    EXPECT_TRUE(fs::is_symlink("A"));
}

// In a folder that everyone may write to and that keeps files to their owners, as /tmp, a
// link that another user planted there is not followed to a file of this user's; this
// user's own link is.
TEST_F(CourseFileTest, SaveFollowsNoLinkThatAnotherUserPlantedInASharedFolder) {
    const auto user = testing::UnprivilegedUser();
    if (!user) {
        GTEST_SKIP() << "needs root and a second user to plant the link";
    }
    fs::create_directory("Shared");
    fs::permissions("Shared", fs::perms::all | fs::perms::sticky_bit);
    WriteFile("Precious", "root's own file");
    const std::string precious = fs::absolute("Precious").string();
    ASSERT_EQ(
        testing::RunAs(*user, [&] { return fs::create_symlink(precious, "Shared/report"), 0; }), 0);
    ScoreSheet sheet;
    ScriptedPrompt prompt({"Shared/report"});
    EXPECT_EQ(Told(SaveCourse(sheet, prompt)),
              "The course could not be saved as \"Shared/report\": it leads through "
              "Shared/report, a link that another user made in a folder that everyone may "
              "write to, which is not followed. No file was changed.");
    EXPECT_EQ(ReadFile("Precious"), "root's own file");
    EXPECT_TRUE(fs::is_symlink("Shared/report"));

    fs::remove("Shared/report");
    fs::create_symlink(precious, "Shared/report");
    ScriptedPrompt own({"Shared/report"});
    EXPECT_EQ(Told(SaveCourse(sheet, own)), "");
    EXPECT_EQ(ReadFile("Precious").size(), 1116u);
}

TEST_F(CourseFileTest, SaveKeepsTheOwnerAndGroupOfTheOldFile) {
    const auto user = testing::UnprivilegedUser();
    if (!user) {
        GTEST_SKIP() << "only root may give a file to another user";
    }
    WriteFile("Oak", "the old course");
    ASSERT_EQ(chown("Oak", user->uid, user->gid), 0);
    ScoreSheet sheet;
    ScriptedPrompt prompt({"Oak"});
    EXPECT_EQ(Told(SaveCourse(sheet, prompt)), "");
    struct stat saved {};
    ASSERT_EQ(stat("Oak", &saved), 0);
    EXPECT_EQ(saved.st_uid, user->uid);
    EXPECT_EQ(saved.st_gid, user->gid);
    EXPECT_EQ(saved.st_size, 1116);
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
    ASSERT_EQ(mkfifo("Pipe", 0600), 0); // nobody writes to it: a read would wait for ever
    fs::create_symlink("Pipe", "LinkToPipe");
    WriteFile("NotUtf8", "\xEF\xBB\xBF"
                         "4\r\n4\r\ncaf\xE9\r\n");
    std::string unclosed;
    for (int line = 1; line < 40; ++line) {
        unclosed += line == 21 ? "\"5,\r\n" : "4\r\n";
    }
    WriteFile("Unclosed", unclosed);
    const struct {
        const char* answer;
        std::string message;
    } cases[] = {
        {"Missing", "The course could not be loaded from \"Missing\": no such file or directory. "
                    "The sheet was not changed."},
        {"Folder", "The course could not be loaded from \"Folder\": that is a folder. The sheet "
                   "was not changed."},
        {"Short", "\"Short\" is not a complete course file: it holds 100 lines of the 558 a "
                  "course file has: 18 pars, then 540 strokes. The sheet was not changed."},
        {"Huge", "\"Huge\" is not a course file: it is larger than 1 MiB. The sheet was not "
                 "changed."},
        {"Binary", "\"Binary\" is not a course file: it is not a text file. The sheet was not "
                   "changed."},
        {"Pipe", "The course could not be loaded from \"Pipe\": that is not an ordinary file. "
                 "The sheet was not changed."},
        {"LinkToPipe", "The course could not be loaded from \"LinkToPipe\": that is not an "
                       "ordinary file. The sheet was not changed."},
        {"NotUtf8", "\"NotUtf8\" is not a course file: it begins as UTF-8 text, but line 3 is "
                    "not valid UTF-8. The sheet was not changed."},
        {"Unclosed", "\"Unclosed\" is not a complete course file: the double quote that opens "
                     "on line 21 is never closed. The sheet was not changed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ExpectLoadRefused(c.answer, c.message);
    }
}

// A club's export, a spreadsheet's CSV or a file too long is refused whole, before a cell
// changes, so that no later SAVE under its name can write over it.
TEST_F(CourseFileTest, LoadRefusesWhatIsNotShapedAsACourseFile) {
    std::string season = "Date;Player;Hcp";
    for (int h = 1; h <= HoleCount; ++h) {
        season += ";Hole " + std::to_string(h);
    }
    season += "\r\n";
    for (int card = 0; card < 364; ++card) {
        season += "2026-05-02;\"M;" + std::to_string(card) +
                  "\";12;4;5;3;4;4;5;3;4;4;5;3;4;4;5;3;4;4;72\r\n";
    }
    WriteFile("season-2026.csv", season);
    std::string commaLine;
    std::string tooLong;
    for (int field = 0; field < CourseFieldCount + 50; ++field) {
        commaLine += field < CourseFieldCount ? (field == 18 ? "4,5\r\n" : "4\r\n") : "";
        tooLong += "4\r\n";
    }
    WriteFile("Unquoted", commaLine);
    WriteFile("TooLong", tooLong);
    const struct {
        const char* answer;
        std::string message;
    } cases[] = {
        {"season-2026.csv",
         "\"season-2026.csv\" is not a course file but looks like a scorecard export: line 1 has "
         "a semicolon outside double quotes, where a course file holds one entry a line; pool it "
         "with holecraft-rate --pool. The sheet was not changed."},
        {"Unquoted", "\"Unquoted\" is not a course file but looks like a scorecard export: line "
                     "19 has a comma outside double quotes, where a course file holds one entry a "
                     "line; pool it with holecraft-rate --pool. The sheet was not changed."},
        {"TooLong", "\"TooLong\" is not a course file: it holds 608 entries, more than the 558 of "
                    "a course file (18 pars, then 540 strokes). The sheet was not changed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ScoreSheet sheet = ExpectLoadRefused(c.answer, c.message);
        // The next SAVE offers the course's own name still, never the file refused.
        ScriptedPrompt save({""});
        EXPECT_TRUE(SaveCourse(sheet, save));
        EXPECT_EQ(save.requests.at(0).defaultName, "Oak");
    }
    EXPECT_EQ(ReadFile("season-2026.csv"), season);
}

// A course saved as UTF-8 by a modern editor, with its byte order mark, loads with its
// real values.
TEST_F(CourseFileTest, FileWithAByteOrderMarkReadsAsUtf8) {
    std::string bytes = "\xEF\xBB\xBF"
                        "4\r\ncaf\xC3\xA9\r\n";
    for (int field = 2; field < CourseFieldCount; ++field) {
        bytes += "5\r\n";
    }
    WriteFile("Modern", bytes);
    ScoreSheet sheet;
    ScriptedPrompt prompt({"Modern"});
    EXPECT_EQ(Told(LoadCourse(sheet, prompt)), "");
    EXPECT_EQ(sheet.Get(Group::Par, 0), "4");
    EXPECT_EQ(sheet.Get(Group::Par, 1), "caf\u00e9");
    EXPECT_EQ(sheet.StrokeText(18, 29), "5");
}

// Earlier versions saved a pasted cell's tab after its entry as it stood, unquoted: such a
// course still loads, the tab trimmed as a blank, while a table of tabs is still refused.
TEST_F(CourseFileTest, CourseSavedWithATabAfterAnEntryLoads) {
    std::string bytes = "6\t\r\n\t4\r\n";
    for (int field = 2; field < CourseFieldCount; ++field) {
        bytes += field == 20 ? "5\t\t\r\n" : "\r\n";
    }
    WriteFile("Pasted", bytes);
    ScoreSheet sheet;
    ScriptedPrompt prompt({"Pasted"});
    EXPECT_EQ(Told(LoadCourse(sheet, prompt)), "");
    EXPECT_EQ(sheet.Get(Group::Par, 0), "6");
    EXPECT_EQ(sheet.Get(Group::Par, 1), "4");
    EXPECT_EQ(sheet.StrokeText(3, 0), "5");

    WriteFile("Table", "Player\tHole 1\r\nAnn\t4\r\n");
    ScoreSheet untouched;
    ScriptedPrompt table({"Table"});
    EXPECT_EQ(Told(LoadCourse(untouched, table)),
              "\"Table\" is not a course file but looks like a scorecard export: line 1 has a tab "
              "outside double quotes, where a course file holds one entry a line; pool it with "
              "holecraft-rate --pool. The sheet was not changed.");
}

} // namespace
} // namespace holecraft
