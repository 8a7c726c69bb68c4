#include "cards/ScorecardReader.h"

#include "calc/NumberRules.h"
#include "text/Windows1252.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace holecraft {

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsUtf16(std::string_view start) {
    return start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF");
}

} // namespace

HoleEntry ReadHoleEntry(std::string_view text) {
    // Strokes as cards give them, one or two digits, need no more than this.
    if (!text.empty() && text.size() <= 2 && text.front() >= '1' && text.front() <= '9' &&
        (text.size() == 1 || (text[1] >= '0' && text[1] <= '9'))) {
        const int strokes =
            text.size() == 1 ? text[0] - '0' : (text[0] - '0') * 10 + (text[1] - '0');
        return {HoleEntry::Kind::Strokes, static_cast<double>(strokes)};
    }
    text = Trimmed(text);
    if (text.empty() || MarksNoScore(text)) {
        return {HoleEntry::Kind::NoScore};
    }
    const double strokes = LeadingNumber(text);
    if (strokes > 0 && std::isfinite(strokes)) {
        return {HoleEntry::Kind::Strokes, strokes};
    }
    return {HoleEntry::Kind::Invalid};
}

std::optional<HandicapEntry> ReadHandicapEntry(std::string_view text) {
    text = Trimmed(text);
    if (text.empty()) {
        return HandicapEntry{};
    }
    const bool plus = text.front() == '+' || text.front() == '-';
    if (plus) {
        text.remove_prefix(1);
    }
    double whole = 0;
    double fraction = 0;
    double scale = 1;
    bool digits = false;
    bool point = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digits = true;
            if (point) {
                scale /= 10;
                fraction += (c - '0') * scale;
            } else {
                whole = whole * 10 + (c - '0');
            }
        } else if ((c == '.' || c == ',') && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digits || whole > 1000) {
        return std::nullopt;
    }
    const double value = whole + fraction;
    return HandicapEntry{true, plus ? -value : value};
}

bool LooksLikeScorecards(std::string_view start) {
    if (IsUtf16(start)) {
        return true;
    }
    if (start.starts_with(Utf8Mark)) {
        start.remove_prefix(Utf8Mark.size());
    }
    const std::string_view firstLine = start.substr(0, start.find_first_of("\r\n"));
    return IsSeparatorHint(firstLine) || IsScorecardHeader(firstLine);
}

ScorecardReader::ScorecardReader(std::string name, PoolGroups& groups)
    : name_(std::move(name)), groups_(groups), mark_(groups.Now()) {
    parserReady_ = csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI) == 0;
}

ScorecardReader::~ScorecardReader() {
    if (!finished_) {
        groups_.Restore(mark_); // a file read only in part is not used
    }
    if (parserReady_) {
        csv_free(&parser_);
    }
}

void ScorecardReader::Fail(CardError error) {
    if (!error_) {
        error_ = std::move(error);
        groups_.Restore(mark_);
    }
}

CardError ScorecardReader::ErrorAt(CardError::Kind kind, int field) const {
    CardError error{kind, name_};
    error.line = field < static_cast<int>(spans_.size())
                     ? spans_[static_cast<std::size_t>(field)].line
                     : line_;
    error.column = field + 1;
    if (field < static_cast<int>(header_.size())) {
        error.columnName = ValidUtf8(header_[static_cast<std::size_t>(field)]);
    }
    if (field < static_cast<int>(spans_.size())) {
        error.text = ValidUtf8(FieldAt(static_cast<std::size_t>(field)));
    }
    return error;
}

std::optional<CardError> ScorecardReader::Feed(std::string_view bytes) {
    if (!parserReady_) {
        Fail(CardError{CardError::Kind::ReadFailed, name_, SystemReason(ENOMEM)});
    }
    while (!error_ && !bytes.empty()) {
        if (afterCarriageReturn_) {
            afterCarriageReturn_ = false;
            if (bytes.front() == '\n') {
                ParseLineFeed(); // the rest of a CR LF, whose line is counted
                bytes.remove_prefix(1);
                continue;
            }
        }
        const std::size_t end = LineEnd(bytes);
        if (end == std::string_view::npos) {
            carry_.append(bytes);
            if (carry_.size() > LongestLine) {
                CardError error{CardError::Kind::LongLine, name_};
                error.line = line_ + 1;
                Fail(std::move(error));
            }
            break;
        }
        afterCarriageReturn_ = bytes[end] == '\r';
        if (carry_.empty()) {
            FeedLine(bytes.substr(0, end + 1));
        } else {
            carry_.append(bytes.substr(0, end + 1));
            const std::string line = std::move(carry_);
            carry_.clear();
            FeedLine(line);
        }
        bytes.remove_prefix(end + 1);
    }
    return error_;
}

std::size_t ScorecardReader::LineEnd(std::string_view bytes) {
    // Two searches for one byte each are much faster than one for either of two.
    const void* found = std::memchr(bytes.data(), '\n', bytes.size());
    const std::size_t newline =
        found ? static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data())
              : std::string_view::npos;
    const std::size_t before = std::min(newline, bytes.size());
    const void* carriage = std::memchr(bytes.data(), '\r', before);
    if (!carriage) {
        return newline;
    }
    const auto at = static_cast<std::size_t>(static_cast<const char*>(carriage) - bytes.data());
    return at + 1 == newline ? newline : at; // CR LF, or a CR alone
}

void ScorecardReader::ParseLineFeed() {
    csv_parse(&parser_, "\n", 1, OnField, OnRowEnd, this);
}

void ScorecardReader::StartLine(std::string_view line) {
    ++line_;
    if (!rowOpen_ && Trimmed(line).size() > 0) {
        rowOpen_ = true;
        rowLine_ = line_;
        nextFieldLine_ = line_;
    }
}

void ScorecardReader::FeedLine(std::string_view line) {
    if (firstLine_) {
        firstLine_ = false;
        if (IsUtf16(line)) {
            Fail(CardError{CardError::Kind::Utf16, name_});
            return;
        }
        if (line.starts_with(Utf8Mark)) {
            line.remove_prefix(Utf8Mark.size());
        }
        read_.separator = SeparatorOf(line);
        csv_set_delim(&parser_, static_cast<unsigned char>(read_.separator));
        if (IsSeparatorHint(line)) {
            ++line_;
            return;
        }
    }
    if (std::memchr(line.data(), '\0', line.size()) != nullptr) {
        Fail(CardError{CardError::Kind::NotText, name_});
        return;
    }
    StartLine(line);
    if (rowOpen_) {
        rowBytes_ += line.size();
        if (rowBytes_ > LongestRow) {
            CardError error{CardError::Kind::LongRow, name_};
            error.line = rowLine_;
            Fail(std::move(error));
            return;
        }
    }
    const std::size_t used = csv_parse(&parser_, line.data(), line.size(), OnField, OnRowEnd, this);
    if (error_) {
        return;
    }
    if (used < line.size()) {
        Fail(ErrorAt(CardError::Kind::BadQuote, static_cast<int>(spans_.size())));
        error_->line = line_;
        return;
    }
    if (csv_get_buffer_size(&parser_) > LongestField) {
        Fail(ErrorAt(CardError::Kind::LongField, static_cast<int>(spans_.size())));
        error_->line = nextFieldLine_;
    }
}

void ScorecardReader::OnField(void* text, std::size_t size, void* self) {
    static_cast<ScorecardReader*>(self)->Field(
        std::string_view(static_cast<const char*>(text), text ? size : 0));
}

void ScorecardReader::OnRowEnd(int, void* self) {
    static_cast<ScorecardReader*>(self)->RowEnd();
}

void ScorecardReader::Field(std::string_view text) {
    spans_.push_back({rowText_.size(), text.size(), nextFieldLine_});
    rowText_.append(text);
    nextFieldLine_ = line_;
}

void ScorecardReader::RowEnd() {
    if (error_) {
        return;
    }
    if (!columns_) {
        Header();
    } else {
        Card();
    }
    spans_.clear();
    rowText_.clear();
    rowOpen_ = false;
    rowBytes_ = 0;
}

void ScorecardReader::Header() {
    header_.clear();
    for (std::size_t f = 0; f < spans_.size(); ++f) {
        header_.emplace_back(FieldAt(f));
    }
    ColumnProblem problem;
    columns_ = FindColumns(header_, problem);
    if (columns_) {
        return;
    }
    if (problem.column > 0) {
        Fail(ErrorAt(CardError::Kind::SameColumn, problem.column - 1));
        error_->otherColumn = problem.otherColumn;
        return;
    }
    CardError error{CardError::Kind::MissingHoles, name_};
    error.line = rowLine_;
    error.holes = problem.missingHoles;
    Fail(std::move(error));
}

void ScorecardReader::Card() {
    const std::size_t expected = static_cast<std::size_t>(columns_->fieldCount);
    bool empty = true;
    for (std::size_t f = 0; f < spans_.size(); ++f) {
        empty = empty && Trimmed(FieldAt(f)).empty();
    }
    if (empty) {
        return; // a row of separators only, as spreadsheets leave below the last card
    }
    // Fields past the header's count that are empty are a trailing separator; any other
    // would move the later entries into the wrong columns.
    bool extra = spans_.size() < expected;
    for (std::size_t f = expected; f < spans_.size(); ++f) {
        extra = extra || !Trimmed(FieldAt(f)).empty();
    }
    if (extra) {
        CardError error{CardError::Kind::FieldCount, name_};
        error.line = rowLine_;
        error.fields = static_cast<int>(spans_.size());
        error.expected = columns_->fieldCount;
        Fail(std::move(error));
        return;
    }
    if (columns_->label && SaysPar(FieldAt(static_cast<std::size_t>(*columns_->label)))) {
        ParRow();
        return;
    }
    RoundStrokes strokes{};
    for (std::size_t h = 0; h < HoleCount; ++h) {
        const int field = columns_->hole[h];
        const HoleEntry entry = ReadHoleEntry(FieldAt(static_cast<std::size_t>(field)));
        if (entry.kind == HoleEntry::Kind::Invalid) {
            Fail(ErrorAt(CardError::Kind::NotAScore, field));
            return;
        }
        strokes[h] = entry.strokes;
    }
    std::optional<double> handicap;
    if (columns_->handicap) {
        const auto entry =
            ReadHandicapEntry(FieldAt(static_cast<std::size_t>(*columns_->handicap)));
        if (!entry) {
            Fail(ErrorAt(CardError::Kind::NotAHandicap, *columns_->handicap));
            return;
        }
        if (entry->given) {
            handicap = entry->value;
        }
    }
    const CardFacts facts{FieldOf(columns_->course), FieldOf(columns_->tee),
                          FieldOf(columns_->gender), FieldOf(columns_->player),
                          FieldOf(columns_->date)};
    const GroupAdd grouped = groups_.Add(facts, strokes, handicap);
    if (grouped.tooManyGroups) {
        CardError error{CardError::Kind::TooManyGroups, name_};
        error.line = rowLine_;
        Fail(std::move(error));
        return;
    }
    const PoolAdd& added = grouped.pool;
    switch (added.kind) {
    case PoolAdd::Kind::Added:
        break;
    case PoolAdd::Kind::NoStroke:
        ++read_.withoutScore;
        return;
    case PoolAdd::Kind::Full: {
        CardError error{CardError::Kind::TooManyRounds, name_};
        error.line = rowLine_;
        Fail(std::move(error));
        return;
    }
    case PoolAdd::Kind::TooLarge:
        Fail(ErrorAt(CardError::Kind::TooLarge, columns_->hole[added.hole - 1]));
        return;
    }
    ++read_.cards;
    read_.withHandicap += handicap ? 1 : 0;
}

bool ScorecardReader::ParRow() {
    std::array<double, HoleCount> pars{};
    for (std::size_t h = 0; h < HoleCount; ++h) {
        const int field = columns_->hole[h];
        const HoleEntry entry = ReadHoleEntry(FieldAt(static_cast<std::size_t>(field)));
        if (entry.kind != HoleEntry::Kind::Strokes) {
            Fail(ErrorAt(CardError::Kind::NotAPar, field));
            return false;
        }
        pars[h] = entry.strokes;
    }
    if (read_.pars && *read_.pars != pars) {
        Fail(ErrorAt(CardError::Kind::ParsDisagree, *columns_->label));
        error_->otherLine = parLine_;
        return false;
    }
    read_.pars = pars;
    parLine_ = rowLine_;
    return true;
}

std::variant<CardsRead, CardError> ScorecardReader::Finish() {
    if (!error_ && !carry_.empty()) {
        const std::string line = std::move(carry_);
        carry_.clear();
        FeedLine(line);
    }
    if (!error_) {
        if (csv_fini(&parser_, OnField, OnRowEnd, this) != 0 && !error_) {
            CardError error{CardError::Kind::UnclosedQuote, name_};
            error.line = nextFieldLine_;
            Fail(std::move(error));
        }
    }
    if (!error_ && !columns_) {
        CardError error{CardError::Kind::MissingHoles, name_};
        error.line = 1;
        for (int h = 1; h <= HoleCount; ++h) {
            error.holes.push_back(h);
        }
        Fail(std::move(error));
    }
    if (error_) {
        return *error_;
    }
    finished_ = true;
    return read_;
}

std::variant<CardsRead, CardError> ReadScorecards(std::string_view start, const ReadMore& more,
                                                  const std::string& name, RoundPool& pool) {
    PoolGroups groups({}, pool.MaxSize() - pool.Size());
    auto read = ReadScorecards(start, more, name, groups);
    if (!std::holds_alternative<CardsRead>(read)) {
        return read;
    }
    const std::size_t before = pool.Size();
    for (const RoundGroup& group : groups.Groups()) {
        for (std::size_t r = 0; r < group.pool.Size(); ++r) {
            const PoolAdd added =
                pool.Add(group.pool.Strokes(r), group.pool.Handicap(r), group.pool.Player(r));
            if (!added.Added()) {
                pool.Truncate(before);
                return CardError{added.kind == PoolAdd::Kind::Full ? CardError::Kind::TooManyRounds
                                                                   : CardError::Kind::TooLarge,
                                 name};
            }
        }
    }
    return read;
}

std::variant<CardsRead, CardError> ReadScorecards(std::string_view start, const ReadMore& more,
                                                  const std::string& name, PoolGroups& groups) {
    ScorecardReader reader(name, groups);
    if (auto error = reader.Feed(start)) {
        return *error;
    }
    std::vector<char> buffer(256 * 1024);
    while (true) {
        const long got = more(buffer.data(), buffer.size());
        if (got < 0) {
            const int failure = errno;
            return CardError{CardError::Kind::ReadFailed, name, SystemReason(failure)};
        }
        if (got == 0) {
            break;
        }
        if (auto error =
                reader.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)))) {
            return *error;
        }
    }
    return reader.Finish();
}

ReadMore MoreOf(InputFile& file) {
    return [&file](char* buffer, std::size_t size) { return file.ReadSome(buffer, size); };
}

ReadMore MoreOf(std::istream& in) {
    return [&in](char* buffer, std::size_t size) -> long {
        in.read(buffer, static_cast<std::streamsize>(size));
        if (in.bad()) {
            errno = EIO;
            return -1;
        }
        return static_cast<long>(in.gcount());
    };
}

std::variant<CardsRead, CardError> ReadScorecardFile(const std::string& path, FileKinds kinds,
                                                     RoundPool& pool) {
    auto opened = InputFile::Open(path, kinds);
    if (auto* reason = std::get_if<std::string>(&opened)) {
        return CardError{CardError::Kind::ReadFailed, path, std::move(*reason)};
    }
    return ReadScorecards({}, MoreOf(std::get<InputFile>(opened)), path, pool);
}

} // namespace holecraft
