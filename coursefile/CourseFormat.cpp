#include "CourseFormat.h"

#include "Windows1252.h"

namespace holecraft {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool NeedsQuotes(std::string_view text) {
    return text.find_first_of(",\"\r\n") != std::string_view::npos ||
           (!text.empty() && (IsBlank(text.front()) || IsBlank(text.back())));
}

std::string DoubleQuoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    return out + '"';
}

// Reads one field after another from the bytes of a course file.
class FieldReader {
public:
    explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}

    bool AtEnd() const { return pos_ >= bytes_.size(); }
    // A comma just before the end of the file still opens an (empty) field.
    bool HasField() const { return !AtEnd() || endedByComma_; }

    std::string Next() {
        SkipBlanks();
        std::string field;
        if (Peek() == '"') {
            ++pos_;
            field = QuotedText();
            SkipBlanks();
        }
        // Unquoted text, or whatever stands between a closing quote and the delimiter.
        const std::size_t start = pos_;
        while (!AtEnd() && !IsDelimiter(Peek())) {
            ++pos_;
        }
        std::string_view rest = bytes_.substr(start, pos_ - start);
        while (!rest.empty() && IsBlank(rest.back())) {
            rest.remove_suffix(1);
        }
        field += rest;
        SkipDelimiter();
        return DecodeWindows1252(field);
    }

private:
    char Peek() const { return AtEnd() ? '\0' : bytes_[pos_]; }
    static bool IsDelimiter(char c) { return c == ',' || c == '\r' || c == '\n'; }

    void SkipBlanks() {
        while (!AtEnd() && IsBlank(Peek())) {
            ++pos_;
        }
    }

    // Up to the closing quote, or to the end of the file when there is none.
    std::string QuotedText() {
        std::string text;
        while (!AtEnd()) {
            const char c = bytes_[pos_++];
            if (c != '"') {
                text += c;
            } else if (Peek() == '"') {
                text += '"';
                ++pos_;
            } else {
                break;
            }
        }
        return text;
    }

    void SkipDelimiter() {
        endedByComma_ = false;
        if (AtEnd()) {
            return;
        }
        const char c = bytes_[pos_++];
        endedByComma_ = c == ',';
        if (c == '\r' && Peek() == '\n') {
            ++pos_;
        }
    }

    std::string_view bytes_;
    std::size_t pos_ = 0;
    bool endedByComma_ = false;
};

} // namespace

std::string FieldText(std::string_view text) {
    return NeedsQuotes(text) ? DoubleQuoted(text) : std::string(text);
}

CellRef CourseCell(int field) {
    if (field < HoleCount) {
        return {Group::Par, field};
    }
    const int stroke = field - HoleCount;
    return Stroke(stroke % HoleCount + 1, stroke / HoleCount);
}

std::variant<std::string, UnstorableCell> WriteCourse(const ScoreSheet& sheet) {
    std::string bytes;
    for (int field = 0; field < CourseFieldCount; ++field) {
        const CellRef cell = CourseCell(field);
        const auto encoded = EncodeWindows1252(sheet.Get(cell));
        if (!encoded) {
            return UnstorableCell{cell};
        }
        bytes += FieldText(*encoded);
        bytes += "\r\n";
    }
    return bytes;
}

std::vector<std::string> ReadCourseFields(std::string_view bytes) {
    std::vector<std::string> fields;
    FieldReader reader(bytes);
    while (reader.HasField() && static_cast<int>(fields.size()) < CourseFieldCount) {
        fields.push_back(reader.Next());
    }
    return fields;
}

} // namespace holecraft
