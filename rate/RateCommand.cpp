#include "rate/RateCommand.h"

#include "coursefile/CourseFile.h"
#include "coursefile/CourseRating.h"
#include "files/InputFile.h"
#include "files/ReplaceFile.h"
#include "rate/Complaint.h"
#include "rate/PoolCommand.h"
#include "rate/RateOptions.h"
#include "report/CourseErrorWords.h"
#include "report/CourseOutput.h"
#include "season/SheetReport.h"

#include <algorithm>
#include <new>
#include <optional>
#include <sstream>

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
                                   {.decimalComma = options.decimalComma});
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

// Whether the file to write is one of those to read, which writing it would lose.
bool WritesAnInput(const RateOptions& options) {
    const auto output = InputFile::Open(std::string(options.output), FileKinds::Ordinary);
    if (!output) {
        return false; // not there yet, or not a file to read: nothing to lose
    }
    return std::any_of(options.files.begin(), options.files.end(), [&](std::string_view file) {
        const auto input = InputFile::Open(std::string(file), FileKinds::Ordinary);
        return input && input.Value().Identity() == output.Value().Identity();
    });
}

// The output of the run written whole to --output's file, replacing it only once complete;
// a run that writes nothing leaves the file as it was.
int RunToFile(const RateOptions& options, std::istream& in, std::ostream& err) {
    const std::string file(options.output);
    if (WritesAnInput(options)) {
        Complain(err, file, "--output names a file that is also read: choose another file");
        return 2;
    }
    std::ostringstream written;
    const int status = RunOptions(options, in, written, err);
    if (written.view().empty()) {
        return status;
    }
    if (const auto replaced = ReplaceFile(file, written.view()); !replaced) {
        Complain(err, file,
                 "cannot write it: " + ReplaceFailureWords(replaced.Error()) +
                     "; the file was left as it was");
        return 1;
    }
    return status;
}

// Runs the command line; RunRate words what runs out of memory.
int RunRateOrThrow(const std::vector<std::string_view>& args, std::istream& in, std::ostream& out,
                   std::ostream& err, bool outIsTerminal) {
    std::string complaint;
    const auto options = ParseRateOptions(args, complaint);
    if (!options) {
        Complain(err, complaint);
        err << '\n';
        RateUsage(err);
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
    if (!options->output.empty()) {
        return RunToFile(*options, in, err);
    }
    if (options->format == OutputFormat::Xlsx && outIsTerminal) {
        Complain(err, "--format xlsx writes a workbook, which a terminal cannot show: give "
                      "--output FILE, or send standard output to a file or a pipe");
        return 2;
    }
    return RunOptions(*options, in, out, err);
}

} // namespace

int RunRate(const std::vector<std::string_view>& args, std::istream& in, std::ostream& out,
            std::ostream& err, bool outIsTerminal) {
    try {
        return RunRateOrThrow(args, in, out, err, outIsTerminal);
    } catch (const std::bad_alloc&) {
        Complain(err, "out of memory: the work needs more memory than the system lets this "
                      "program have (ulimit -v, or a container's limit), and stopped; no "
                      "analysis or course was printed in part");
        return 1;
    }
}

} // namespace holecraft
