#include "cards/CardColumns.h"

#include "cards/HeaderWords.h"
#include "text/Blanks.h"
#include "text/DigitsValue.h"
#include "text/FoldedText.h"
#include "text/Windows1252.h"
#include "text/Words.h"

#include <algorithm>
#include <initializer_list>
#include <unordered_map>
#include <utility>

namespace holecraft {

namespace {

// How many bytes of blank stand at i: a blank, a tab, a line end, or a no-break space in
// UTF-8 or in Windows-1252 (a byte A0 after plain ASCII, where UTF-8 would not have it).
std::size_t BlankAt(std::string_view text, std::size_t i) {
    const char c = text[i];
    const bool afterAscii = i == 0 || static_cast<unsigned char>(text[i - 1]) < 0x80;
    if (IsBlankIn(c, LineBlanks) || (c == '\xA0' && afterAscii)) {
        return 1;
    }
    return c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0' ? 2 : 0;
}

// The name as compared: UTF-8, no blanks, case folded and normalised.
std::string Comparable(std::string_view name) {
    const std::string utf8 = ValidUtf8(name);
    std::string out;
    bool ascii = true;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (const std::size_t blank = BlankAt(utf8, i)) {
            i += blank - 1;
            continue;
        }
        ascii = ascii && static_cast<unsigned char>(utf8[i]) < 0x80;
        out += AsciiLower(utf8[i]);
    }
    // Most names are plain ASCII, which lowering alone folds.
    return ascii ? out : FoldedText(out);
}

// A hole's number from 1 to 99 from digits alone, leading zeros allowed; 0 for anything
// else. Numbers past 18 are holes of a card of 36 holes, or of none.
int HoleNumber(std::string_view digits) {
    const auto number = digits.size() <= 3 ? DigitsValue<int>(digits) : std::nullopt;
    return number && *number <= 99 ? *number : 0;
}

// A name as column names and row labels are compared: as names are, and without the marks
// that exports put between words ("Hole_7", "Handicap-Index", "S.I.", "Hole 7 (Strokes)").
std::string KeyOf(std::string_view name) {
    std::string key = Comparable(name);
    std::erase_if(key,
                  [](char c) { return c == '-' || c == '_' || c == '.' || c == '(' || c == ')'; });
    return key;
}

bool OneOf(std::string_view key, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), key) != names.end();
}

bool AnyOf(std::string_view key, std::span<const std::string_view> words) {
    return std::any_of(words.begin(), words.end(),
                       [key](std::string_view word) { return KeyOf(word) == key; });
}

// "hole7", "h7", "loch7", "trou7", "7", and the first with "strokes", "score" or "gross" (or
// the same in another language) after it.
int HoleOfColumn(std::string_view key) {
    bool prefixed = false;
    for (const std::string_view word : HoleWords()) {
        if (key.starts_with(word)) {
            key.remove_prefix(word.size());
            prefixed = true;
            break;
        }
    }
    const std::size_t digits = std::min(key.find_first_not_of("0123456789"), key.size());
    const std::string_view after = key.substr(digits);
    if (!after.empty() && !(prefixed && AnyOf(after, StrokesWords()))) {
        return 0;
    }
    return HoleNumber(key.substr(0, digits));
}

// What a header word names, by its key; the table of every language, compared once.
std::optional<ColumnMeaning::Kind> KindOfWord(const std::string& key) {
    static const auto kinds = [] {
        std::unordered_map<std::string, ColumnMeaning::Kind> found;
        for (const HeaderWord& word : HeaderWords()) {
            found.emplace(KeyOf(word.word), word.kind);
        }
        return found;
    }();
    const auto at = kinds.find(key);
    return at != kinds.end() ? std::optional(at->second) : std::nullopt;
}

} // namespace

std::string ComparableName(std::string_view name) {
    return Comparable(name);
}

std::string ComparableGroup(std::string_view course, std::string_view tee,
                            std::string_view gender) {
    return ComparableName(course) + '\n' + ComparableName(tee) + '\n' + ComparableName(gender);
}

bool IsCourseHandicapName(std::string_view name) {
    return AnyOf(KeyOf(name), CourseHandicapWords());
}

ColumnMeaning MeaningOf(std::string_view name) {
    const std::string key = KeyOf(name);
    if (const auto kind = KindOfWord(key)) {
        return {*kind};
    }
    if (const int hole = HoleOfColumn(key)) {
        return {ColumnMeaning::Kind::Hole, hole};
    }
    return {};
}
RowLabel LabelOf(std::string_view field) {
    // Read for every text field of every card, so it makes no copy: the field's letters in
    // lower case, without blanks and the marks between words, in a small buffer; anything
    // longer than a label, or not plain ASCII, is none.
    char letters[24];
    std::size_t size = 0;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (const std::size_t blank = BlankAt(field, i)) {
            i += blank - 1;
            continue;
        }
        if (c == '-' || c == '_' || c == '.' || c == '(' || c == ')') {
            continue;
        }
        if (size == sizeof letters || static_cast<unsigned char>(c) >= 0x80) {
            return RowLabel::None;
        }
        letters[size++] = AsciiLower(c);
        // No label begins otherwise: a date or a name is none at its first letter.
        if (size == 1 &&
            std::string_view("adghilmpstvy").find(letters[0]) == std::string_view::npos) {
            return RowLabel::None;
        }
    }
    const std::string_view key(letters, size);
    if (key == "par") {
        return RowLabel::Par;
    }
    // In English, then the other languages' words that are plain ASCII.
    if (OneOf(key, {"strokeindex", "si", "hcp", "hdcp", "handicap", "index", "vorgabe", "indice",
                    "slagindex"})) {
        return RowLabel::StrokeIndex;
    }
    if (OneOf(key, {"yards", "yardage", "yds", "metres", "meters", "length", "distance", "meter",
                    "longueur", "metros", "distancia", "metri", "lunghezza", "lengte", "langd"})) {
        return RowLabel::Length;
    }
    if (OneOf(key, {"total", "totals", "sum", "gesamt", "summe", "totale", "totaal", "summa"})) {
        return RowLabel::Total;
    }
    if (OneOf(key, {"average", "avg", "mean", "durchschnitt", "moyenne", "promedio", "media",
                    "gemiddelde", "snitt"})) {
        return RowLabel::Average;
    }
    return RowLabel::None;
}

namespace {

// Takes a column of one meaning, refusing a second of it.
bool TakeOnce(std::optional<int>& column, int field, ColumnProblem& problem) {
    if (column) {
        problem.column = field + 1;
        problem.otherColumn = *column + 1;
        return false;
    }
    column = field;
    return true;
}

// The holes of a row a card: 1 to 18, and 19 to 36 where a card has 36.
bool TakeHoles(const std::vector<ColumnMeaning>& meanings, CardColumns& columns,
               ColumnProblem& problem) {
    std::array<int, std::size_t{2} * HoleCount> holes{};
    holes.fill(-1);
    bool pastEighteen = false;
    for (int field = 0; field < columns.fieldCount; ++field) {
        const ColumnMeaning& meaning = meanings[static_cast<std::size_t>(field)];
        if (meaning.kind != ColumnMeaning::Kind::Hole) {
            columns.text.push_back(field);
            continue;
        }
        if (meaning.hole > 2 * HoleCount) {
            problem.beyondColumn = field + 1;
            return false;
        }
        int& at = holes[static_cast<std::size_t>(meaning.hole - 1)];
        if (at >= 0) {
            problem.column = field + 1;
            problem.otherColumn = at + 1;
            return false;
        }
        at = field;
        pastEighteen = pastEighteen || meaning.hole > HoleCount;
    }
    const int last = pastEighteen ? 2 * HoleCount : HoleCount;
    for (int h = 1; h <= last; ++h) {
        if (holes[static_cast<std::size_t>(h - 1)] < 0) {
            problem.missingHoles.push_back(h);
        }
    }
    if (!problem.missingHoles.empty()) {
        return false;
    }
    std::copy_n(holes.begin(), HoleCount, columns.hole.begin());
    if (pastEighteen) {
        columns.secondRound.emplace();
        std::copy_n(holes.begin() + HoleCount, HoleCount, columns.secondRound->begin());
    }
    return true;
}

std::optional<CardColumns> ColumnsOrProblem(const std::vector<std::string>& header,
                                            ColumnProblem& problem) {
    CardColumns columns;
    columns.fieldCount = static_cast<int>(header.size());
    columns.hole.fill(-1);
    std::vector<ColumnMeaning> meanings;
    bool wide = false;
    for (const std::string& name : header) {
        meanings.push_back(MeaningOf(name));
        wide = wide || meanings.back().kind == ColumnMeaning::Kind::Hole;
        if (meanings.back().kind == ColumnMeaning::Kind::Shot) {
            problem.shots = true;
            return std::nullopt;
        }
    }
    if (!wide && std::none_of(meanings.begin(), meanings.end(), [](const ColumnMeaning& m) {
            return m.kind == ColumnMeaning::Kind::HoleNumber;
        })) {
        for (int h = 1; h <= HoleCount; ++h) {
            problem.missingHoles.push_back(h);
        }
        return std::nullopt;
    }
    columns.layout = wide ? CardLayout::Wide : CardLayout::Long;
    for (int field = 0; field < columns.fieldCount; ++field) {
        std::optional<int>* single = nullptr;
        switch (meanings[static_cast<std::size_t>(field)].kind) {
        case ColumnMeaning::Kind::Handicap:
            single =
                wide || !AnyOf(KeyOf(header[static_cast<std::size_t>(field)]), HoleIndexWords())
                    ? &columns.handicap
                    : nullptr;
            break;
        case ColumnMeaning::Kind::Date:
            single = &columns.date;
            break;
        case ColumnMeaning::Kind::Player:
            single = &columns.player;
            break;
        case ColumnMeaning::Kind::Course:
            single = &columns.course;
            break;
        case ColumnMeaning::Kind::Tee:
            single = &columns.tee;
            break;
        case ColumnMeaning::Kind::Gender:
            single = &columns.gender;
            break;
        // A row a card may well have a column of its total or a round's number; only a row
        // a hole reads them.
        case ColumnMeaning::Kind::HoleNumber:
            single = wide ? nullptr : &columns.holeNumber;
            break;
        case ColumnMeaning::Kind::Strokes:
            single = wide ? nullptr : &columns.strokes;
            break;
        case ColumnMeaning::Kind::Par:
            single = wide ? nullptr : &columns.par;
            break;
        case ColumnMeaning::Kind::RoundKey:
            single = wide ? nullptr : &columns.roundKey;
            break;
        case ColumnMeaning::Kind::Other:
        case ColumnMeaning::Kind::Hole:
        case ColumnMeaning::Kind::Shot:
            break;
        }
        if (single && !TakeOnce(*single, field, problem)) {
            return std::nullopt;
        }
    }
    if (columns.date) {
        columns.dateName = ValidUtf8(header[static_cast<std::size_t>(*columns.date)]);
    }
    if (columns.handicap) {
        columns.handicapName = ValidUtf8(header[static_cast<std::size_t>(*columns.handicap)]);
        columns.courseHandicap = IsCourseHandicapName(columns.handicapName);
    }
    if (wide) {
        return TakeHoles(meanings, columns, problem) ? std::optional(columns) : std::nullopt;
    }
    if (!columns.strokes) {
        // Rows a hole without strokes but with where each shot lay are a list of shots.
        problem.shots = std::any_of(header.begin(), header.end(), [](const std::string& name) {
            return OneOf(KeyOf(name), {"lie", "distance", "distancetopin", "distancetohole",
                                       "startdistance", "enddistance", "result", "penalty", "lat",
                                       "lon", "latitude", "longitude"});
        });
        if (!problem.shots) {
            problem.missingHoles.push_back(0);
        }
        return std::nullopt;
    }
    if (!columns.roundKey && !(columns.date && columns.player)) {
        problem.noRoundKey = true;
        return std::nullopt;
    }
    return columns;
}

} // namespace

Result<CardColumns, ColumnProblem> FindColumns(const std::vector<std::string>& header) {
    ColumnProblem problem;
    if (auto columns = ColumnsOrProblem(header, problem)) {
        return std::move(*columns);
    }
    return problem;
}

bool IsScorecardHeader(const std::vector<std::string>& fields) {
    int known = 0;
    bool holes = false;
    bool onlyNumbers = true;
    std::array<bool, 100> numbered{};
    for (const std::string& name : fields) {
        const ColumnMeaning meaning = MeaningOf(name);
        known += meaning.kind != ColumnMeaning::Kind::Other ? 1 : 0;
        holes = holes || meaning.kind == ColumnMeaning::Kind::Hole ||
                meaning.kind == ColumnMeaning::Kind::HoleNumber ||
                meaning.kind == ColumnMeaning::Kind::Shot;
        const int number = name.empty() ? 0 : HoleNumber(Comparable(name));
        onlyNumbers = onlyNumbers && number > 0;
        // Bare numbers that come again are a card's strokes, not the names of its holes:
        // the first row of a file whose header was not known, say.
        if (number > 0 && std::exchange(numbered[static_cast<std::size_t>(number)], true)) {
            return false;
        }
    }
    // A par entered as "4,5" reads as two bare numbers; a header of bare hole numbers
    // alone names at least a nine.
    return known >= 2 && holes && (!onlyNumbers || known >= 9);
}

} // namespace holecraft
