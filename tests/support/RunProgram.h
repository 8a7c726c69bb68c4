#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace holecraft::testing {

/// What a program run left: its exit status (-1 when it did not end normally) and what it
/// wrote.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

/// Runs a program with the given arguments, without a shell, in a folder, with standard
/// input read from a file. Killed after the given number of seconds, so that a test never
/// waits on a program that hangs.
ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                      const std::filesystem::path& folder, const std::filesystem::path& input,
                      int seconds = 20);

} // namespace holecraft::testing
