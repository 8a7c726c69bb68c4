// holecraft-rate writes the same bytes on one thread, two or every core.
#include "tests/RateTesting.h"
#include "tests/support/LargeExport.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TestFiles.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>

// g++ and clang name a sanitized build differently.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define HOLECRAFT_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define HOLECRAFT_SANITIZED 1
#endif
#endif
#ifndef HOLECRAFT_SANITIZED
#define HOLECRAFT_SANITIZED 0
#endif

namespace holecraft {
namespace {

using json = nlohmann::json;

// Reading in parts, looking for cards given twice, summing and resampling each split their
// work among the threads. 265,000 cards are enough for every split to take more than one part.
TEST_F(RateCli, TheSameBytesWhateverTheThreads) {
    const std::filesystem::path cards = std::filesystem::temp_directory_path() /
                                        ("holecraft-threads-" + std::to_string(getpid()) + ".csv");
    testing::WriteFile(cards, testing::LargeExport(265'000));
    const std::string name = cards.string();
    const auto rated = [&name](std::vector<std::string_view> threads) {
        std::vector<std::string_view> args = {"--pool", "--seed",   "3",   "--resamples",
                                              "10",     "--format", "json"};
        args.insert(args.end(), threads.begin(), threads.end());
        args.push_back(name);
        const Outcome run = Rate(args);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    };
    const std::string everyCore = rated({});
    EXPECT_EQ(json::parse(everyCore).at("analyses").at(0).at("basis").at("rounds"), 265'000);
    EXPECT_EQ(rated({"--threads", "1"}), everyCore);
    EXPECT_EQ(rated({"--threads", "2"}), everyCore);
    std::filesystem::remove(cards);
}

// Memory that runs out, on the main thread or on a worker, ends the run with exit 1 and a
// line that says so, and nothing on standard output; never with a core dump. Where the
// limit leaves enough, the output is the one without a limit.
TEST_F(RateCli, RunningOutOfMemoryEndsWithAMessage) {
#if HOLECRAFT_SANITIZED
    GTEST_SKIP() << "a sanitizer reserves more address space than any limit here leaves";
#else
    const std::filesystem::path cards = std::filesystem::temp_directory_path() /
                                        ("holecraft-memory-" + std::to_string(getpid()) + ".csv");
    testing::WriteFile(cards, testing::LargeExport(100'000));
    const std::vector<std::string> args = {"--pool",      "--report", "--seed",      "1",
                                           "--resamples", "50",       cards.string()};
    const testing::ProgramRun unlimited = testing::RunProgram(HOLECRAFT_RATE, args);
    ASSERT_EQ(unlimited.status, 0) << unlimited.err;
    // The least address space the program starts in at all: its libraries, ICU's data
    // among them, are mapped before main runs, and no program can say anything below it.
    long least = 8;
    while (
        least < 512 &&
        testing::RunProgram(HOLECRAFT_RATE, {"--version"}, {.memoryLimit = least << 20}).status !=
            0) {
        least += 4;
    }
    ASSERT_LT(least, 512) << "the program starts in far less";
    int ranOut = 0;
    for (const long more : {0L, 4L, 8L, 16L, 32L, 256L}) {
        const long megabytes = least + more;
        SCOPED_TRACE(std::to_string(megabytes) + " MB");
        const testing::ProgramRun run =
            testing::RunProgram(HOLECRAFT_RATE, args, {.memoryLimit = megabytes << 20});
        EXPECT_EQ(run.signal, 0);
        if (run.status == 0) {
            EXPECT_EQ(run.out, unlimited.out);
            continue;
        }
        ++ranOut;
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "holecraft-rate: out of memory: the work needs more memory than the "
                           "system lets this program have (ulimit -v, or a container's limit), "
                           "and stopped; no analysis or course was printed in part\n");
        EXPECT_LT(more, 256) << "the export needs far less";
    }
    EXPECT_GT(ranOut, 0) << "what the program starts in is too little for the export";
    std::filesystem::remove(cards);
#endif
}

} // namespace
} // namespace holecraft
