#include "RateCommand.h"
#include "ReplaceFile.h"

#include <cerrno>
#include <cstring>
#include <iostream>

int main(int argc, char* argv[]) {
    // Output past the file size limit fails with an error, which is then reported.
    holecraft::LetLargeWritesFail();
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    errno = 0;
    const int status = holecraft::RunRate(args, std::cin, std::cout, std::cerr);
    std::cout.flush();
    if (!std::cout) {
        // A full disk, a closed output, or a broken pipe where SIGPIPE is ignored: say so,
        // rather than end as if a course were bad.
        const int error = errno != 0 ? errno : EIO;
        std::cerr << "holecraft-rate: cannot write the output: " << std::strerror(error) << '\n';
        return 1;
    }
    return status;
}
