#include "RateCommand.h"

#include "CalcStopReason.h"
#include "Calculate.h"
#include "CourseErrorText.h"
#include "CourseFile.h"
#include "RatedCourse.h"
#include "SheetTexts.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace holecraft {

namespace {

constexpr const char* Program = "holecraft-rate";

using Format = OutputFormat;

struct Options {
    Format format = Format::Table;
    std::vector<std::string_view> files; // into the arguments, so that many names cost little
    bool report = false;
    std::optional<CurrentCard> current; // implies the report
    bool help = false;
    bool version = false;
};

void Usage(std::ostream& out) {
    out << "Usage: holecraft-rate [--format table|csv|json] [--report] [--current LIST] FILE...\n"
           "Rates the holes of each course file: reads it as Holecraft's LOAD does, runs\n"
           "CALC, and prints the sheet. A FILE of - reads standard input.\n"
           "\n"
           "  --format FORMAT  table (the default), csv or json\n"
           "  --report         add each hole's figures (rounds counted, mean, standard\n"
           "                   deviation, score mix), a suggested stroke index by the\n"
           "                   six-triad method, the decisions the rounds cannot settle,\n"
           "                   and notes\n"
           "  --current LIST   the stroke index on the card today, holes 1 to 18 (each of\n"
           "                   1 to 18 once, by commas: 7,11,3,...), to set beside the\n"
           "                   suggestion; implies --report\n"
           "  --help           show this help and exit\n"
           "  --version        show the version and exit\n"
           "\n"
           "Exit status: 0 when every file was rated, 1 when one could not be, 2 on wrong\n"
           "usage.\n";
}

std::optional<Format> FormatNamed(std::string_view name) {
    if (name == "table") {
        return Format::Table;
    }
    if (name == "csv") {
        return Format::Csv;
    }
    if (name == "json") {
        return Format::Json;
    }
    return std::nullopt;
}

// "7,11,3,..." as a card: 18 indexes, each of 1 to 18 once.
std::optional<CurrentCard> ParseCard(std::string_view list) {
    CurrentCard card{};
    std::array<bool, HoleCount + 1> seen{};
    std::size_t hole = 0;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string_view item = list.substr(start, comma - start);
        int index = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), index);
        if (error != std::errc() || end != item.data() + item.size() || item.empty() || index < 1 ||
            index > HoleCount || seen[static_cast<std::size_t>(index)] || hole == HoleCount) {
            return std::nullopt;
        }
        seen[static_cast<std::size_t>(index)] = true;
        card[hole++] = index;
        start = comma + 1;
    }
    if (hole != HoleCount) {
        return std::nullopt;
    }
    return card;
}

// The value of an option at args[i], given as --name=VALUE or as the next argument (which
// i then moves past); nothing when the next argument is missing.
std::optional<std::string_view> OptionValue(const std::vector<std::string_view>& args,
                                            std::size_t& i, std::string_view name) {
    if (args[i] != name) {
        return args[i].substr(name.size() + 1);
    }
    if (i + 1 < args.size()) {
        return args[++i];
    }
    return std::nullopt;
}

// The options, or the complaint about them.
std::optional<Options> ParseOptions(const std::vector<std::string_view>& args,
                                    std::string& complaint) {
    Options options;
    options.files.reserve(args.size());
    bool onlyFiles = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (onlyFiles || arg == "-" || !arg.starts_with("-")) {
            options.files.push_back(arg);
        } else if (arg == "--") {
            onlyFiles = true;
        } else if (arg == "--report") {
            options.report = true;
        } else if (arg == "--help") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--current" || arg.starts_with("--current=")) {
            const auto list = OptionValue(args, i, "--current");
            if (!list) {
                complaint = "--current needs the 18 indexes of the card, holes 1 to 18";
                return std::nullopt;
            }
            options.current = ParseCard(*list);
            if (!options.current) {
                complaint = "--current needs 18 indexes by commas, holes 1 to 18, each of 1 to "
                            "18 once: '" +
                            std::string(*list) + "' is not such a card";
                return std::nullopt;
            }
            options.report = true;
        } else if (arg == "--format" || arg.starts_with("--format=")) {
            const auto name = OptionValue(args, i, "--format");
            if (!name) {
                complaint = "--format needs a value: table, csv or json";
                return std::nullopt;
            }
            const auto format = FormatNamed(*name);
            if (!format) {
                complaint = "unknown format '" + std::string(*name) + "': use table, csv or json";
                return std::nullopt;
            }
            options.format = *format;
        } else {
            complaint = "unknown option '" + std::string(arg) + "'";
            return std::nullopt;
        }
    }
    if (options.files.empty() && !options.help && !options.version) {
        complaint = "no course file given";
        return std::nullopt;
    }
    return options;
}

// Loads and calculates one course, or says on err why it could not.
std::optional<RatedCourse> Rate(const std::string& file, const Options& options, std::istream& in,
                                std::ostream& err) {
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
        const bool handedOver = file.starts_with("/dev/fd/") || file == "/dev/stdin" ||
                                file.starts_with("/proc/self/fd/");
        error = LoadCourseFile(course.sheet, file,
                               handedOver ? FileKinds::OrdinaryOrPipe : FileKinds::Ordinary);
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
        course.analysis = AnalyseCourse(course.sheet);
        course.current = options.current;
    }
    return course;
}

} // namespace

int RunRate(const std::vector<std::string_view>& args, std::istream& in, std::ostream& out,
            std::ostream& err) {
    std::string complaint;
    const auto options = ParseOptions(args, complaint);
    if (!options) {
        err << Program << ": " << complaint << "\n\n";
        Usage(err);
        return 2;
    }
    if (options->help) {
        Usage(out);
        return 0;
    }
    if (options->version) {
        out << Program << ' ' << HOLECRAFT_VERSION << '\n';
        return 0;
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
