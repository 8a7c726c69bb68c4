/*
 * Looks up an account without root's rights and runs a body under it in a child, so that the
 * parent keeps its own.
 */
#include "tests/support/OtherUser.h"

#include "tests/support/ChildProcess.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace holecraft::testing {

std::optional<OtherUser> UnprivilegedUser() {
    if (::geteuid() != 0) {
        return std::nullopt;
    }
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr || nobody->pw_uid == 0) {
        return std::nullopt;
    }
    return OtherUser{nobody->pw_uid, nobody->pw_gid};
}

int RunAs(const OtherUser& user, const std::function<int()>& body) {
    return RunInChild([&] {
        // The user id goes last: once root is given up, the group calls would be refused.
        if (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0) {
            return 126;
        }
        return body();
    });
}

} // namespace holecraft::testing
