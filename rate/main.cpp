#include "files/LargeWrites.h"
#include "rate/RateCommand.h"

#include <cctype>
#include <cerrno>
#include <iostream>
#include <string>
#include <system_error>

int main(int argc, char* argv[]) {
    // Output past the file size limit fails with an error, which is then reported.
    holecraft::LetLargeWritesFail();
    std::ios::sync_with_stdio(false);
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    errno = 0;
    const int status = holecraft::RunRate(args, std::cin, std::cout, std::cerr);
    std::cout.flush();
    if (!std::cout) {
        // A full disk, a closed output, or a broken pipe where SIGPIPE is ignored: say so,
        // rather than end as if a course were bad.
        std::string reason = std::generic_category().message(errno != 0 ? errno : EIO);
        if (reason.size() > 1 && std::isupper(static_cast<unsigned char>(reason[0])) &&
            std::islower(static_cast<unsigned char>(reason[1]))) {
            reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
        }
        std::cerr << "holecraft-rate: cannot write the output: " << reason << '\n';
        return 1;
    }
    return status;
}
