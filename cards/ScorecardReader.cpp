#include "cards/ScorecardReader.h"

#include "cards/ReadInParts.h"
#include "sheet/MustAgree.h"

#include "calc/NumberRules.h"
#include "text/Blanks.h"
#include "text/DigitsValue.h"
#include "text/Windows1252.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>

namespace holecraft {

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

std::string_view Trimmed(std::string_view text) {
    return WithoutBlanks(text, LineBlanks);
}

// The value of one or more digits alone; 0 for anything else.
int WholeNumber(std::string_view text) {
    return DigitsValue<int>(text).value_or(0);
}

bool IsUtf16(std::string_view start) {
    return start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF");
}

} // namespace

bool LooksLikeScorecards(std::string_view start) {
    if (IsUtf16(start)) {
        return true;
    }
    if (start.starts_with(Utf8Mark)) {
        start.remove_prefix(Utf8Mark.size());
    }
    // The header may stand below a title or blank lines.
    for (int lines = 0; lines <= ScorecardReader::MostTitleLines && !start.empty();) {
        const std::size_t end = std::min(start.find_first_of("\r\n"), start.size());
        const std::string_view line = Trimmed(start.substr(0, end));
        if ((lines == 0 && IsSeparatorHint(line)) || IsScorecardHeader(line)) {
            return true;
        }
        lines += line.empty() ? 0 : 1;
        start.remove_prefix(std::min(end + 1, start.size()));
    }
    return false;
}

ScorecardReader::ScorecardReader(std::string name, PoolGroups& groups)
    : name_(std::move(name)), groups_(&groups), mark_(groups.Now()) {
    parserReady_ = csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI) == 0;
}

ScorecardReader::ScorecardReader(std::string name, const ScorecardReader& header)
    : name_(std::move(name)), groups_(nullptr), firstLine_(false),
      separatorHinted_(header.separatorHinted_), header_(header.header_),
      columns_(header.columns_) {
    parserReady_ = csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI) == 0;
    read_.separator = header.read_.separator;
    read_.layout = header.read_.layout;
    read_.handicapColumn = header.read_.handicapColumn;
    if (parserReady_) {
        csv_set_delim(&parser_, static_cast<unsigned char>(read_.separator));
    }
}

ScorecardReader::~ScorecardReader() {
    if (!finished_ && groups_) {
        groups_->Restore(mark_); // a file read only in part is not used
    }
    if (parserReady_) {
        csv_free(&parser_);
    }
}

void ScorecardReader::Fail(CardError error) {
    if (error_) {
        return;
    }
    // The cards parsed before the fault go to the groups first, which may stop at an earlier
    // line of their own.
    Flush();
    if (!error_) {
        error_ = std::move(error);
    }
    if (groups_) {
        groups_->Restore(mark_);
    }
}

void ScorecardReader::Flush() {
    if (!groups_ || parsed_.Empty()) {
        return;
    }
    const ParsedAdd added = groups_->AddParsed(parsed_);
    parsed_.Clear();
    read_.cards += added.added;
    read_.withoutScore += added.withoutScore;
    read_.withHandicap += added.withHandicap;
    if (added.stop == ParsedAdd::Stop::None) {
        return;
    }
    const CardError::Kind kind =
        added.stop == ParsedAdd::Stop::TooManyGroups ? CardError::Kind::TooManyGroups
        : added.stop == ParsedAdd::Stop::Full        ? CardError::Kind::TooManyRounds
                                                     : CardError::Kind::TooLarge;
    CardError error{kind, name_};
    error.line = added.line;
    error.column = kind == CardError::Kind::TooLarge ? added.hole : 0;
    error_ = std::move(error);
    groups_->Restore(mark_);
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
    const std::size_t fed = bytes.size();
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
        if (stopAfterHeader_ && columns_) {
            if (afterCarriageReturn_ && !bytes.empty() && bytes.front() == '\n') {
                afterCarriageReturn_ = false;
                bytes.remove_prefix(1);
            }
            headerEnd_ = fed - bytes.size();
            break;
        }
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
        if (IsSeparatorHint(line)) {
            separatorHinted_ = true;
            read_.separator = SeparatorOf(line);
            ++line_;
            return;
        }
    }
    if (std::memchr(line.data(), '\0', line.size()) != nullptr) {
        Fail(CardError{CardError::Kind::NotText, name_});
        return;
    }
    if (!columns_) {
        HeaderLine(line);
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
    if (columns_) {
        Card(); // the header is found line by line, before any row is parsed
    }
    spans_.clear();
    rowText_.clear();
    rowOpen_ = false;
    rowBytes_ = 0;
}

void ScorecardReader::HeaderLine(std::string_view line) {
    ++line_;
    line = Trimmed(line);
    if (line.empty()) {
        return; // blank lines above the header
    }
    const char separator = separatorHinted_ ? read_.separator : SeparatorOf(line);
    std::vector<std::string> fields = SplitLine(line, separator);
    if (!IsScorecardHeader(fields)) {
        // A title above the header, as some exports write, names no columns.
        if (++titleLines_ > MostTitleLines) {
            Fail(CardError{CardError::Kind::NoHeader, name_});
        }
        return;
    }
    read_.separator = separator;
    csv_set_delim(&parser_, static_cast<unsigned char>(separator));
    rowLine_ = line_;
    Header(std::move(fields));
}

void ScorecardReader::Header(std::vector<std::string> fields) {
    header_ = std::move(fields);
    ColumnProblem problem;
    columns_ = FindColumns(header_, problem);
    if (columns_) {
        read_.layout = columns_->layout;
        read_.handicapColumn = columns_->handicapName;
        return;
    }
    using Kind = CardError::Kind;
    if (problem.column > 0) {
        Fail(ErrorAt(Kind::SameColumn, problem.column - 1));
        error_->otherColumn = problem.otherColumn;
        return;
    }
    if (problem.beyondColumn > 0) {
        Fail(ErrorAt(Kind::HoleBeyond, problem.beyondColumn - 1));
        return;
    }
    const Kind kind = problem.shots        ? Kind::Shots
                      : problem.noRoundKey ? Kind::NoRoundKey
                      : problem.missingHoles.size() == 1 && problem.missingHoles[0] == 0
                          ? Kind::NoStrokes
                          : Kind::MissingHoles;
    CardError error{kind, name_};
    error.line = rowLine_;
    if (kind == Kind::MissingHoles) {
        error.holes = problem.missingHoles;
    }
    Fail(std::move(error));
}

bool ScorecardReader::ReadStrokes(const std::array<int, HoleCount>& holes, RoundStrokes& strokes) {
    for (std::size_t h = 0; h < HoleCount; ++h) {
        const int field = holes[h];
        const HoleEntry entry = ReadHoleEntry(FieldAt(static_cast<std::size_t>(field)));
        if (entry.kind == HoleEntry::Kind::Invalid) {
            Fail(ErrorAt(CardError::Kind::NotAScore, field));
            return false;
        }
        if (entry.strokes > MostHoleStrokes) {
            Fail(ErrorAt(CardError::Kind::TooManyStrokes, field));
            return false;
        }
        strokes[h] = entry.strokes;
    }
    return true;
}

std::optional<std::optional<double>> ScorecardReader::ReadHandicap(std::optional<int> column) {
    if (!column) {
        return std::optional<double>();
    }
    const auto entry = ReadHandicapEntry(FieldAt(static_cast<std::size_t>(*column)));
    if (!entry) {
        Fail(ErrorAt(CardError::Kind::NotAHandicap, *column));
        return std::nullopt;
    }
    return entry->given ? std::optional(entry->value) : std::nullopt;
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
    if (columns_->layout == CardLayout::Long) {
        HoleRow();
        return;
    }
    if (Labelled()) {
        return;
    }
    RoundStrokes strokes{};
    RoundStrokes second{};
    if (!ReadStrokes(columns_->hole, strokes) ||
        (columns_->secondRound && !ReadStrokes(*columns_->secondRound, second))) {
        return;
    }
    const auto handicap = ReadHandicap(columns_->handicap);
    if (!handicap) {
        return;
    }
    const CardFacts facts{FieldOf(columns_->course), FieldOf(columns_->tee),
                          FieldOf(columns_->gender), FieldOf(columns_->player),
                          FieldOf(columns_->date)};
    AddRound(strokes, facts, *handicap, false);
    // The back eighteen of a card of 36 holes is a round of its own, where it was played.
    if (!error_ && std::any_of(second.begin(), second.end(), [](double s) { return s > 0; })) {
        AddRound(second, facts, *handicap, true);
        ++read_.secondRounds;
    }
}

void ScorecardReader::AddRound(const RoundStrokes& strokes, const CardFacts& facts,
                               std::optional<double> handicap, bool second) {
    parsed_.Add(strokes, facts, handicap, second ? 1 : 0, rowLine_);
    // Cards go to the groups a few thousand at a time, which costs less a card than one by
    // one and keeps the parsed cards within a few hundred kilobytes.
    if (parsed_.Size() >= FlushCards) {
        Flush();
    }
}

bool ScorecardReader::Labelled() {
    for (const int field : columns_->text) {
        const RowLabel label = LabelOf(FieldAt(static_cast<std::size_t>(field)));
        switch (label) {
        case RowLabel::None:
            continue;
        case RowLabel::Par:
            ParRow(field);
            return true;
        case RowLabel::StrokeIndex:
            StrokeIndexRow(field);
            return true;
        case RowLabel::Length:
        case RowLabel::Total:
        case RowLabel::Average:
            read_.passedOver.push_back({label, rowLine_});
            return true;
        }
    }
    return false;
}

bool ScorecardReader::ParRow(int labelField) {
    std::array<double, HoleCount> pars{};
    for (std::size_t h = 0; h < HoleCount; ++h) {
        const int field = columns_->hole[h];
        const HoleEntry entry = ReadHoleEntry(FieldAt(static_cast<std::size_t>(field)));
        if (entry.kind != HoleEntry::Kind::Strokes || entry.strokes > MostHoleStrokes) {
            Fail(ErrorAt(CardError::Kind::NotAPar, field));
            return false;
        }
        pars[h] = entry.strokes;
    }
    if (!read_.pars) {
        parLine_ = rowLine_;
    }
    if (KeepFirstOrAgree(read_.pars, pars)) {
        Fail(ErrorAt(CardError::Kind::ParsDisagree, labelField));
        error_->otherLine = parLine_;
        return false;
    }
    return true;
}

bool ScorecardReader::StrokeIndexRow(int labelField) {
    std::array<int, HoleCount> card{};
    std::array<bool, HoleCount + 1> given{};
    for (std::size_t h = 0; h < HoleCount; ++h) {
        const int field = columns_->hole[h];
        const std::string_view text = Trimmed(FieldAt(static_cast<std::size_t>(field)));
        const int index = text.size() <= 2 ? WholeNumber(text) : 0;
        if (index < 1 || index > HoleCount || given[static_cast<std::size_t>(index)]) {
            Fail(ErrorAt(CardError::Kind::NotAnIndex, field));
            return false;
        }
        given[static_cast<std::size_t>(index)] = true;
        card[h] = index;
    }
    if (!read_.strokeIndex) {
        read_.strokeIndexLine = rowLine_;
    }
    if (KeepFirstOrAgree(read_.strokeIndex, card)) {
        Fail(ErrorAt(CardError::Kind::IndexesDisagree, labelField));
        error_->otherLine = read_.strokeIndexLine;
        return false;
    }
    return true;
}

void ScorecardReader::HoleRow() {
    const int holeField = *columns_->holeNumber;
    const std::string_view holeText = Trimmed(FieldAt(static_cast<std::size_t>(holeField)));
    const int hole = holeText.size() <= 2 ? WholeNumber(holeText) : 0;
    if (hole < 1 || hole > HoleCount) {
        Fail(ErrorAt(CardError::Kind::NotAHole, holeField));
        return;
    }
    const auto h = static_cast<std::size_t>(hole - 1);
    const int strokesField = *columns_->strokes;
    const HoleEntry entry = ReadHoleEntry(FieldAt(static_cast<std::size_t>(strokesField)));
    if (entry.kind == HoleEntry::Kind::Invalid) {
        Fail(ErrorAt(CardError::Kind::NotAScore, strokesField));
        return;
    }
    if (entry.strokes > MostHoleStrokes) {
        Fail(ErrorAt(CardError::Kind::TooManyStrokes, strokesField));
        return;
    }
    if (columns_->par && !HolePar(h)) {
        return;
    }
    // A card is told apart by its key, or by its player and day.
    const std::string key = columns_->roundKey
                                ? std::string(Trimmed(FieldOf(columns_->roundKey)))
                                : std::string(Trimmed(FieldOf(columns_->date))) + " " +
                                      std::string(Trimmed(FieldOf(columns_->player)));
    const auto twice = [&](int otherLine) {
        Fail(ErrorAt(CardError::Kind::HoleTwice, holeField));
        error_->key = ValidUtf8(key);
        error_->holes = {hole};
        error_->otherLine = otherLine;
    };
    if (longDone_.contains(key)) {
        twice(0);
        return;
    }
    auto [found, fresh] = longCards_.try_emplace(key);
    LongCard& card = found->second;
    if (fresh) {
        const auto handicap = ReadHandicap(columns_->handicap);
        if (!handicap) {
            return;
        }
        card.handicap = *handicap;
        card.course = FieldOf(columns_->course);
        card.tee = FieldOf(columns_->tee);
        card.gender = FieldOf(columns_->gender);
        card.player = FieldOf(columns_->player);
        card.date = FieldOf(columns_->date);
    }
    if (card.lines[h] != 0) {
        twice(card.lines[h]);
        return;
    }
    card.lines[h] = rowLine_;
    card.strokes[h] = entry.strokes;
    if (++card.holes < HoleCount) {
        return;
    }
    AddRound(card.strokes, {card.course, card.tee, card.gender, card.player, card.date},
             card.handicap, false);
    longDone_.insert(key);
    longCards_.erase(found);
}

bool ScorecardReader::HolePar(std::size_t h) {
    const int field = *columns_->par;
    const std::string_view text = Trimmed(FieldAt(static_cast<std::size_t>(field)));
    if (text.empty()) {
        return true;
    }
    const HoleEntry entry = ReadHoleEntry(text);
    if (entry.kind != HoleEntry::Kind::Strokes || entry.strokes > MostHoleStrokes) {
        Fail(ErrorAt(CardError::Kind::NotAPar, field));
        return false;
    }
    if (longParLines_[h] != 0 && longPars_[h] != entry.strokes) {
        Fail(ErrorAt(CardError::Kind::ParsDisagree, field));
        error_->otherLine = longParLines_[h];
        return false;
    }
    longPars_[h] = entry.strokes;
    longParLines_[h] = rowLine_;
    return true;
}

void ScorecardReader::FinishLongCards() {
    // The card begun first of those not whole, so that the same file always names the same.
    const LongCard* first = nullptr;
    const std::string* key = nullptr;
    int firstLine = 0;
    for (const auto& [cardKey, card] : longCards_) {
        const int line = *std::min_element(card.lines.begin(), card.lines.end(), [](int a, int b) {
            return (a == 0 ? INT_MAX : a) < (b == 0 ? INT_MAX : b);
        });
        if (!first || line < firstLine) {
            first = &card;
            key = &cardKey;
            firstLine = line;
        }
    }
    if (first) {
        CardError error{CardError::Kind::CardLacksHoles, name_};
        error.line = firstLine;
        error.key = ValidUtf8(*key);
        for (int h = 1; h <= HoleCount; ++h) {
            if (first->lines[static_cast<std::size_t>(h - 1)] == 0) {
                error.holes.push_back(h);
            }
        }
        Fail(std::move(error));
        return;
    }
    if (std::all_of(longParLines_.begin(), longParLines_.end(),
                    [](int line) { return line > 0; })) {
        read_.pars = longPars_;
    }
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
        CardError error{titleLines_ > 0 ? CardError::Kind::NoHeader : CardError::Kind::MissingHoles,
                        name_};
        error.line = 1;
        for (int h = 1; h <= HoleCount && titleLines_ == 0; ++h) {
            error.holes.push_back(h);
        }
        Fail(std::move(error));
    }
    if (!error_ && columns_ && columns_->layout == CardLayout::Long) {
        FinishLongCards();
    }
    if (!error_) {
        Flush();
    }
    if (!error_ && groups_) {
        const OnceCounted once = groups_->CountOnce();
        read_.duplicates += once.duplicates;
        read_.cards -= once.duplicates;
        read_.withHandicap -= once.withHandicap;
    }
    if (error_) {
        return *error_;
    }
    finished_ = true;
    return read_;
}

namespace {

// The rounds of every group into one pool, all or none; one group into an empty pool is
// moved there whole.
std::optional<CardError> CopyInto(PoolGroups& groups, RoundPool& pool, const std::string& name) {
    if (pool.Empty() && groups.Groups().size() == 1 &&
        groups.Groups().front().pool.MaxSize() == pool.MaxSize()) {
        pool = *groups.TakeOnlyPool();
        return std::nullopt;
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
    return std::nullopt;
}

} // namespace

std::variant<CardsRead, CardError> ReadScorecards(std::string_view start, const ReadMore& more,
                                                  const std::string& name, RoundPool& pool) {
    PoolGroups groups({}, pool.MaxSize() - pool.Size());
    auto read = ReadScorecards(start, more, name, groups);
    if (!std::holds_alternative<CardsRead>(read)) {
        return read;
    }
    if (auto error = CopyInto(groups, pool, name)) {
        return *error;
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
    InputFile& file = std::get<InputFile>(opened);
    PoolGroups groups({}, pool.MaxSize() - pool.Size());
    if (auto read = ReadInParts(file, path, groups)) {
        if (auto error = CopyInto(groups, pool, path)) {
            return *error;
        }
        return *read;
    }
    return ReadScorecards({}, MoreOf(file), path, pool);
}

} // namespace holecraft
