#pragma once

#include "result/Result.h"

#include <filesystem>
#include <optional>
#include <string>

namespace holecraft {

/// Where a path leads once its symbolic links are followed.
struct FollowedPath {
    std::filesystem::path file;      // the file reached, which need not exist yet
    std::optional<int> descriptor{}; // an open descriptor of this program that the path names
};

/// Why a path's links are not followed.
struct LinkRefusal {
    enum class Kind {
        Loop,             // the links form a loop
        ForeignLink,      // another user's link in a shared folder; see link
        OthersDescriptor, // an open file of another program; see link
    };
    Kind kind;
    std::string link{};
};

/// Follows the symbolic links of a path as the kernel does, up to 40, also to a target that
/// does not exist yet, so that writing through a link writes the file it points to and leaves
/// the link. A path that names one of this program's open descriptors (/dev/stdout,
/// /dev/fd/3, /proc/self/fd/1, or a link to one) is not followed to the text of the
/// descriptor's link, which names no file that may be written: its number is given instead.
/// In a folder that everyone may write to and that keeps its files to their owners (the
/// sticky bit, as /tmp has), a link is followed only when it belongs to this user or to the
/// folder's owner, as the kernel's protected_symlinks has it, so that no other user can lead
/// a write to a file of this user's.
Result<FollowedPath, LinkRefusal> FollowLinks(std::filesystem::path path);

} // namespace holecraft
