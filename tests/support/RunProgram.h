#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace holecraft::testing {

/// What a program run left: its exit status (-1 when it did not end normally), the signal
/// that ended it (or 0), and what it wrote.
struct ProgramRun {
    int status = -1;
    int signal = 0;
    std::string out;
    std::string err;
};

/// How a program is run besides its arguments.
struct RunSettings {
    std::filesystem::path folder = ".";        // its current folder
    std::filesystem::path input = "/dev/null"; // its standard input
    std::filesystem::path output{};            // its standard output, if not captured
    bool appendOutput = false;                 // that output opened to append, as >> does
    bool closedOutput = false;                 // standard output closed instead
    bool brokenPipeOutput = false;             // standard output a pipe nobody reads
    bool ignoreBrokenPipe = false;             // SIGPIPE ignored, as some shells leave it
    long fileSizeLimit = -1;                   // RLIMIT_FSIZE in bytes, if set
    long memoryLimit = -1;                     // RLIMIT_AS in bytes, as ulimit -v sets it
    int seconds = 20;                          // killed after this, so that no test hangs
};

/// Runs a program with the given arguments, without a shell.
ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                      const RunSettings& settings = {});

} // namespace holecraft::testing
