#pragma once

#include "result/Result.h"

#include <string>

namespace holecraft {

/// Why a scratch folder or a file in it failed: the system's words, and for a folder that
/// could not be made, the folder it was to be made in and whether that is missing.
struct ScratchProblem {
    std::string reason;
    std::string folder{};
    bool missing = false;
};

/// A folder of the program's own among the system's temporary files (TMPDIR, else /tmp),
/// for a library that writes only to a named file: no one else may enter it, and it goes,
/// with whatever is in it, when this does, or when the program is interrupted. Its name
/// carries the process id, and the folders of earlier runs that were killed are swept.
class ScratchFolder {
public:
    /// The folder, or the system's words for why it could not be made.
    static Result<ScratchFolder, ScratchProblem> Make();

    ScratchFolder(ScratchFolder&& other) noexcept;
    ScratchFolder& operator=(ScratchFolder&&) = delete;
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    /// Where scratch folders are made: TMPDIR, else /tmp.
    static std::string Parent();

    /// The path of a file of that name in the folder.
    std::string PathOf(const std::string& name) const { return path_ + "/" + name; }

    /// The whole of a file in the folder, or the system's words for why it cannot be read.
    Result<std::string, ScratchProblem> Read(const std::string& name) const;

private:
    explicit ScratchFolder(std::string path) : path_(std::move(path)) {}
    std::string path_;
};

} // namespace holecraft
