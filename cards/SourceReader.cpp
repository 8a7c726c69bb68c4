#include "cards/SourceReader.h"

#include "cards/GroupPars.h"
#include "cards/HeaderSearch.h"
#include "cards/ScorecardReader.h"
#include "coursefile/CourseFormat.h"
#include "coursefile/CourseRating.h"
#include "rounds/EntryChecks.h"
#include "sheet/MustAgree.h"

#include <algorithm>
#include <cerrno>

#include "text/Worded.h"
#include <sys/stat.h>
#include <unistd.h>

namespace holecraft {

namespace {

// Enough of a file's start to tell a scorecard export by its first line.
constexpr std::size_t StartBytes = std::size_t{64} * 1024;

class SourceReader {
public:
    SourceReader(std::string_view name, PooledRounds& pooled, std::istream& in)
        : name_(name), pooled_(pooled), in_(in) {}

    SourceStep Read() {
        if (name_ == "-") {
            if (pooled_.standardInputRead) {
                return Refused(SourceError::Kind::GivenTwice, "-");
            }
            pooled_.standardInputRead = true;
            more_ = MoreOf(in_);
            if (auto done = SeenBefore(StandardInputIdentity()); !done) {
                return done;
            }
        } else {
            auto opened = InputFile::Open(name_, KindsFor(name_));
            if (!opened) {
                return ReadFailed(std::move(opened).Error());
            }
            file_.emplace(std::move(opened).Value());
            more_ = MoreOf(*file_);
            if (auto done = SeenBefore(file_->Identity()); !done) {
                return done;
            }
        }
        std::string start;
        if (auto done = ReadStart(start); !done) {
            return done;
        }
        if (LooksLikeBinaryWorkbook(start)) {
            SourceError error = Refused(SourceError::Kind::Spreadsheet);
            error.spreadsheet = SourceError::Spreadsheet::Xls;
            return error;
        }
        if (LooksLikeZip(start)) {
            return ReadWorkbook(std::move(start));
        }
        return LooksLikeScorecards(start) ? ReadCards(start) : ReadCourse(std::move(start));
    }

private:
    SourceError Refused(SourceError::Kind kind, std::string otherName = {}) const {
        return {.kind = kind, .name = name_, .otherName = std::move(otherName)};
    }

    // The rounds of each group so far.
    std::vector<std::size_t> GroupSizes() const {
        std::vector<std::size_t> sizes;
        for (const RoundGroup& group : pooled_.groups.Groups()) {
            sizes.push_back(group.pool.Size());
        }
        return sizes;
    }

    // The rounds this file gave each group, those it started included.
    std::vector<int> RoundsByGroupSince(const std::vector<std::size_t>& before) const {
        const std::vector<std::size_t> after = GroupSizes();
        std::vector<int> rounds;
        for (std::size_t g = 0; g < after.size(); ++g) {
            rounds.push_back(static_cast<int>(after[g] - (g < before.size() ? before[g] : 0)));
        }
        return rounds;
    }

    // The cards this file gave each group that were given before, counted once.
    std::vector<int> DuplicatesByGroupSince(const std::vector<int>& before) const {
        std::vector<int> duplicates;
        const auto& groups = pooled_.groups.Groups();
        for (std::size_t g = 0; g < groups.size(); ++g) {
            duplicates.push_back(groups[g].duplicates - (g < before.size() ? before[g] : 0));
        }
        return duplicates;
    }
    std::vector<int> GroupDuplicates() const { return DuplicatesByGroupSince({}); }

    // A file written to while it was read may have given rows of two versions, or lost some.
    bool ChangedWhileRead() const { return file_ && file_->Changed(); }

    SourceError ReadFailed(std::string reason) const {
        return {.kind = SourceError::Kind::ReadFailed, .name = name_, .reason = std::move(reason)};
    }

    // Standard input redirected from a file is that file, and may be named as well.
    static std::optional<FileIdentity> StandardInputIdentity() {
        struct stat status {};
        if (::fstat(STDIN_FILENO, &status) != 0 || !S_ISREG(status.st_mode)) {
            return std::nullopt;
        }
        return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                            static_cast<std::uint64_t>(status.st_ino)};
    }

    SourceStep SeenBefore(std::optional<FileIdentity> identity) {
        if (!identity || (identity->device == 0 && identity->inode == 0)) {
            return {};
        }
        for (const auto& [seen, name] : pooled_.files) {
            if (seen == *identity) {
                return Refused(SourceError::Kind::GivenTwice, name);
            }
        }
        pooled_.files.emplace_back(*identity, name_);
        return {};
    }

    // Reads on into the bytes until `enough` says so or the file ends.
    template <typename Enough> SourceStep ReadOn(std::string& bytes, Enough enough) {
        char buffer[16 * 1024];
        while (!enough(bytes)) {
            const long got = more_(buffer, sizeof buffer);
            if (got < 0) {
                return ReadFailed(SystemReason(errno));
            }
            if (got == 0) {
                break;
            }
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
        return {};
    }

    // Enough lines to find a header below a title, however lines end.
    SourceStep ReadStart(std::string& start) {
        return ReadOn(start, [](const std::string& bytes) {
            const auto ends = std::count(bytes.begin(), bytes.end(), '\n') +
                              std::count(bytes.begin(), bytes.end(), '\r');
            return ends > 2L * (HeaderSearch::MostTitleLines + 2) || bytes.size() >= StartBytes;
        });
    }

    // A workbook's sheet of cards, read as an export of the same cards: whole, as a zip is
    // read from its end.
    SourceStep ReadWorkbook(std::string bytes) {
        if (auto done = ReadOn(
                bytes, [](const std::string& read) { return read.size() > MostWorkbookBytes; });
            !done) {
            return done;
        }
        if (bytes.size() > MostWorkbookBytes) {
            return Refused(SourceError::Kind::TooLarge);
        }
        auto text = CardsSheetText(bytes, sheet_);
        if (!text) {
            WorkbookFault fault = std::move(text).Error();
            if (fault.kind == WorkbookFault::Kind::OpenDocument) {
                SourceError error = Refused(SourceError::Kind::Spreadsheet);
                error.spreadsheet = SourceError::Spreadsheet::Ods;
                return error;
            }
            SourceError error = Refused(SourceError::Kind::Workbook);
            error.workbook = std::move(fault);
            return error;
        }
        bytes.clear();
        bytes.shrink_to_fit();
        inMemory_ = true;
        return ReadCards(text.Value());
    }

    SourceStep ReadCards(const std::string& start) {
        const PoolGroups::Mark before = pooled_.groups.Now();
        const std::size_t roundsBefore = pooled_.groups.Rounds();
        const std::vector<std::size_t> groupsBefore = GroupSizes();
        const std::vector<int> duplicatesBefore = GroupDuplicates();
        const ReadMore nothingMore = [](char*, std::size_t) { return 0L; };
        auto read = inMemory_ ? ReadScorecards(start, nothingMore, name_, pooled_.groups)
                    : file_   ? ReadScorecardsOf(*file_, start, name_, pooled_.groups)
                              : ReadScorecards(start, more_, name_, pooled_.groups);
        if (!read) {
            return SourceError{.kind = SourceError::Kind::Cards,
                               .name = name_,
                               .cards = std::move(read).Error(),
                               .sheet = sheet_};
        }
        if (ChangedWhileRead()) {
            pooled_.groups.Restore(before);
            return Refused(SourceError::Kind::Changed);
        }
        const CardsRead& cards = read.Value();
        if (auto done = TakeGroupPars(cards); !done) {
            pooled_.groups.Restore(before);
            pooled_.groupPars.resize(pooled_.groups.Groups().size());
            return done;
        }
        if (cards.strokeIndex) {
            if (auto done = TakeStrokeIndex(*cards.strokeIndex); !done) {
                pooled_.groups.Restore(before);
                return done;
            }
        }
        RoundSource source{.name = name_,
                           .kind = RoundSource::Kind::Scorecards,
                           .rounds = static_cast<int>(pooled_.groups.Rounds() - roundsBefore),
                           .roundsByGroup = RoundsByGroupSince(groupsBefore),
                           .withoutScore = cards.withoutScore,
                           .duplicates = cards.duplicates,
                           .duplicatesByGroup = DuplicatesByGroupSince(duplicatesBefore),
                           .secondRounds = cards.secondRounds,
                           .handicapColumn = cards.handicapColumn,
                           .rowAHole = cards.layout == CardLayout::Long,
                           .strokeIndexLine = cards.strokeIndexLine};
        for (const LabelledRow& row : cards.passedOver) {
            source.passedOver.push_back({LabelWord(row.label), row.line});
        }
        for (const EntryOfCard& entry : cards.entriesToCheck) {
            // A card the filter passed over has no group, and needs no second look.
            if (const auto place = pooled_.groups.Find(entry.course, entry.tee, entry.gender)) {
                const auto kind = entry.extraText ? EntryToCheck::Kind::ExtraText
                                                  : EntryToCheck::Kind::FarAbovePar;
                source.entriesToCheck.push_back({.entry = {kind, {}, entry.text, entry.strokes},
                                                 .line = entry.line,
                                                 .hole = entry.hole,
                                                 .group = *place});
            }
        }
        source.entriesUnkept = cards.entriesUnkept;
        pooled_.sources.push_back(std::move(source));
        return {};
    }

    static std::string LabelWord(RowLabel label) {
        switch (label) {
        // Translators: the labels of rows of an export that are no cards.
        case RowLabel::Length:
            return Worded("length");
        case RowLabel::Total:
            return Worded("total");
        case RowLabel::Average:
            return Worded("average");
        case RowLabel::Header:
            return Worded("header repeated");
        case RowLabel::None:
        case RowLabel::Par:
        case RowLabel::StrokeIndex:
            break;
        }
        return Worded("label");
    }

    // The card in use that an export gives must agree with one given before.
    SourceStep TakeStrokeIndex(const std::array<int, HoleCount>& card) {
        return TakeFirstOrAgree(pooled_.strokeIndex, pooled_.strokeIndexFrom, card,
                                SourceError::Kind::IndexesDisagree);
    }

    // A row of the whole card kept with the file that gave it first; one unlike it is
    // refused with the first hole apart and both values.
    template <typename Value>
    SourceStep TakeFirstOrAgree(std::optional<std::array<Value, HoleCount>>& kept,
                                std::string& keptFrom, const std::array<Value, HoleCount>& given,
                                SourceError::Kind kind) {
        if (!kept) {
            keptFrom = name_;
        }
        const auto apart = KeepFirstOrAgree(kept, given);
        if (!apart) {
            return {};
        }
        SourceError error = Refused(kind, keptFrom);
        error.hole = *apart;
        error.value = given[static_cast<std::size_t>(*apart - 1)];
        error.otherValue = (*kept)[static_cast<std::size_t>(*apart - 1)];
        return error;
    }

    SourceError NotRecognised(std::string_view bytes) const {
        SourceError error = Refused(SourceError::Kind::NotRecognised);
        if (bytes.starts_with(Utf8ByteOrderMark)) {
            bytes.remove_prefix(Utf8ByteOrderMark.size());
        }
        const std::string_view first = bytes.substr(0, bytes.find_first_of("\r\n"));
        const std::string_view line = first.substr(0, 4096);
        // A line whose quotes are amiss is shown whole.
        auto fields = SplitLine(line, SeparatorOf(line));
        error.columns = fields ? std::move(fields).Value() : std::vector{std::string(line)};
        return error;
    }

    SourceStep ReadCourse(std::string bytes) {
        // Up to a byte past the limit, so that a larger file is seen to be larger.
        if (auto done = ReadOn(
                bytes, [](const std::string& read) { return read.size() > CourseFileLimit; });
            !done) {
            return done;
        }
        if (ChangedWhileRead()) {
            return Refused(SourceError::Kind::Changed);
        }
        // A table that is no export the reader knows would be read as nonsense; a file of
        // too many entries is refused as a course file below.
        if (const auto fault = CourseShape(bytes);
            fault && fault->kind == CourseShapeFault::Kind::Separator) {
            return NotRecognised(bytes);
        }
        auto rated = RateCourseBytes(bytes, name_);
        if (!rated) {
            if (auto* stop = std::get_if<CalcStop>(&rated.Error())) {
                return SourceError{.kind = SourceError::Kind::Calc, .name = name_, .calc = *stop};
            }
            // It may have been meant as an export whose header was not recognised.
            return SourceError{.kind = SourceError::Kind::NotEither,
                               .name = name_,
                               .course = std::get<CourseError>(rated.Error())};
        }
        const ScoreSheet& sheet = rated.Value();
        if (auto done = TakeCoursePars(ParsOfSheet(sheet)); !done) {
            return done;
        }
        const RoundPool rounds = PoolOfSheet(sheet);
        if (pooled_.groups.Rounds() + rounds.Size() > RoundPool::MaxRounds) {
            return Refused(SourceError::Kind::TooManyRounds);
        }
        // A course file names no course, tee or gender: its rounds are one group.
        const std::size_t roundsBefore = pooled_.groups.Rounds();
        const std::vector<std::size_t> groupsBefore = GroupSizes();
        for (std::size_t r = 0; r < rounds.Size(); ++r) {
            if (pooled_.groups.Add({}, rounds.Strokes(r), std::nullopt).tooManyGroups) {
                return Refused(SourceError::Kind::TooManyGroups);
            }
        }
        RoundSource source{.name = name_,
                           .kind = RoundSource::Kind::CourseFile,
                           .rounds = static_cast<int>(pooled_.groups.Rounds() - roundsBefore),
                           .roundsByGroup = RoundsByGroupSince(groupsBefore)};
        // As --report notes them, where the rounds have a group (the filter may pass them over).
        if (const auto place = pooled_.groups.Find({}, {}, {})) {
            for (const EntryToCheck& entry : EntriesToCheck(sheet)) {
                source.entriesToCheck.push_back({.entry = entry, .group = *place});
            }
        }
        pooled_.sources.push_back(std::move(source));
        return {};
    }

    // A course file gives all 18 pars or none: a hole it leaves without a positive par would
    // be taken as par 0, and its difficulty as its raw mean.
    SourceStep TakeCoursePars(const Pars& pars) {
        std::vector<int> missing;
        for (std::size_t h = 0; h < HoleCount; ++h) {
            if (!(pars[h] > 0)) {
                missing.push_back(static_cast<int>(h + 1));
            }
        }
        if (missing.size() == HoleCount) {
            return {};
        }
        if (!missing.empty()) {
            SourceError error = Refused(SourceError::Kind::SomePars);
            error.holes = std::move(missing);
            return error;
        }
        return TakePars(pars);
    }

    // The pars of a course file, or --par, must agree with those given before, by any file.
    SourceStep TakePars(const Pars& pars) {
        if (auto done = TakeFirstOrAgree(pooled_.pars, pooled_.parsFrom, pars,
                                         SourceError::Kind::ParsDisagree);
            !done) {
            return done;
        }
        for (const auto& given : pooled_.groupPars) {
            if (given) {
                if (auto done = Agree({pars, name_}, *given); !done) {
                    return done;
                }
            }
        }
        return {};
    }

    // The pars an export's par rows give each of its groups: each must agree with those the
    // group was given before, and with the pars of every course.
    SourceStep TakeGroupPars(const CardsRead& cards) {
        auto groups = ParsOfGroups(cards);
        if (!groups) {
            return SourceError{.kind = SourceError::Kind::Cards,
                               .name = name_,
                               .cards = std::move(groups).Error()};
        }
        std::vector<std::optional<ParsGiven>> taken = pooled_.groupPars;
        taken.resize(pooled_.groups.Groups().size());
        for (const ExportGroupPars& group : groups.Value()) {
            // A group the filter passed over has no place.
            const auto place = pooled_.groups.Find(group.course, group.tee, group.gender);
            if (!place) {
                continue;
            }
            const ParsGiven given{group.pars, name_, group.line, group.overruledLine};
            if (pooled_.pars) {
                if (auto done = Agree(given, {*pooled_.pars, pooled_.parsFrom}); !done) {
                    return done;
                }
            }
            if (taken[*place]) {
                if (auto done = Agree(given, *taken[*place]); !done) {
                    return done;
                }
            } else {
                taken[*place] = given;
            }
        }
        pooled_.groupPars = std::move(taken);
        return {};
    }

    // Refused where the pars of `mine` differ from those given `before`, on the first hole
    // apart, with where each came from.
    static SourceStep Agree(const ParsGiven& mine, const ParsGiven& before) {
        const auto apart = std::mismatch(mine.pars.begin(), mine.pars.end(), before.pars.begin());
        if (apart.first == mine.pars.end()) {
            return {};
        }
        const auto hole = static_cast<std::size_t>(apart.first - mine.pars.begin());
        const auto where = [](const ParsGiven& given) {
            return given.line > 0 ? Worded("%1 (the par row on line %2)",
                                           {given.from, std::to_string(given.line)})
                                  : given.from;
        };
        return SourceError{.kind = SourceError::Kind::ParsDisagree,
                           .name = where(mine),
                           .hole = static_cast<int>(hole + 1),
                           .value = mine.pars[hole],
                           .otherValue = before.pars[hole],
                           .otherName = where(before)};
    }

    std::string name_;
    PooledRounds& pooled_;
    std::istream& in_;
    std::optional<InputFile> file_;
    // A workbook's sheet of cards, read from memory as the text of an export, and its name.
    bool inMemory_ = false;
    std::string sheet_;
    ReadMore more_;
};

} // namespace

SourceStep PoolSource(std::string_view name, std::istream& in, PooledRounds& pooled) {
    return SourceReader(name, pooled, in).Read();
}

} // namespace holecraft
