#pragma once

#include "result/Result.h"

#include <string>
#include <string_view>

namespace holecraft {

/// Why a file could not be replaced.
struct ReplaceFailure {
    enum class Kind {
        System,            // the file system refused; see reason
        ReadOnly,          // the file exists and may not be written
        FolderNotWritable, // no new file may be made in its folder; see folder
        FolderMissing,     // its folder does not exist; see folder
    };
    Kind kind;
    std::string reason{}; // the system's words, for System
    std::string folder{}; // for FolderNotWritable and FolderMissing
};

/// Whether ReplaceFile could replace the file at the path, as far as can be told before its
/// bytes are made: its links lead to no open descriptor and are this user's to follow, it
/// is no folder, device or named pipe nor read-only, and its folder is there and takes new
/// files. A long piece of work checks so first, rather than fail only at its end.
Result<void, ReplaceFailure> CheckReplaceable(const std::string& path);

/// Writes the bytes as the whole file at the path. They go into a temporary file beside it
/// first, which replaces the old file only once it is safely on disk, with the old file's
/// mode, owner and group; on failure the old file stays as it was and nothing is left
/// behind. A symbolic link is followed as FollowLinks follows it, also to a target that does
/// not exist yet; a path that names an open descriptor is refused, as no file is there. The
/// temporary file carries the writer's process id, and the temporary files of earlier
/// writers of the same file that no longer run are removed.
Result<void, ReplaceFailure> ReplaceFile(const std::string& path, std::string_view bytes);

} // namespace holecraft
