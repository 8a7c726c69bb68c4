#include "files/ScratchFolder.h"

#include "files/InputFile.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <stdlib.h>

namespace holecraft {

Result<ScratchFolder, ScratchProblem> ScratchFolder::Make() {
    // No thread of the program changes the environment, so any thread may read it.
    const char* folder = std::getenv("TMPDIR"); // NOLINT(concurrency-mt-unsafe)
    std::string pattern =
        std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/holecraft-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp makes the folder for its owner alone, under a name no one else has taken.
    if (::mkdtemp(name.data()) == nullptr) {
        return ScratchProblem{SystemReason(errno)};
    }
    return ScratchFolder(std::string(name.data()));
}

ScratchFolder::ScratchFolder(ScratchFolder&& other) noexcept : path_(std::move(other.path_)) {
    other.path_.clear();
}

ScratchFolder::~ScratchFolder() {
    if (!path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
}

Result<std::string, ScratchProblem> ScratchFolder::Read(const std::string& name) const {
    auto file = InputFile::Open(PathOf(name), FileKinds::Ordinary);
    if (!file) {
        return ScratchProblem{file.Error()};
    }
    std::string bytes(file.Value().Size(), '\0');
    std::size_t read = 0;
    while (true) {
        if (read == bytes.size()) {
            bytes.resize(bytes.size() + 65536);
        }
        const long got = file.Value().ReadSome(bytes.data() + read, bytes.size() - read);
        if (got < 0) {
            return ScratchProblem{SystemReason(errno)};
        }
        if (got == 0) {
            break;
        }
        read += static_cast<std::size_t>(got);
    }
    bytes.resize(read);
    return bytes;
}

} // namespace holecraft
