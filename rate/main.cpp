#include "files/InputFile.h"
#include "files/InterruptCleanup.h"
#include "files/LargeWrites.h"
#include "parallel/AddressLimit.h"
#include "rate/Complaint.h"
#include "rate/RateCommand.h"
#include "text/Translation.h"
#include "text/Worded.h"
#include "text/Words.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// The width of the terminal on standard output, where it is one: as the terminal says, or as
// COLUMNS says where it cannot; 0 where neither does.
std::size_t TerminalWidth() {
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
    const char* columns = std::getenv("COLUMNS"); // NOLINT(concurrency-mt-unsafe): no thread yet
    std::size_t width = 0;
    if (columns != nullptr) {
        const std::string_view text(columns);
        std::from_chars(text.data(), text.data() + text.size(), width);
    }
    return width;
}

} // namespace

int main(int argc, char* argv[]) {
    // First, before any thread: an interrupted write leaves no temporary file behind.
    holecraft::InterruptCleanup::Watch();
    // Output past the file size limit fails with an error, which is then reported.
    holecraft::LetLargeWritesFail();
    holecraft::KeepHeapsWithinAddressLimit();
    holecraft::UseTheUsersLanguage();
    std::ios::sync_with_stdio(false);
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    errno = 0;
    const bool terminal = ::isatty(STDOUT_FILENO) == 1;
    const int status = holecraft::RunRate(args, std::cin, std::cout, std::cerr, terminal,
                                          terminal ? TerminalWidth() : 0);
    std::cout.flush();
    if (!std::cout) {
        // A full disk, a closed output, or a broken pipe where SIGPIPE is ignored: say so,
        // rather than end as if a course were bad.
        holecraft::Complain(
            std::cerr, holecraft::Worded("cannot write the output: %1",
                                         {holecraft::LowerFirst(
                                             holecraft::SystemReason(errno != 0 ? errno : EIO))}));
        return 1;
    }
    return status;
}
