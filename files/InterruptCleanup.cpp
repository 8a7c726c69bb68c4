#include "files/InterruptCleanup.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include <pthread.h>

namespace holecraft {

namespace {

// The paths noted, shared by the threads that write and the one that waits for a signal.
struct Noted {
    std::mutex lock;
    std::vector<std::string> paths;
};

Noted& NotedPaths() {
    static Noted noted;
    return noted;
}

// Removes what is noted and ends the program by the signal, as its default action would;
// the lock is kept, so that no writer notes or forgets anything meanwhile.
[[noreturn]] void EndBy(int signal) {
    Noted& noted = NotedPaths();
    noted.lock.lock();
    for (const std::string& path : noted.paths) {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
    std::_Exit(128 + signal); // not reached: the default action ends the program
}

} // namespace

void InterruptCleanup::Watch() {
    sigset_t taken;
    sigemptyset(&taken);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction now {};
        if (::sigaction(signal, nullptr, &now) == 0 && now.sa_handler != SIG_IGN) {
            sigaddset(&taken, signal);
        }
    }
    // Every thread made after this inherits the mask, so that only the waiting thread ever
    // takes the signals.
    ::pthread_sigmask(SIG_BLOCK, &taken, nullptr);
    std::thread([taken] {
        int signal = 0;
        while (::sigwait(&taken, &signal) != 0) {
        }
        EndBy(signal);
    }).detach();
}

std::string InterruptCleanup::Make(const std::function<std::string()>& make) {
    Noted& noted = NotedPaths();
    const std::lock_guard held(noted.lock);
    std::string path = make();
    if (!path.empty()) {
        noted.paths.push_back(path);
    }
    return path;
}

void InterruptCleanup::Forget(const std::string& path) {
    Noted& noted = NotedPaths();
    const std::lock_guard held(noted.lock);
    const auto found = std::find(noted.paths.begin(), noted.paths.end(), path);
    if (found != noted.paths.end()) {
        noted.paths.erase(found);
    }
}

} // namespace holecraft
