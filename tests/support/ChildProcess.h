#pragma once

#include <functional>
#include <string>

namespace holecraft::testing {

/// Runs the body in a child process and returns its result (a nonzero result is a failure
/// the body has already described on standard error), or -1 when the child did not end
/// normally within 20 seconds.
int RunInChild(const std::function<int()>& body);

/// For a body in a child: 0 where the text is as expected, else 1, with both on standard
/// error.
int Differs(const std::string& told, const std::string& expected);

/// What a body in a child gives where the machine does not let it do what the test needs.
inline constexpr int ChildCannot = 77;

/// Runs the body in a child process with mounts of its own, which vanish with it: in a mount
/// namespace of its own and, for a user other than root, a user namespace too, in which that
/// user is root and may mount a file system. Gives ChildCannot where the system allows
/// neither.
int RunWithOwnMounts(const std::function<int()>& body);

} // namespace holecraft::testing
