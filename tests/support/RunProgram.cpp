/*
 * Runs a program by fork and execv and gathers what it leaves. The child sets its folder, streams,
 * signals and limits, then becomes the program, or exits with 127 when it cannot. The parent polls
 * for its end, then reads and removes the capture files. Their names hold only this process's id,
 * so runs within one process must follow one another.
 */
#include "tests/support/RunProgram.h"

#include "tests/support/TestFiles.h"

#include <chrono>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace holecraft::testing {

namespace fs = std::filesystem;

namespace {

// In the child: stands the descriptor of a file at a standard stream, or ends the child.
void Redirect(const fs::path& path, int flags, int stream) {
    const int fd = ::open(path.c_str(), flags, 0600);
    if (fd < 0 || ::dup2(fd, stream) < 0) {
        ::_exit(127);
    }
    ::close(fd);
}

// Polls, since waitpid itself takes no time limit. After a timeout the child is killed and reaped,
// but the run keeps its initial status -1 and signal 0, which tells a timeout from a program that
// a signal ended.
void WaitAtMost(pid_t child, int seconds, ProgramRun& run) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int raw = 0;
    while (::waitpid(child, &raw, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &raw, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
}

} // namespace

ProgramRun RunProgram(const fs::path& program, const std::vector<std::string>& args,
                      const RunSettings& settings) {
    const std::string stem = "holecraft-run-" + std::to_string(::getpid());
    const fs::path out = fs::temp_directory_path() / (stem + ".out");
    const fs::path err = fs::temp_directory_path() / (stem + ".err");
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of words, which must not change from here on.
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        // Comes first, so that relative paths for the streams and the program count from the new
        // folder.
        if (::chdir(settings.folder.c_str()) != 0) {
            ::_exit(127);
        }
        Redirect(settings.input, O_RDONLY, STDIN_FILENO);
        Redirect(settings.output.empty() ? out : settings.output,
                 O_WRONLY | O_CREAT | (settings.appendOutput ? O_APPEND : O_TRUNC), STDOUT_FILENO);
        Redirect(err, O_WRONLY | O_CREAT | O_TRUNC, STDERR_FILENO);
        if (settings.closedOutput) {
            ::close(STDOUT_FILENO);
        }
        int ends[2];
        // With the read end closed, a write raises SIGPIPE, or fails with EPIPE where that signal
        // is ignored.
        if (settings.brokenPipeOutput &&
            (::pipe(ends) != 0 || ::close(ends[0]) != 0 || ::dup2(ends[1], STDOUT_FILENO) < 0)) {
            ::_exit(127);
        }
        // An ignored signal stays ignored across execv, so both are set here rather than inherited
        // from the test.
        std::signal(SIGPIPE, settings.ignoreBrokenPipe ? SIG_IGN : SIG_DFL);
        std::signal(SIGXFSZ, SIG_DFL); // as a fresh program starts; the test may ignore it
        if (settings.memoryLimit >= 0) {
            const rlimit limit{static_cast<rlim_t>(settings.memoryLimit),
                               static_cast<rlim_t>(settings.memoryLimit)};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        if (settings.fileSizeLimit >= 0) {
            const rlimit limit{static_cast<rlim_t>(settings.fileSizeLimit),
                               static_cast<rlim_t>(settings.fileSizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ProgramRun run;
    if (child > 0) {
        WaitAtMost(child, settings.seconds, run);
    }
    // When the output went to a file of the caller's, this one was not created by the run: it then
    // reads as empty, and remove accepts a missing file.
    run.out = ReadFile(out);
    run.err = ReadFile(err);
    fs::remove(out);
    fs::remove(err);
    return run;
}

} // namespace holecraft::testing
