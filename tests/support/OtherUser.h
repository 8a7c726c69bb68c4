#pragma once

#include <functional>
#include <optional>

#include <sys/types.h>

namespace holecraft::testing {

/// An ordinary user who is not the one running the tests, for permission cases that root
/// would pass: "nobody", when the tests run as root and the machine has that user.
struct OtherUser {
    uid_t uid;
    gid_t gid;
};
std::optional<OtherUser> UnprivilegedUser();

/// Runs the body in a child process as that user, as RunInChild does (a nonzero result is
/// a failure the body has already described on standard error), or -1 when the child did
/// not end normally within 20 seconds.
int RunAs(const OtherUser& user, const std::function<int()>& body);

} // namespace holecraft::testing
