#include "rate/RateCommand.h"

#include "coursefile/CourseFile.h"
#include "coursefile/CourseRating.h"
#include "files/FollowLinks.h"
#include "files/InputFile.h"
#include "files/ReplaceFile.h"
#include "files/WriteAll.h"
#include "rate/Complaint.h"
#include "rate/PoolCommand.h"
#include "rate/RateOptions.h"
#include "report/CourseErrorWords.h"
#include "report/CourseOutput.h"
#include "season/SheetReport.h"
#include "text/Words.h"

#include <algorithm>
#include <new>
#include <optional>
#include <sstream>

#include "text/Worded.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace holecraft {

namespace {

// The bytes of a course file, or why they cannot be read. A pipe named on the command line
// (bash's <(...) gives /dev/fd/63) is read as standard input is; any other name must be an
// ordinary file.
Result<std::string, CourseError> ReadBytes(const std::string& file, std::istream& in) {
    return file == "-" ? ReadCourseStream(in, file) : ReadCourseFile(file, KindsFor(file));
}

// Loads and calculates one course, or says on err why it could not.
std::optional<RatedCourse> Rate(const std::string& file, const RateOptions& options,
                                std::istream& in, std::ostream& err) {
    const auto bytes = ReadBytes(file, in);
    if (!bytes) {
        Complain(err, file, CourseErrorReason(bytes.Error()));
        return std::nullopt;
    }
    auto rated = RateCourseBytes(bytes.Value(), file);
    if (!rated) {
        Complain(err, file, RatingRefusalReason(rated.Error()));
        return std::nullopt;
    }
    RatedCourse course{file, std::move(rated).Value()};
    if (options.report) {
        course.report = ReportOfSheet(
            course.sheet,
            {.source = file, .rules = options.season.rules, .current = options.season.current});
    }
    return course;
}

// Rates the files or pools their rounds, as the options ask, onto `out`.
int RunOptions(const RateOptions& options, std::istream& in, std::ostream& out, std::ostream& err) {
    if (options.pool) {
        return RunPool(options, in, out, err);
    }
    // Several files share one table or array whether or not all of them could be rated, so
    // that the layout of the output depends only on the command line. Each course is written
    // whole or not at all: memory that runs out while one is written leaves none of it.
    std::ostringstream pending;
    const auto output = MakeOutput(options.format, pending, options.files.size() > 1,
                                   {.decimalComma = options.decimalComma}, options.tableWidth);
    const auto written = [&pending, &out] {
        out << pending.view();
        pending.str({});
        return static_cast<bool>(out);
    };
    bool allRated = true;
    for (const std::string_view file : options.files) {
        if (const auto course = Rate(std::string(file), options, in, err)) {
            output->Add(*course);
        } else {
            allRated = false;
        }
        if (!written()) {
            return 1; // the output cannot be written; the caller says why
        }
    }
    output->Finish();
    written();
    if (const std::string problem = output->Problem(); !problem.empty()) {
        Complain(err, problem);
        return 1;
    }
    return allRated ? 0 : 1;
}

// The ordinary files the run reads, however they are named: standard input for -.
std::vector<FileIdentity> FilesRead(const RateOptions& options) {
    std::vector<FileIdentity> read;
    for (const std::string_view file : options.files) {
        if (file == "-") {
            if (const auto input = OrdinaryFileOn(STDIN_FILENO)) {
                read.push_back(*input);
            }
        } else if (const auto input = InputFile::Open(std::string(file), FileKinds::Ordinary)) {
            read.push_back(input.Value().Identity());
        }
    }
    return read;
}

// Whether the file to write is one of those to read, which writing it would lose.
bool WritesAnInput(const RateOptions& options, std::optional<FileIdentity> output) {
    const auto read = FilesRead(options);
    return output && std::find(read.begin(), read.end(), *output) != read.end();
}

int RefuseToWriteAnInput(const std::string& file, std::ostream& err) {
    Complain(err, file, Worded("--output names a file that is also read: choose another file"));
    return 2;
}

// A workbook is binary, and a terminal would show it as noise.
bool RefusesTerminal(const RateOptions& options, bool isTerminal, std::ostream& err) {
    if (options.format != OutputFormat::Xlsx || !isTerminal) {
        return false;
    }
    Complain(err, Worded("--format xlsx writes a workbook, which a terminal cannot show: give "
                         "--output FILE, or send standard output to a file or a pipe"));
    return true;
}

// The output of the run on standard output.
int RunToStandardOutput(const RateOptions& options, std::istream& in, std::ostream& out,
                        std::ostream& err, bool outIsTerminal) {
    if (RefusesTerminal(options, outIsTerminal, err)) {
        return 2;
    }
    return RunOptions(options, in, out, err);
}

// The output of the run written as a stream to another open descriptor, such as
// --output /dev/fd/3: where it stands and as it was opened (appending, say), never replaced.
int RunToDescriptor(const RateOptions& options, int descriptor, std::istream& in,
                    std::ostream& err) {
    const std::string file(options.output);
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) {
        Complain(err, file,
                 flags < 0 ? Worded("cannot write it: descriptor %1 is not open",
                                    {std::to_string(descriptor)})
                           : Worded("cannot write it: descriptor %1 is open for reading only",
                                    {std::to_string(descriptor)}));
        return 1;
    }
    if (RefusesTerminal(options, ::isatty(descriptor) == 1, err)) {
        return 2;
    }
    std::ostringstream written;
    const int status = RunOptions(options, in, written, err);
    if (const int failure = WriteAll(descriptor, written.view())) {
        Complain(err, file, Worded("cannot write it: %1", {LowerFirst(SystemReason(failure))}));
        return 1;
    }
    return status;
}

// The output of the run written whole to --output's file, replacing it only once complete;
// a run that writes nothing leaves the file as it was. Where the file cannot be replaced,
// that is said before any file is read, rather than after all the work.
int RunToFile(const RateOptions& options, std::istream& in, std::ostream& err) {
    const std::string file(options.output);
    const auto existing = InputFile::Open(file, FileKinds::Ordinary);
    if (WritesAnInput(options,
                      existing ? std::optional(existing.Value().Identity()) : std::nullopt)) {
        return RefuseToWriteAnInput(file, err);
    }
    const auto cannotWrite = [&](const ReplaceFailure& failure) {
        struct stat status {};
        const bool existed = ::stat(file.c_str(), &status) == 0;
        Complain(err, file,
                 existed ? Worded("cannot write it: %1; the file was left as it was",
                                  {ReplaceFailureWords(failure)})
                         : Worded("cannot write it: %1; nothing was written",
                                  {ReplaceFailureWords(failure)}));
        return 1;
    };
    if (const auto replaceable = CheckReplaceable(file); !replaceable) {
        return cannotWrite(replaceable.Error());
    }
    std::ostringstream written;
    const int status = RunOptions(options, in, written, err);
    if (written.view().empty()) {
        return status;
    }
    if (const auto replaced = ReplaceFile(file, written.view()); !replaced) {
        return cannotWrite(replaced.Error());
    }
    return status;
}

// The output of the run where --output sends it: - and a name of standard output are
// standard output, a name of another open descriptor is that descriptor, and any other name
// a file, replaced whole.
int RunToOutput(const RateOptions& options, std::istream& in, std::ostream& out, std::ostream& err,
                bool outIsTerminal) {
    if (options.output == "-") {
        return RunToStandardOutput(options, in, out, err, outIsTerminal);
    }
    const auto followed = FollowLinks(std::string(options.output));
    const auto descriptor = followed ? followed.Value().descriptor : std::nullopt;
    if (!descriptor) {
        return RunToFile(options, in, err); // which says why links are not followed
    }
    if (WritesAnInput(options, OrdinaryFileOn(*descriptor))) {
        return RefuseToWriteAnInput(std::string(options.output), err);
    }
    if (*descriptor == STDOUT_FILENO) {
        return RunToStandardOutput(options, in, out, err, outIsTerminal);
    }
    return RunToDescriptor(options, *descriptor, in, err);
}

// Runs the command line; RunRate words what runs out of memory.
int RunRateOrThrow(const std::vector<std::string_view>& args, std::istream& in, std::ostream& out,
                   std::ostream& err, bool outIsTerminal, std::size_t terminalWidth) {
    std::string complaint;
    auto options = ParseRateOptions(args, complaint);
    if (!options) {
        // One line that names the fault, not the whole help over it.
        Complain(err, complaint);
        err << Worded("see holecraft-rate --help") << '\n';
        return 2;
    }
    if (options->help) {
        RateUsage(out);
        return 0;
    }
    if (options->version) {
        out << RateProgram << ' ' << HOLECRAFT_VERSION << '\n';
        return 0;
    }
    // A file or a pipe takes the whole rows, as scripts read them; a terminal as wide as it is.
    options->tableWidth = outIsTerminal && options->output.empty() ? terminalWidth : 0;
    if (!options->output.empty()) {
        return RunToOutput(*options, in, out, err, outIsTerminal);
    }
    return RunToStandardOutput(*options, in, out, err, outIsTerminal);
}

} // namespace

int RunRate(const std::vector<std::string_view>& args, std::istream& in, std::ostream& out,
            std::ostream& err, bool outIsTerminal, std::size_t terminalWidth) {
    try {
        return RunRateOrThrow(args, in, out, err, outIsTerminal, terminalWidth);
    } catch (const std::bad_alloc&) {
        Complain(err, Worded("out of memory: the work needs more memory than the system lets this "
                             "program have (ulimit -v, or a container's limit), and stopped; no "
                             "analysis or course was printed in part"));
        return 1;
    }
}

} // namespace holecraft
