#include "rate/PoolCommand.h"

#include "calc/CalcStopReason.h"
#include "calc/Calculate.h"
#include "cards/CardError.h"
#include "cards/ScorecardReader.h"
#include "coursefile/CourseErrorText.h"
#include "coursefile/CourseFile.h"
#include "report/ReportText.h"
#include "text/SafeText.h"
#include "text/Windows1252.h"

#include <cerrno>
#include <cstdio>
#include <random>

namespace holecraft {

namespace {

using Pars = std::array<double, HoleCount>;

// Enough of a file's start to tell a scorecard export by its first line.
constexpr std::size_t StartBytes = 64 * 1024;

// The rounds read so far, and where the pars came from.
struct Pooled {
    std::vector<RoundSource> sources;
    RoundPool pool;
    std::optional<Pars> pars;
    std::string parsFrom;
};

class SourceReader {
public:
    SourceReader(std::string_view name, Pooled& pooled, std::istream& in, std::ostream& err)
        : name_(name), standardInput_(name == "-"), pooled_(pooled), in_(in), err_(err) {}

    bool Read() {
        if (standardInput_) {
            more_ = MoreOf(in_);
        } else {
            auto opened = InputFile::Open(name_, KindsFor(name_));
            if (auto* reason = std::get_if<std::string>(&opened)) {
                return Refuse(*reason);
            }
            file_.emplace(std::move(std::get<InputFile>(opened)));
            more_ = MoreOf(*file_);
        }
        std::string start;
        if (!ReadStart(start)) {
            return false;
        }
        return LooksLikeScorecards(start) ? ReadCards(start) : ReadCourse(std::move(start));
    }

private:
    bool Refuse(const std::string& reason) {
        err_ << RateProgram << ": " << name_ << ": " << VisibleText(ValidUtf8(reason)) << '\n';
        return false;
    }

    // Reads on into the bytes until `enough` says so or the file ends.
    template <typename Enough> bool ReadOn(std::string& bytes, Enough enough) {
        char buffer[16 * 1024];
        while (!enough(bytes)) {
            const long got = more_(buffer, sizeof buffer);
            if (got < 0) {
                return Refuse(SystemReason(errno));
            }
            if (got == 0) {
                break;
            }
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
        return true;
    }

    bool ReadStart(std::string& start) {
        return ReadOn(start, [](const std::string& bytes) {
            return bytes.find('\n') != std::string::npos || bytes.size() >= StartBytes;
        });
    }

    bool ReadCards(const std::string& start) {
        const std::size_t before = pooled_.pool.Size();
        const auto read = ReadScorecards(start, more_, name_, pooled_.pool);
        if (const auto* error = std::get_if<CardError>(&read)) {
            return Refuse(CardErrorReason(*error));
        }
        const CardsRead& cards = std::get<CardsRead>(read);
        if (cards.pars && !TakePars(*cards.pars)) {
            pooled_.pool.Truncate(before);
            return false;
        }
        pooled_.sources.push_back({name_, RoundSource::Kind::Scorecards,
                                   static_cast<int>(pooled_.pool.Size() - before),
                                   cards.withoutScore});
        return true;
    }

    bool ReadCourse(std::string bytes) {
        // Up to a byte past the limit, so that a larger file is seen to be larger.
        if (!ReadOn(bytes, [](const std::string& read) { return read.size() > CourseFileLimit; })) {
            return false;
        }
        ScoreSheet sheet;
        if (const auto error = LoadCourseBytes(sheet, bytes, name_)) {
            // It may have been meant as an export whose header was not recognised.
            return Refuse(CourseErrorReason(*error) +
                          " (nor is it a scorecard export: its first line does not name columns "
                          "such as \"Hole 1\")");
        }
        if (const auto stop = Calculate(sheet)) {
            return Refuse(CalcStopLine(*stop));
        }
        if (!TakePars(ParsOfSheet(sheet))) {
            return false;
        }
        const RoundPool rounds = PoolOfSheet(sheet);
        if (pooled_.pool.Size() + rounds.Size() > RoundPool::MaxRounds) {
            return Refuse("more than 10,000,000 rounds in all, more than can be pooled");
        }
        for (std::size_t r = 0; r < rounds.Size(); ++r) {
            pooled_.pool.Add(rounds.Strokes(r));
        }
        pooled_.sources.push_back(
            {name_, RoundSource::Kind::CourseFile, static_cast<int>(rounds.Size())});
        return true;
    }

    // A source with any par gives all 18; they must agree with the pars so far.
    bool TakePars(const Pars& pars) {
        if (std::none_of(pars.begin(), pars.end(), [](double par) { return par != 0; })) {
            return true;
        }
        if (!pooled_.pars) {
            pooled_.pars = pars;
            pooled_.parsFrom = name_;
            return true;
        }
        for (std::size_t h = 0; h < HoleCount; ++h) {
            if (pars[h] != (*pooled_.pars)[h]) {
                err_ << RateProgram << ": the pars disagree on hole " << h + 1 << ": par "
                     << report::ParText((*pooled_.pars)[h]) << " in "
                     << VisibleText(ValidUtf8(pooled_.parsFrom)) << ", par "
                     << report::ParText(pars[h]) << " in " << VisibleText(ValidUtf8(name_)) << '\n';
                return false;
            }
        }
        return true;
    }

    std::string name_;
    bool standardInput_;
    Pooled& pooled_;
    std::istream& in_;
    std::ostream& err_;
    std::optional<InputFile> file_;
    ReadMore more_;
};

std::uint64_t SeedOfItsOwn() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

} // namespace

int RunPool(const RateOptions& options, std::istream& in, std::ostream& out, std::ostream& err) {
    Pooled pooled;
    if (options.pars) {
        pooled.pars = options.pars;
        pooled.parsFrom = "--par";
    }
    int refused = 0;
    for (const std::string_view file : options.files) {
        SourceReader reader(file, pooled, in, err);
        if (!reader.Read()) {
            ++refused;
        }
    }
    if (refused > 0) {
        err << RateProgram << ": no analysis printed: " << refused << " of the "
            << options.files.size() << " files could not be pooled, and the analysis is of all "
            << "of them or none\n";
        return 1;
    }
    if (!pooled.pars) {
        err << RateProgram
            << ": no pars: neither a course file nor a par row of the scorecards gives them; give "
               "them "
               "with --par, holes 1 to 18 (4,4,3,...)\n";
        return 1;
    }
    CourseReport report{.sources = std::move(pooled.sources),
                        .analysis = AnalyseRounds(*pooled.pars, pooled.pool),
                        .current = options.current};
    if (report.analysis.suggestion && options.resamples > 0) {
        const ResampleSettings settings{.resamples = options.resamples,
                                        .seed = options.seed.value_or(SeedOfItsOwn())};
        report.stability =
            ResampleStrokeIndex(*pooled.pars, pooled.pool, *report.analysis.suggestion, settings);
    }
    report.groups = CompareHandicapGroups(pooled.pool, options.low, options.high);
    WritePooledAnalysis(options.format, out, report);
    return out ? 0 : 1;
}

} // namespace holecraft
