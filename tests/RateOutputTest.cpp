// Where holecraft-rate writes: a file given by --output, written whole or not at all, and a
// workbook, which is never sent to a terminal.
#include "tests/RateTesting.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace holecraft {
namespace {

namespace fs = std::filesystem;

using testing::ReadFile;
using testing::WriteFile;

// A folder of the test's own, removed at its end.
class RateOutput : public RateCli {
protected:
    // The base fixture is set up first and torn down last, so the folder exists only while RateCli
    // is ready. If it were removed after RateCli::TearDown, the cleanup would run with whatever
    // that call leaves behind.
    void SetUp() override {
        RateCli::SetUp();
        // The process id keeps two test programs running at once out of each other's folder. Ids
        // come round again, so a folder left by an earlier run that was killed is cleared before
        // the new one is made.
        folder_ = fs::temp_directory_path() / ("holecraft-output-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        fs::remove_all(folder_);
        RateCli::TearDown();
    }
    std::string In(const std::string& name) const { return (folder_ / name).string(); }

private:
    fs::path folder_;
};

TEST_F(RateOutput, WritesTheOutputToTheFileGiven) {
    const std::string file = In("oak.csv");
    // The file starts with text of its own, so the comparison below would show any remnant of it.
    // An output written over the old bytes without dropping the rest would fail here.
    WriteFile(file, "an older output, longer than the new one will be, and then some more");
    const Outcome run = Rate({"--format", "csv", "--output", file, "oak-valley.course"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    // The same command without --output gives the expected bytes, so the CSV needs no stored copy
    // here and the two ways out cannot drift apart.
    EXPECT_EQ(ReadFile(file), Rate({"--format", "csv", "oak-valley.course"}).out);
    // A workbook to a file, whatever standard output is.
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const std::string book = In("oak.xlsx");
    const std::vector<std::string_view> args{"--format", "xlsx", "--output", book,
                                             "oak-valley.course"};
    // The last argument tells RunRate that standard output is a terminal. Without --output that
    // refuses a workbook with status 2, as the last test shows, so status 0 here means that the
    // destination given is what counts.
    ASSERT_EQ(RunRate(args, in, out, err, true), 0) << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(ReadFile(book).substr(0, 2), "PK"); // a zip archive, as a workbook is
}

TEST_F(RateOutput, LeavesTheFileAsItWasWhenTheRunWritesNothingOrCannot) {
    const std::string kept = "the committee's file";
    const std::string file = In("kept.xlsx");
    const std::string course = In("oak.course");
    const std::string nowhere = In("none/x.txt");
    // The course is copied because one case names it as the output too. If the refusal ever
    // failed, the copy would be overwritten and not the test data.
    fs::copy_file(Data / "oak-valley.course", course);
    const struct {
        const char* what;
        std::vector<std::string_view> args;
        // Status 1 is for a run whose files could not be read or written, 2 for a command that
        // contradicts itself, here one that names its input as its output.
        int status;
        std::string complaint;
        // The file whose bytes must be the same after the run, or empty where the case has no file
        // to compare.
        std::string target;
    } cases[] = {
        {"a pool of no file that can be read",
         {"--pool", "--format", "xlsx", "--output", file, "no-such.csv"},
         1,
         "holecraft-rate: no-such.csv: no such file or directory\nholecraft-rate: no analysis "
         "printed: 1 of the 1 files could not be pooled, and the analysis is of all of them or "
         "none\n",
         file},
        {"no course rated, so no workbook",
         {"--format", "xlsx", "--output", file, "no-such.course"},
         1,
         "holecraft-rate: no-such.course: no such file or directory\nholecraft-rate: no course "
         "could be rated, so no workbook was written\n",
         file},
        {"the file to write is one to read",
         {"--format", "csv", "--output", course, course},
         2,
         "holecraft-rate: " + course +
             ": --output names a file that is also read: choose another file\n",
         course},
        {"a folder that is not there",
         {"--output", nowhere, "oak-valley.course"},
         1,
         "holecraft-rate: " + nowhere + ": cannot write it: there is no folder " + In("none") +
             "; nothing was written\n",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // What is read here matters for the course alone. The file kept.xlsx is written afresh
        // just below in each case that uses it, and is compared with `kept`.
        const std::string before = c.target.empty() ? "" : ReadFile(c.target);
        if (c.target == file) {
            WriteFile(file, kept);
        }
        const Outcome run = Rate(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        // The whole of standard error is compared, so a second complaint or a stray line of a
        // library fails the case as well.
        EXPECT_EQ(run.err, c.complaint);
        if (!c.target.empty()) {
            EXPECT_EQ(ReadFile(c.target), c.target == file ? kept : before);
        }
    }
}

// Standard input is one of the files read, so naming it again as the output is refused
// however it is named, and the cards stay.
TEST_F(RateOutput, RefusesToWriteOverStandardInput) {
    const std::string cards = In("s1.csv");
    fs::copy_file(Data / "meadow-pool.csv", cards);
    const std::string before = ReadFile(cards);
    // The first name is the path of the cards; the other two lead to descriptor 0 of the process
    // that opens them. Comparing path texts could not tell that all three are the file being read.
    for (const std::string& output :
         {cards, std::string("/proc/self/fd/0"), std::string("/dev/stdin")}) {
        SCOPED_TRACE(output);
        // A process of its own is run, with the cards as its real descriptor 0, because
        // /proc/self/fd/0 and /dev/stdin mean the descriptor of whoever asks.
        const testing::ProgramRun run = testing::RunProgram(
            HOLECRAFT_RATE, {"--pool", "--output", output, "-"}, {.input = cards});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "holecraft-rate: " + output +
                               ": --output names a file that is also read: choose another file\n");
        // The cards are compared after each name, so a run that wrote over them is reported under
        // the name that let it.
        EXPECT_EQ(ReadFile(cards), before);
    }
}

// An output that names standard output or another open descriptor is written to it as a
// stream, where it stands: appended to a file opened so, never put in its place.
TEST_F(RateOutput, WritesToANamedDescriptorAsAStream) {
    // The text a run without --output prints is what every name of standard output below has to
    // give.
    const std::string expected = Rate({"oak-valley.course"}).out;
    for (const char* output : {"-", "/dev/stdout", "/proc/self/fd/1", "/dev/fd/1"}) {
        SCOPED_TRACE(output);
        const Outcome run = Rate({"--output", output, "oak-valley.course"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, expected);
    }
    const std::string log = In("log.txt");
    WriteFile(log, "an earlier line\n");
    // The inode number tells a file written in place from one put in its place: a new file renamed
    // over log.txt would hold the right text and still have another number.
    struct stat before {};
    ASSERT_EQ(stat(log.c_str(), &before), 0);
    // The child's standard output is log.txt opened for appending, and the output is named by
    // path. Opening that path afresh and truncating it would lose the earlier line.
    const testing::ProgramRun appended =
        testing::RunProgram(HOLECRAFT_RATE, {"--output", "/dev/stdout", "oak-valley.course"},
                            {.folder = Data, .output = log, .appendOutput = true});
    EXPECT_EQ(appended.status, 0) << appended.err;
    EXPECT_EQ(ReadFile(log), "an earlier line\n" + expected);
    struct stat after {};
    ASSERT_EQ(stat(log.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_FALSE(fs::exists(Data / "-")); // - is standard output, not a file of that name

    // This counts on nothing in the test process having descriptor 9 open. The command is well
    // formed, so the status is 1 and not 2.
    const Outcome closed = Rate({"--output", "/dev/fd/9", "oak-valley.course"});
    EXPECT_EQ(closed.status, 1);
    EXPECT_EQ(closed.err, "holecraft-rate: /dev/fd/9: cannot write it: descriptor 9 is not open\n");
}

// What cannot be replaced is said before a file is read: the complaint about the cards that
// are not there never comes.
TEST_F(RateOutput, ChecksTheDestinationBeforeReading) {
    fs::create_directory(In("folder"));
    // Opening a pipe for writing waits until someone reads it, and nobody does here. The program
    // has to see what the path is without opening it so, or the test would hang.
    ASSERT_EQ(mkfifo(In("pipe").c_str(), 0600), 0);
    const struct {
        std::string output;
        std::string reason;
    } cases[] = {
        {In("none/x.json"), "there is no folder " + In("none") + "; nothing was written"},
        {In("folder"), "that is a folder; the file was left as it was"},
        {In("pipe"), "that is not an ordinary file; the file was left as it was"},
        {"/dev/null", "that is not an ordinary file; the file was left as it was"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        const Outcome run = Rate({"--pool", "--output", c.output, "no-such.csv"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "holecraft-rate: " + c.output + ": cannot write it: " + c.reason + "\n");
    }
}

// The workbook is made among the temporary files; where their folder is missing or full,
// that is said in the program's terms, naming TMPDIR, and none of the library's own lines
// reaches standard error.
TEST_F(RateOutput, SaysWhyTheTemporaryFilesOfAWorkbookCannotBeWritten) {
    const std::vector<std::string_view> args{"--format", "xlsx", "oak-valley.course"};
    const std::string missing = In("none");
    // TMPDIR is a setting of the whole process, so it is removed right after the run, before any
    // check. The test's own folder was settled in SetUp and does not move with it.
    ASSERT_EQ(setenv("TMPDIR", missing.c_str(), 1), 0);
    const Outcome run = Rate(args);
    unsetenv("TMPDIR");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "holecraft-rate: cannot write the workbook: there is no folder " + missing +
                           " (TMPDIR) for its temporary files: set TMPDIR to a folder that "
                           "exists\n");

    const std::string small = In("small");
    const std::string held = In("standard-error.txt");
    fs::create_directory(small);
    // The checks in the lambda are made with Differs and added up. The sum comes back as `result`,
    // which must be 0, unless the mount was refused and ChildCannot comes back in its place.
    const int result = testing::RunWithOwnMounts([&] {
        if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0) {
            return testing::ChildCannot;
        }
        // The filler takes 60 KiB of the 64 KiB file system. That leaves at most 4 KiB, so the
        // temporary files of the workbook run out of room partway.
        WriteFile(small + "/filler", std::string(std::size_t{60} * 1024, 'x'));
        setenv("TMPDIR", small.c_str(), 1);
        // A library that prints writes to descriptor 2 itself, past the `err` stream that Rate
        // collects. Descriptor 2 is therefore pointed at a file for the run, and `kept` remembers
        // where it led.
        const int kept = dup(STDERR_FILENO);
        const int file = open(held.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, STDERR_FILENO);
        const Outcome full = Rate(args);
        dup2(kept, STDERR_FILENO);
        // Four things must hold: status 1, the program's own message, nothing in the file that
        // stood for descriptor 2, and one entry in the small folder. That entry is the filler, so
        // no temporary file is left behind.
        return testing::Differs(std::to_string(full.status), "1") +
               testing::Differs(full.err,
                                "holecraft-rate: cannot write the workbook: its temporary files "
                                "in " +
                                    small +
                                    " (TMPDIR) could not be written: no space left on device; "
                                    "make room there, or set TMPDIR to a folder with room\n") +
               testing::Differs(ReadFile(held), "") +
               testing::Differs(std::to_string(std::distance(fs::directory_iterator(small),
                                                             fs::directory_iterator())),
                                "1");
    });
    // Where mounting is not allowed the second half cannot be tried, so the test is skipped and
    // not failed. The checks with the missing folder have been made by then.
    if (result == testing::ChildCannot) {
        GTEST_SKIP() << "cannot mount a small file system here, not even in a user namespace";
    }
    EXPECT_EQ(result, 0);
}

TEST_F(RateOutput, SendsAWorkbookToAFileOrAPipeButNeverToATerminal) {
    std::istringstream in;
    const std::vector<std::string_view> args{"--format", "xlsx", "oak-valley.course"};
    std::ostringstream toTerminal;
    std::ostringstream err;
    // The refusal comes with status 2 and nothing on the output: even the first bytes of a zip
    // archive would garble a terminal.
    EXPECT_EQ(RunRate(args, in, toTerminal, err, true), 2);
    EXPECT_EQ(toTerminal.str(), "");
    EXPECT_EQ(err.str(), "holecraft-rate: --format xlsx writes a workbook, which a terminal "
                         "cannot show: give --output FILE, or send standard output to a file "
                         "or a pipe\n");
    // Rate takes the same arguments with an output that is no terminal, so the workbook goes out,
    // and its first two bytes show that it is one.
    const Outcome piped = Rate(args);
    ASSERT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out.substr(0, 2), "PK");
    // The workbook is of the analysis, so it takes none of the CSV's decimal commas.
    EXPECT_EQ(Rate({"--format", "xlsx", "--decimal-comma", "oak-valley.course"}).status, 2);
}

} // namespace
} // namespace holecraft
