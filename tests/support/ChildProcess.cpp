/*
 * Runs a test body in a forked child, so that what it changes in its memory or its mounts stays
 * out of the test program. The body's result comes back as the exit status, which the parent polls
 * for until a deadline. RunWithOwnMounts detaches the mounts inside that child before it calls the
 * body.
 */
#include "tests/support/ChildProcess.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include <csignal>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace holecraft::testing {

namespace {

bool WriteProcFile(const char* path, const std::string& text) {
    std::ofstream file(path);
    file << text;
    // Closing flushes the buffer, so a write the kernel refuses shows in the stream's state tested
    // next.
    file.close();
    return static_cast<bool>(file);
}

// Makes the child root of a user namespace of its own, as the user it is outside.
bool BecomeRootOfOwnUsers() {
    // Read before unshare, since in the new namespace the ids have no mapping yet and would not be
    // the outer ones.
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    return ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 &&
           WriteProcFile("/proc/self/setgroups", "deny") &&
           WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
           WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

} // namespace

int Differs(const std::string& told, const std::string& expected) {
    if (told == expected) {
        return 0;
    }
    std::fprintf(stderr, "told: %s\nexpected: %s\n", told.c_str(), expected.c_str());
    return 1;
}

int RunInChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    // _exit skips exit handlers and stdio flushing, so output the parent had buffered is not
    // written twice.
    if (child == 0) {
        ::_exit(body());
    }
    if (child < 0) {
        return -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int raw = 0;
    while (::waitpid(child, &raw, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &raw, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A child ended by a signal has no exit status and gives -1.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

int RunWithOwnMounts(const std::function<int()>& body) {
    return RunInChild([&body] {
        const bool own = ::geteuid() == 0 ? ::unshare(CLONE_NEWNS) == 0 : BecomeRootOfOwnUsers();
        // Private, so that no mount of the child's reaches the system's.
        if (!own || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            return ChildCannot;
        }
        return body();
    });
}

} // namespace holecraft::testing
