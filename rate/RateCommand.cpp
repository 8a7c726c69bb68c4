#include "rate/RateCommand.h"

#include "calc/CalcStopReason.h"
#include "calc/Calculate.h"
#include "coursefile/CourseErrorText.h"
#include "coursefile/CourseFile.h"
#include "rate/PoolCommand.h"
#include "rate/RateOptions.h"
#include "report/CourseOutput.h"
#include "sheet/SheetTexts.h"

#include <optional>

namespace holecraft {

namespace {

constexpr const char* Program = "holecraft-rate";

// Loads and calculates one course, or says on err why it could not.
std::optional<RatedCourse> Rate(const std::string& file, const RateOptions& options,
                                std::istream& in, std::ostream& err) {
    RatedCourse course{file, ScoreSheet{}};
    std::optional<CourseError> error;
    if (file == "-") {
        std::string bytes;
        error = ReadCourseStream(in, file, bytes);
        if (!error) {
            error = LoadCourseBytes(course.sheet, bytes, file);
        }
    } else {
        // A pipe named on the command line (bash's <(...) gives /dev/fd/63) is read as
        // standard input is; any other name must be an ordinary file.
        error = LoadCourseFile(course.sheet, file, KindsFor(file));
    }
    if (error) {
        err << Program << ": " << file << ": " << CourseErrorReason(*error) << '\n';
        return std::nullopt;
    }
    course.sheet.Set(Group::CName, 0, CourseLine(file));
    if (const auto stop = Calculate(course.sheet)) {
        err << Program << ": " << file << ": " << CalcStopLine(*stop) << '\n';
        return std::nullopt;
    }
    if (options.report) {
        course.report = CourseReport{.sources = {{file, RoundSource::Kind::CourseFile}},
                                     .analysis = AnalyseCourse(course.sheet),
                                     .current = options.current};
        course.report->sources.front().rounds = course.report->analysis.rounds;
    }
    return course;
}

} // namespace

int RunRate(const std::vector<std::string_view>& args, std::istream& in, std::ostream& out,
            std::ostream& err) {
    std::string complaint;
    const auto options = ParseRateOptions(args, complaint);
    if (!options) {
        err << Program << ": " << complaint << "\n\n";
        RateUsage(err);
        return 2;
    }
    if (options->help) {
        RateUsage(out);
        return 0;
    }
    if (options->version) {
        out << Program << ' ' << HOLECRAFT_VERSION << '\n';
        return 0;
    }
    if (options->pool) {
        return RunPool(*options, in, out, err);
    }
    // Several files share one table or array whether or not all of them could be rated, so
    // that the layout of the output depends only on the command line.
    const auto output = MakeOutput(options->format, out, options->files.size() > 1);
    bool allRated = true;
    for (const std::string_view file : options->files) {
        if (const auto course = Rate(std::string(file), *options, in, err)) {
            output->Add(*course);
        } else {
            allRated = false;
        }
        if (!out) {
            return 1; // the output cannot be written; the caller says why
        }
    }
    output->Finish();
    return allRated ? 0 : 1;
}

} // namespace holecraft
