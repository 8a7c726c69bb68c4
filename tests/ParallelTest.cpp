// Running parts on a bounded set of threads: every part once, in order where asked, what a
// thread throws carried back to the caller, cancelling, and the cores the process may use.
#include "parallel/BackgroundWork.h"
#include "parallel/RunParts.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

namespace holecraft {
namespace {

// Starters that start every thread, none (a limit on processes), or only the first.
struct Starting {
    const char* name;
    int startable;
};
constexpr Starting Startings[] = {{"all", 1000}, {"none", 0}, {"one", 1}};

ThreadStarter Starter(int startable, std::atomic<int>& started) {
    return [startable, &started](std::function<void()> work) -> std::optional<std::thread> {
        if (started++ >= startable) {
            return std::nullopt;
        }
        return StartThread(std::move(work));
    };
}

TEST(RunParts, RunsEveryPartOnceOnTheThreadsThatStart) {
    for (const Starting& starting : Startings) {
        for (const unsigned threads : {1U, 2U, 8U}) {
            SCOPED_TRACE(std::string(starting.name) + " of " + std::to_string(threads));
            std::atomic<int> started{0};
            std::vector<std::atomic<int>> runs(100);
            std::vector<std::atomic<int>> byWorker(threads);
            const PartsRun run =
                RunParts(runs.size(),
                         {.threads = threads, .startThread = Starter(starting.startable, started)},
                         [&](std::size_t part, unsigned worker) {
                             ++runs[part];
                             ++byWorker.at(worker);
                         });
            for (const auto& count : runs) {
                EXPECT_EQ(count, 1);
            }
            EXPECT_EQ(run.threads,
                      std::min(threads, static_cast<unsigned>(starting.startable) + 1));
            EXPECT_FALSE(run.cancelled);
        }
    }
}

// Memory running out on a worker reaches the caller as std::bad_alloc, once every thread
// has ended, and no further part begins.
TEST(RunParts, CarriesAnExceptionBackToTheCaller) {
    for (const unsigned threads : {1U, 4U}) {
        SCOPED_TRACE(threads);
        std::atomic<int> begun{0};
        // Each other part takes a moment, so that the parts left cannot all be run in the
        // time the throwing thread takes to hand its exception back, however the threads are
        // scheduled on a busy machine.
        EXPECT_THROW(RunParts(10'000, {.threads = threads},
                              [&](std::size_t part, unsigned) {
                                  ++begun;
                                  if (part == 5) {
                                      throw std::bad_alloc();
                                  }
                                  std::this_thread::sleep_for(std::chrono::microseconds(200));
                              }),
                     std::bad_alloc);
        EXPECT_LT(begun, 10'000);
    }
}

TEST(RunParts, RunsNothingForNoParts) {
    bool ran = false;
    EXPECT_EQ(RunParts(0, {}, [&](std::size_t, unsigned) { ran = true; }).threads, 0U);
    EXPECT_FALSE(ran);
}

// A thread whose start throws (no memory for its state) is one not started.
TEST(RunParts, AStartThatThrowsLeavesThePartsToTheOthers) {
    int starts = 0;
    const ThreadStarter failing = [&starts](std::function<void()> work) {
        if (starts++ > 0) {
            throw std::bad_alloc();
        }
        return StartThread(std::move(work));
    };
    std::atomic<int> runs{0};
    const PartsRun run = RunParts(50, {.threads = 4, .startThread = failing},
                                  [&](std::size_t, unsigned) { ++runs; });
    EXPECT_EQ(runs, 50);
    EXPECT_EQ(run.threads, 2U);
}

TEST(RunParts, ACancelledRunBeginsNoFurtherPart) {
    RunControl control;
    const PartsRun run =
        RunParts(1000, {.threads = 4, .control = &control}, [&](std::size_t part, unsigned) {
            if (part == 3) {
                control.Cancel();
            }
        });
    EXPECT_TRUE(run.cancelled);
    EXPECT_EQ(control.Parts(), 1000U);
    EXPECT_LT(control.Done(), 1000U);
    EXPECT_GE(control.Done(), 1U);
}

// The hold that the checks of cancelling set: each thread waits after its first part until
// the run is cancelled, and then begins no further part.
TEST(RunParts, AHeldRunWaitsAfterItsFirstPartsUntilCancelled) {
    RunControl control;
    control.HoldUntilCancelled();
    std::atomic<int> begun{0};
    PartsRun run;
    std::thread running([&] {
        run = RunParts(1000, {.threads = 4, .control = &control},
                       [&](std::size_t, unsigned) { ++begun; });
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!control.Holding() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(control.Holding());
    const int beforeCancel = begun;
    control.Cancel();
    running.join();
    EXPECT_GE(beforeCancel, 1);
    EXPECT_LE(beforeCancel, 4);
    EXPECT_EQ(begun, beforeCancel);
    EXPECT_TRUE(run.cancelled);
}

TEST(RunRanges, CutsTheItemsIntoRangesThatMeet) {
    for (const unsigned threads : {1U, 3U, 16U}) {
        SCOPED_TRACE(threads);
        std::vector<std::atomic<int>> seen(1001);
        const std::size_t ranges = RunRanges(seen.size(), 100, {.threads = threads},
                                             [&](std::size_t, std::size_t first, std::size_t last) {
                                                 for (std::size_t i = first; i < last; ++i) {
                                                     ++seen[i];
                                                 }
                                             });
        EXPECT_EQ(ranges, std::min<std::size_t>(threads, 10));
        for (const auto& count : seen) {
            EXPECT_EQ(count, 1);
        }
    }
}

// The parts made on the workers reach the taker in their order, and what a maker or the
// taker throws reaches the caller without a hang; a failed part is never taken.
TEST(RunInOrder, HandsThePartsInOrderAndCarriesExceptions) {
    struct Case {
        const char* what;
        int makerFails; // the part whose making throws, or -1
        int takerFails; // the part whose taking throws, or -1
    };
    const Case cases[] = {
        {"nothing fails", -1, -1},          {"the first part's making", 0, -1},
        {"a middle part's making", 57, -1}, {"the last part's making", 99, -1},
        {"a middle part's taking", -1, 40},
    };
    for (const Starting& starting : Startings) {
        for (const Case& c : cases) {
            for (const unsigned threads : {1U, 4U}) {
                SCOPED_TRACE(std::string(c.what) + ", threads started: " + starting.name + " of " +
                             std::to_string(threads));
                std::atomic<int> started{0};
                std::vector<int> taken;
                const auto run = [&] {
                    return RunInOrder<int>(
                        100, 3,
                        {.threads = threads, .startThread = Starter(starting.startable, started)},
                        [&](std::size_t part) {
                            if (static_cast<int>(part) == c.makerFails) {
                                throw std::bad_alloc();
                            }
                            return static_cast<int>(part) * 2;
                        },
                        [&](std::size_t part, int& made) {
                            if (static_cast<int>(part) == c.takerFails) {
                                throw std::runtime_error("taker");
                            }
                            taken.push_back(made);
                            return true;
                        });
                };
                if (c.makerFails >= 0) {
                    EXPECT_THROW(run(), std::bad_alloc);
                } else if (c.takerFails >= 0) {
                    EXPECT_THROW(run(), std::runtime_error);
                } else {
                    EXPECT_TRUE(run());
                }
                // Parts before a failed making may go untaken, as the run stops at once.
                if (c.makerFails >= 0) {
                    EXPECT_LE(taken.size(), static_cast<std::size_t>(c.makerFails));
                } else {
                    EXPECT_EQ(taken.size(), c.takerFails >= 0 ? 40U : 100U);
                }
                for (std::size_t k = 0; k < taken.size(); ++k) {
                    EXPECT_EQ(taken[k], static_cast<int>(k) * 2);
                }
            }
        }
    }
}

TEST(RunInOrder, StopsWhereTheTakerSaysSo) {
    int taken = 0;
    EXPECT_FALSE(RunInOrder<int>(
        50, 2, {.threads = 4}, [](std::size_t part) { return static_cast<int>(part); },
        [&](std::size_t part, int&) {
            ++taken;
            return part < 9;
        }));
    EXPECT_EQ(taken, 10);
}

TEST(BackgroundWork, RunsTheWorkAndCarriesWhatItThrows) {
    for (const Starting& starting : Startings) {
        SCOPED_TRACE(starting.name);
        std::atomic<int> started{0};
        std::atomic<bool> done{false};
        BackgroundWork work([&] { done = true; }, Starter(starting.startable, started));
        work.Finish();
        EXPECT_TRUE(done);
        BackgroundWork failing([] { throw std::bad_alloc(); },
                               Starter(starting.startable, started));
        EXPECT_THROW(failing.Finish(), std::bad_alloc);
    }
}

// --threads and HOLECRAFT_THREADS take a whole number from 1 to 1024, nothing else.
TEST(ThreadCountNamed, TakesAWholeNumberOfThreads) {
    const struct {
        const char* text;
        std::optional<unsigned> count;
    } cases[] = {
        {"1", 1U},
        {"16", 16U},
        {"1024", 1024U},
        {"0", std::nullopt},
        {"1025", std::nullopt},
        {"-2", std::nullopt},
        {"4 ", std::nullopt},
        {"", std::nullopt},
        {"two", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ThreadCountNamed(c.text), c.count) << c.text;
    }
    for (const auto& [set, threads] : {std::pair<const char*, std::optional<unsigned>>{"3", 3U},
                                       {"", 0U},
                                       {"many", std::nullopt}}) {
        setenv("HOLECRAFT_THREADS", set, 1);
        EXPECT_EQ(ThreadsFromEnvironment(), threads) << set;
    }
    unsetenv("HOLECRAFT_THREADS");
    EXPECT_EQ(ThreadsFromEnvironment(), 0U);
}

// Under taskset or a container's cpuset, only the cores of the mask count.
TEST(UsableCores, AreThoseOfTheCpuMask) {
    cpu_set_t was;
    ASSERT_EQ(sched_getaffinity(0, sizeof was, &was), 0);
    EXPECT_EQ(UsableCores(), static_cast<unsigned>(CPU_COUNT(&was)));
    int first = 0;
    while (!CPU_ISSET(first, &was)) {
        ++first;
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(UsableCores(), 1U);
    EXPECT_EQ(ThreadsFor(0), 1U);
    EXPECT_EQ(ThreadsFor(3), 3U); // as asked, whatever the mask
    ASSERT_EQ(sched_setaffinity(0, sizeof was, &was), 0);
}

} // namespace
} // namespace holecraft
