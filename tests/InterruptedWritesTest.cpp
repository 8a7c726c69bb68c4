// What a write that SIGINT, SIGTERM or SIGHUP ends leaves behind: nothing, neither the
// temporary file beside the file being replaced nor a scratch folder; and what a killed
// one left is swept by the next.
#include "files/InterruptCleanup.h"
#include "files/ReplaceFile.h"
#include "files/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace holecraft {
namespace {

namespace fs = std::filesystem;

// Whether the folder holds anything of a name that begins so.
bool Holds(const fs::path& folder, const std::string& start) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().filename().string().starts_with(start)) {
            return true;
        }
    }
    return false;
}

class InterruptedWrites : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("holecraft-interrupted-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
};

// Runs the body in a child that watches for interruptions, while another of its threads
// sends it the signal once the folder holds something that begins with `start`; gives the
// signal the child ended by, or 0.
int EndedBy(int signal, const fs::path& folder, const std::string& start,
            const std::function<void()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        InterruptCleanup::Watch();
        std::thread([&] {
            while (!Holds(folder, start)) {
            }
            ::kill(::getpid(), signal);
        }).detach();
        body();
        std::this_thread::sleep_for(std::chrono::seconds(20)); // the signal ends it first
        ::_exit(0);
    }
    for (int waited = 0; waited < 2000; ++waited) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) {
            return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return 0;
}

TEST_F(InterruptedWrites, LeaveNoTemporaryFileOrScratchFolder) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        // Large enough that the signal comes long before the file is written.
        const std::string bytes(512u << 20, 'x');
        const fs::path target = folder_ / "report.csv";
        EXPECT_EQ(EndedBy(signal, folder_, ".report.csv.holecraft-",
                          [&] { (void)ReplaceFile(target.string(), bytes); }),
                  signal);
        EXPECT_FALSE(fs::exists(target)); // the write was indeed cut short
        EXPECT_TRUE(fs::is_empty(folder_));

        ASSERT_EQ(setenv("TMPDIR", folder_.c_str(), 1), 0);
        EXPECT_EQ(EndedBy(signal, folder_, "holecraft-",
                          [] {
                              const auto scratch = ScratchFolder::Make();
                              std::this_thread::sleep_for(std::chrono::seconds(20));
                          }),
                  signal);
        unsetenv("TMPDIR");
        EXPECT_TRUE(fs::is_empty(folder_));
    }
}

TEST_F(InterruptedWrites, TheNextWorkbookSweepsTheScratchFoldersOfKilledRuns) {
    const pid_t ended = ::fork();
    if (ended == 0) {
        ::_exit(0);
    }
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    const fs::path killed = folder_ / ("holecraft-" + std::to_string(ended) + "-abcdef");
    const fs::path running = folder_ / ("holecraft-" + std::to_string(getppid()) + "-abcdef");
    const fs::path other = folder_ / "holecraft-notes";
    for (const fs::path& made : {killed, running, other}) {
        fs::create_directories(made / "inside");
    }
    ASSERT_EQ(setenv("TMPDIR", folder_.c_str(), 1), 0);
    {
        const auto scratch = ScratchFolder::Make();
        ASSERT_TRUE(scratch) << scratch.Error().reason;
    }
    unsetenv("TMPDIR");
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(running / "inside"));
    EXPECT_TRUE(fs::exists(other / "inside"));
}

} // namespace
} // namespace holecraft
