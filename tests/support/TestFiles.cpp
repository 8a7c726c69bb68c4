/*
 * Reads and writes whole files in binary mode, so that line ends and NUL bytes pass unchanged.
 */
#include "tests/support/TestFiles.h"

#include <fstream>
#include <sstream>

namespace holecraft::testing {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    // An empty file sets the stream's failbit here, which str() ignores.
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace holecraft::testing
