#include "cards/CardColumns.h"

#include "text/Windows1252.h"
#include "text/Words.h"

#include <csv.h>

#include <algorithm>

namespace holecraft {

namespace {

// How many bytes of blank stand at i: a blank, a tab, a line end, or a no-break space in
// UTF-8 or in Windows-1252 (a byte A0 after plain ASCII, where UTF-8 would not have it).
std::size_t BlankAt(std::string_view text, std::size_t i) {
    const char c = text[i];
    const bool afterAscii = i == 0 || static_cast<unsigned char>(text[i - 1]) < 0x80;
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || (c == '\xA0' && afterAscii)) {
        return 1;
    }
    return c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0' ? 2 : 0;
}

// The name as compared: UTF-8, no blanks, lower case.
std::string Comparable(std::string_view name) {
    const std::string utf8 = ValidUtf8(name);
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (const std::size_t blank = BlankAt(utf8, i)) {
            i += blank - 1;
            continue;
        }
        out += AsciiLower(utf8[i]);
    }
    return out;
}

// 1 to 18 from digits alone, leading zeros allowed; 0 for anything else.
int HoleNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > 3) {
        return 0;
    }
    int number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return 0;
        }
        number = number * 10 + (c - '0');
    }
    return number >= 1 && number <= HoleCount ? number : 0;
}

struct Fields {
    std::vector<std::string> list;
};

void AddField(void* text, std::size_t size, void* data) {
    static_cast<Fields*>(data)->list.emplace_back(static_cast<const char*>(text), size);
}

void EndRow(int, void*) {}

} // namespace

std::string ComparableName(std::string_view name) {
    return Comparable(name);
}

ColumnMeaning MeaningOf(std::string_view name) {
    const std::string key = Comparable(name);
    using Kind = ColumnMeaning::Kind;
    if (key == "handicap" || key == "hcp") {
        return {Kind::Handicap};
    }
    if (key == "date") {
        return {Kind::Date};
    }
    if (key == "player") {
        return {Kind::Player};
    }
    if (key == "course" || key == "coursename") {
        return {Kind::Course};
    }
    if (key == "tee" || key == "tees" || key == "teebox") {
        return {Kind::Tee};
    }
    if (key == "gender" || key == "sex") {
        return {Kind::Gender};
    }
    std::string_view digits = key;
    if (digits.starts_with("hole")) {
        digits.remove_prefix(4);
    } else if (digits.starts_with("h")) {
        digits.remove_prefix(1);
    }
    if (const int hole = HoleNumber(digits)) {
        return {Kind::Hole, hole};
    }
    return {};
}

bool SaysPar(std::string_view label) {
    // Read for every card, so it makes no copy: the letters P, A and R in either case, with
    // blanks (no-break spaces included) anywhere.
    std::size_t matched = 0;
    for (std::size_t i = 0; i < label.size(); ++i) {
        if (const std::size_t blank = BlankAt(label, i)) {
            i += blank - 1;
            continue;
        }
        if (matched == 3 || AsciiLower(label[i]) != "par"[matched]) {
            return false;
        }
        ++matched;
    }
    return matched == 3;
}

std::optional<CardColumns> FindColumns(const std::vector<std::string>& header,
                                       ColumnProblem& problem) {
    CardColumns columns;
    columns.fieldCount = static_cast<int>(header.size());
    columns.hole.fill(-1);
    for (int field = 0; field < columns.fieldCount; ++field) {
        const ColumnMeaning meaning = MeaningOf(header[static_cast<std::size_t>(field)]);
        std::optional<int>* single = nullptr;
        int* hole = nullptr;
        switch (meaning.kind) {
        case ColumnMeaning::Kind::Other:
            continue;
        case ColumnMeaning::Kind::Hole:
            hole = &columns.hole[static_cast<std::size_t>(meaning.hole - 1)];
            break;
        case ColumnMeaning::Kind::Handicap:
            single = &columns.handicap;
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
        }
        const int before = hole ? *hole : single->value_or(-1);
        if (before >= 0) {
            problem.column = field + 1;
            problem.otherColumn = before + 1;
            return std::nullopt;
        }
        if (hole) {
            *hole = field;
        } else {
            *single = field;
        }
    }
    for (int h = 1; h <= HoleCount; ++h) {
        if (columns.hole[static_cast<std::size_t>(h - 1)] < 0) {
            problem.missingHoles.push_back(h);
        }
    }
    if (!problem.missingHoles.empty()) {
        return std::nullopt;
    }
    columns.label = columns.player;
    if (!columns.player && columns.fieldCount > 0 &&
        MeaningOf(header.front()).kind != ColumnMeaning::Kind::Hole && columns.handicap != 0) {
        columns.label = 0;
    }
    return columns;
}

bool IsSeparatorHint(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    return line == "sep=;" || line == "sep=,";
}

char SeparatorOf(std::string_view firstLine) {
    if (IsSeparatorHint(firstLine)) {
        return firstLine[4];
    }
    std::size_t commas = 0;
    std::size_t semicolons = 0;
    bool quoted = false;
    for (const char c : firstLine) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted) {
            commas += c == ',' ? 1 : 0;
            semicolons += c == ';' ? 1 : 0;
        }
    }
    return semicolons > commas ? ';' : ',';
}

std::vector<std::string> SplitLine(std::string_view line, char separator) {
    Fields fields;
    csv_parser parser{};
    if (csv_init(&parser, 0) != 0) {
        return {};
    }
    csv_set_delim(&parser, static_cast<unsigned char>(separator));
    csv_parse(&parser, line.data(), line.size(), AddField, EndRow, &fields);
    csv_fini(&parser, AddField, EndRow, &fields);
    csv_free(&parser);
    return fields.list;
}

bool IsScorecardHeader(std::string_view firstLine) {
    const std::vector<std::string> fields = SplitLine(firstLine, SeparatorOf(firstLine));
    const auto known = std::count_if(fields.begin(), fields.end(), [](const std::string& name) {
        return MeaningOf(name).kind != ColumnMeaning::Kind::Other;
    });
    // A par entered as "4,5" reads as two bare numbers; a header of bare hole numbers
    // alone names at least a nine.
    const bool onlyNumbers = std::all_of(fields.begin(), fields.end(), [](const std::string& name) {
        return !name.empty() && HoleNumber(Comparable(name)) > 0;
    });
    return known >= 2 && (!onlyNumbers || known >= 9);
}

} // namespace holecraft
