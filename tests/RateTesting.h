#pragma once

// Running holecraft-rate in this process, as the command-line tests do.
#include "rate/RateCommand.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace holecraft {

inline const std::filesystem::path Data = HOLECRAFT_TEST_DATA;

// A report's text with its lines joined: the report wraps its lines at blanks, and where
// depends on the length of the paths it names.
inline std::string Unwrapped(std::string text) {
    for (char& c : text) {
        c = c == '\n' ? ' ' : c;
    }
    return text;
}

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs holecraft-rate in this process on string streams, in the test data folder, so that
// names given are as a user types them.
class RateCli : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(Data);
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

    static Outcome Rate(const std::vector<std::string_view>& args, const std::string& input = "") {
        std::istringstream in(input);
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunRate(args, in, out, err);
        return {status, out.str(), err.str()};
    }

private:
    std::filesystem::path previous_;
};

} // namespace holecraft
