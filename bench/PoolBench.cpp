// Pooling many rounds: reading a scorecard export, and resampling the pool on one core and
// on all. Prints "name value" lines for bench/report.py.
//
//   pool_bench write FILE ROUNDS       writes a scorecard export of that many rounds
//   pool_bench read ROUNDS             reads one, against a plain pass over its bytes
//   pool_bench resample ROUNDS N       N resamples by rounds on one core, then on every core
//   pool_bench cost ROUNDS N THREADS players|rounds
//                                      the CPU time of N resamples, by players or rounds
#include "analysis/CourseAnalysis.h"
#include "analysis/IndexStability.h"
#include "cards/ScorecardReader.h"
#include "report/CardErrorWords.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace holecraft;

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::array<double, HoleCount> Pars = {4, 4, 3, 5, 4, 4, 3, 4, 5,
                                                4, 3, 4, 5, 4, 4, 3, 5, 4};

// Seasons of cards, made up, as a European club's software exports them: a byte order mark,
// semicolons, quoted names and handicaps with a decimal comma. Each hole is a little harder
// than the last few, handicaps run from scratch to 36, the day's luck comes from a small
// generator of its own, and each of 500 players plays a round a day, so that no card is the
// same as another.
std::string Export(std::size_t rounds) {
    std::string bytes = "\xEF\xBB\xBF"
                        "Date;Player;Handicap";
    for (int h = 1; h <= HoleCount; ++h) {
        bytes += ";Hole " + std::to_string(h);
    }
    bytes += "\r\n;Par;";
    for (const double par : Pars) {
        bytes += ";" + std::to_string(static_cast<int>(par));
    }
    bytes += "\r\n";
    std::uint64_t state = 2026;
    const auto next = [&state](std::uint64_t range) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return (state >> 33) % range;
    };
    using namespace std::chrono;
    char line[256];
    for (std::size_t r = 0; r < rounds; ++r) {
        const std::uint64_t handicap = next(37);
        const year_month_day day{sys_days(year(2000) / 1 / 1) + days(r / 500)};
        int at = std::snprintf(
            line, sizeof line, "%04d-%02u-%02u;\"Player, %llu\";%llu,%llu",
            static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
            static_cast<unsigned>(day.day()), static_cast<unsigned long long>(r % 500),
            static_cast<unsigned long long>(handicap), static_cast<unsigned long long>(next(10)));
        for (std::size_t h = 0; h < HoleCount; ++h) {
            const auto over = static_cast<int>((handicap * (8 + h % 5) / 10 + next(40)) / 18);
            at += std::snprintf(line + at, sizeof line - static_cast<std::size_t>(at), ";%d",
                                static_cast<int>(Pars[h]) - 1 + over);
        }
        bytes.append(line, static_cast<std::size_t>(at));
        bytes += "\r\n";
    }
    return bytes;
}

std::string TemporaryExport(std::size_t rounds) {
    // Named for this process, so that two runs at once do not share it.
    const std::string path = "/tmp/holecraft-pool-bench-" + std::to_string(getpid()) + "-" +
                             std::to_string(rounds) + ".csv";
    std::ofstream(path, std::ios::binary) << Export(rounds);
    return path;
}

template <typename Work> double BestSeconds(int runs, Work work) {
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

RoundPool Read(const std::string& path) {
    RoundPool pool;
    const auto read = ReadScorecardFile(path, FileKinds::Ordinary, pool);
    if (!read) {
        std::fprintf(stderr, "pool_bench: %s\n", CardErrorReason(read.Error()).c_str());
        std::exit(1);
    }
    return pool;
}

// The floor of reading: the same bytes read and their line feeds counted, with memchr.
std::size_t LineFeeds(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    std::vector<char> buffer(1 << 20);
    std::size_t lines = 0;
    for (long got = 0; (got = ::read(fd, buffer.data(), buffer.size())) > 0;) {
        const char* at = buffer.data();
        const char* end = at + got;
        while ((at = static_cast<const char*>(std::memchr(at, '\n', end - at))) != nullptr) {
            ++lines;
            ++at;
        }
    }
    ::close(fd);
    return lines;
}

int ReadFigures(std::size_t rounds) {
    const std::string path = TemporaryExport(rounds);
    std::size_t read = 0;
    const double seconds = BestSeconds(5, [&] { read = Read(path).Size(); });
    std::size_t lines = 0;
    const double floor = BestSeconds(5, [&] { lines = LineFeeds(path); });
    std::remove(path.c_str());
    if (read != rounds || lines != rounds + 2) {
        std::fprintf(stderr, "pool_bench: read %zu of %zu rounds\n", read, rounds);
        return 1;
    }
    std::printf("pool_read_seconds %.4f\n", seconds);
    std::printf("pool_read_rounds_per_second %.0f\n", static_cast<double>(rounds) / seconds);
    std::printf("pool_read_floor_seconds %.4f\n", floor);
    std::printf("pool_read_over_byte_pass %.2f\n", seconds / floor);
    return 0;
}

double CpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// The pool of the export, by players as it names them, or by rounds without them.
RoundPool PoolOf(std::size_t rounds, bool byPlayer) {
    const std::string path = TemporaryExport(rounds);
    RoundPool read = Read(path);
    std::remove(path.c_str());
    if (byPlayer) {
        return read;
    }
    RoundPool pool;
    for (std::size_t r = 0; r < read.Size(); ++r) {
        pool.Add(read.Strokes(r), read.Handicap(r));
    }
    return pool;
}

// The CPU time of the resamples on the threads given, a round and resample at a time.
int ResampleCost(std::size_t rounds, int resamples, unsigned threads, bool byPlayer) {
    const RoundPool pool = PoolOf(rounds, byPlayer);
    const CourseAnalysis analysis = AnalyseRounds(Pars, pool);
    double best = 1e300;
    double wall = 1e300;
    for (int run = 0; run < 3; ++run) {
        const double cpu = CpuSeconds();
        const auto start = Clock::now();
        ResampleStrokeIndex(Pars, pool, *analysis.suggestion,
                            {.resamples = resamples, .seed = 1, .threads = threads});
        wall = std::min(wall, std::chrono::duration<double>(Clock::now() - start).count());
        best = std::min(best, CpuSeconds() - cpu);
    }
    std::printf("resample_cpu_s %.3f\n", best);
    std::printf("resample_wall_s %.3f\n", wall);
    std::printf("resample_ns_per_round %.3f\n",
                best * 1e9 / (static_cast<double>(rounds) * resamples));
    return 0;
}

int ResampleFigures(std::size_t rounds, int resamples) {
    // Rounds as the units: drawn by players, the export's 500 players are added up a player
    // at a time, too little work to measure the cores by.
    const RoundPool pool = PoolOf(rounds, false);
    const CourseAnalysis analysis = AnalyseRounds(Pars, pool);
    // One core and all cores in turn, the best of three each, so that a moment of load
    // from elsewhere on the machine does not decide the ratio.
    IndexStability oneCore;
    IndexStability allCores;
    double one = 1e300;
    double all = 1e300;
    for (int run = 0; run < 3; ++run) {
        for (const unsigned threads : {1U, 0U}) {
            IndexStability& stability = threads == 1 ? oneCore : allCores;
            double& best = threads == 1 ? one : all;
            best = std::min(best, BestSeconds(1, [&] {
                                stability = ResampleStrokeIndex(
                                    Pars, pool, *analysis.suggestion,
                                    {.resamples = resamples, .seed = 1, .threads = threads});
                            }));
        }
    }
    for (std::size_t h = 0; h < HoleCount; ++h) {
        if (oneCore.holes[h].indexCounts != allCores.holes[h].indexCounts) {
            std::fprintf(stderr, "pool_bench: one core and all cores disagree on hole %zu\n",
                         h + 1);
            return 1;
        }
    }
    std::printf("resample_cores %u\n", allCores.threadsUsed);
    std::printf("resample_one_core_s %.3f\n", one);
    std::printf("resample_all_cores_s %.3f\n", all);
    std::printf("resample_speedup %.2f\n", one / all);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "write" && argc == 4) {
        std::ofstream(argv[2], std::ios::binary) << Export(std::strtoull(argv[3], nullptr, 10));
        return 0;
    }
    if (mode == "read" && argc == 3) {
        return ReadFigures(std::strtoull(argv[2], nullptr, 10));
    }
    if (mode == "resample" && argc == 4) {
        return ResampleFigures(std::strtoull(argv[2], nullptr, 10), std::atoi(argv[3]));
    }
    if (mode == "cost" && argc == 6) {
        return ResampleCost(std::strtoull(argv[2], nullptr, 10), std::atoi(argv[3]),
                            static_cast<unsigned>(std::atoi(argv[4])),
                            std::string_view(argv[5]) == "players");
    }
    std::fprintf(stderr, "Usage: pool_bench write FILE ROUNDS | read ROUNDS | resample ROUNDS N |"
                         " cost ROUNDS N THREADS players|rounds\n");
    return 2;
}
