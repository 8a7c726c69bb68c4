// Pooling many rounds: reading a scorecard export, and resampling the pool on one core and
// on all. Prints "name value" lines for bench/report.py.
//
//   pool_bench write FILE ROUNDS       writes a scorecard export of that many rounds
//   pool_bench read ROUNDS             reads one, against a plain pass over its bytes
//   pool_bench resample ROUNDS N       N resamples on one core, then on every core
#include "analysis/CourseAnalysis.h"
#include "analysis/IndexStability.h"
#include "cards/ScorecardReader.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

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
    if (const auto* error = std::get_if<CardError>(&read)) {
        std::fprintf(stderr, "pool_bench: %s\n", CardErrorReason(*error).c_str());
        std::exit(1);
    }
    return pool;
}

int ReadFigures(std::size_t rounds) {
    const std::string path = TemporaryExport(rounds);
    std::size_t read = 0;
    const double seconds = BestSeconds(5, [&] { read = Read(path).Size(); });
    // The floor: the same bytes read and passed over for their line ends.
    std::size_t lines = 0;
    const double floor = BestSeconds(5, [&] {
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    });
    std::remove(path.c_str());
    if (read != rounds || lines != rounds + 2) {
        std::fprintf(stderr, "pool_bench: read %zu of %zu rounds\n", read, rounds);
        return 1;
    }
    std::printf("pool_read_rounds_per_second %.0f\n", static_cast<double>(rounds) / seconds);
    std::printf("pool_read_over_byte_pass %.2f\n", seconds / floor);
    return 0;
}

int ResampleFigures(std::size_t rounds, int resamples) {
    const std::string path = TemporaryExport(rounds);
    const RoundPool pool = Read(path);
    std::remove(path.c_str());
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
    std::fprintf(stderr, "Usage: pool_bench write FILE ROUNDS | read ROUNDS | resample ROUNDS N\n");
    return 2;
}
