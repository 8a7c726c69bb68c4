#include "files/InputFile.h"
#include "files/InterruptCleanup.h"
#include "files/LargeWrites.h"
#include "parallel/AddressLimit.h"
#include "rate/Complaint.h"
#include "rate/RateCommand.h"
#include "text/Words.h"

#include <cerrno>
#include <iostream>

#include <unistd.h>

int main(int argc, char* argv[]) {
    // First, before any thread: an interrupted write leaves no temporary file behind.
    holecraft::InterruptCleanup::Watch();
    // Output past the file size limit fails with an error, which is then reported.
    holecraft::LetLargeWritesFail();
    holecraft::KeepHeapsWithinAddressLimit();
    std::ios::sync_with_stdio(false);
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    errno = 0;
    const int status =
        holecraft::RunRate(args, std::cin, std::cout, std::cerr, ::isatty(STDOUT_FILENO) == 1);
    std::cout.flush();
    if (!std::cout) {
        // A full disk, a closed output, or a broken pipe where SIGPIPE is ignored: say so,
        // rather than end as if a course were bad.
        holecraft::Complain(std::cerr, "cannot write the output: " +
                                           holecraft::LowerFirst(
                                               holecraft::SystemReason(errno != 0 ? errno : EIO)));
        return 1;
    }
    return status;
}
