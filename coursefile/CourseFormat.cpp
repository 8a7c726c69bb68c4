#include "coursefile/CourseFormat.h"

#include "text/Blanks.h"
#include "text/CsvQuoting.h"
#include "text/Windows1252.h"

namespace holecraft {

namespace {

bool IsBlank(char c) {
    return IsBlankIn(c, SpacesAndTabs);
}

// Reads one field after another from the bytes of a course file.
class FieldReader {
public:
    FieldReader(std::string_view bytes, CourseEncoding encoding)
        : bytes_(bytes), encoding_(encoding) {}

    // The line of the double quote that opened the last field and was never closed, or 0.
    int UnclosedQuoteLine() const { return unclosedQuoteLine_; }
    // Where the first separator outside double quotes stands, if any: a comma, or a semicolon
    // or tab between two texts of one line. A tab or semicolon before or after an entry
    // alone is left to the sheet's rules, which trim a tab as a blank: earlier versions saved
    // a pasted cell's tab so, unquoted.
    std::optional<std::size_t> SeparatorAt() const { return separatorAt_; }

    bool AtEnd() const { return pos_ >= bytes_.size(); }
    // A comma just before the end of the file still opens an (empty) field.
    bool HasField() const { return !AtEnd() || endedByComma_; }

    std::string Next() {
        SkipBlanks();
        std::string field;
        const bool quoted = Peek() == '"';
        if (quoted) {
            const std::size_t opening = pos_++;
            field = QuotedText();
            if (!closed_) {
                unclosedQuoteLine_ = holecraft::LineAt(bytes_, opening);
            }
            SkipBlanks();
        }
        // Unquoted text, or whatever stands between a closing quote and the delimiter.
        const std::size_t start = pos_;
        while (!AtEnd() && !IsDelimiter(Peek())) {
            ++pos_;
        }
        std::string_view rest = bytes_.substr(start, pos_ - start);
        NoteSeparatorBetweenTexts(rest, start, quoted);
        while (!rest.empty() && IsBlank(rest.back())) {
            rest.remove_suffix(1);
        }
        field += rest;
        SkipDelimiter();
        return encoding_ == CourseEncoding::Utf8 ? field : DecodeWindows1252(field);
    }

private:
    char Peek() const { return AtEnd() ? '\0' : bytes_[pos_]; }
    static bool IsDelimiter(char c) { return c == ',' || c == '\r' || c == '\n'; }

    void SkipBlanks() {
        while (!AtEnd() && IsBlank(Peek())) {
            ++pos_;
        }
    }

    void NoteSeparator() { NoteSeparatorAt(pos_); }

    void NoteSeparatorAt(std::size_t at) {
        if (!separatorAt_) {
            separatorAt_ = at;
        }
    }

    // The first semicolon or tab of a field's unquoted text (which begins at `start`) that
    // stands between two texts, a quoted one before it counting as text.
    void NoteSeparatorBetweenTexts(std::string_view text, std::size_t start, bool quoted) {
        bool textBefore = quoted;
        std::optional<std::size_t> pending;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == ';' || c == '\t') {
                if (textBefore && !pending) {
                    pending = start + i;
                }
            } else if (!IsBlank(c)) {
                if (pending) {
                    NoteSeparatorAt(*pending);
                    return;
                }
                textBefore = true;
            }
        }
    }

    // Up to the closing quote, or to the end of the file when there is none.
    std::string QuotedText() {
        std::string text;
        closed_ = false;
        while (!AtEnd()) {
            const char c = bytes_[pos_++];
            if (c != '"') {
                text += c;
            } else if (Peek() == '"') {
                text += '"';
                ++pos_;
            } else {
                closed_ = true;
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
        if (Peek() == ',') {
            NoteSeparator();
        }
        const char c = bytes_[pos_++];
        endedByComma_ = c == ',';
        if (c == '\r' && Peek() == '\n') {
            ++pos_;
        }
    }

    std::string_view bytes_;
    CourseEncoding encoding_;
    std::size_t pos_ = 0;
    bool endedByComma_ = false;
    bool closed_ = false;
    int unclosedQuoteLine_ = 0;
    std::optional<std::size_t> separatorAt_;
};

} // namespace

std::string FieldText(std::string_view text) {
    return QuoteField(text, ',');
}

CellRef CourseCell(int field) {
    if (field < HoleCount) {
        return {Group::Par, field};
    }
    const int stroke = field - HoleCount;
    return Stroke(stroke % HoleCount + 1, stroke / HoleCount);
}

Result<std::string, CourseUnwritten> WriteCourse(const ScoreSheet& sheet) {
    std::string bytes;
    for (int field = 0; field < CourseFieldCount; ++field) {
        const CellRef cell = CourseCell(field);
        const auto encoded = EncodeWindows1252(sheet.Get(cell));
        if (!encoded || encoded->find('\0') != std::string::npos) {
            return CourseUnwritten{UnstorableCell{cell}};
        }
        // A file that begins with these bytes would be read as UTF-8.
        const bool looksLikeMark = field == 0 && encoded->starts_with(Utf8ByteOrderMark);
        // A semicolon or tab outside double quotes marks a table rather than a course file
        // (CourseShape), so an entry holding one is quoted as well.
        const bool looksLikeTable = encoded->find_first_of(";\t") != std::string::npos;
        bytes += looksLikeMark || looksLikeTable ? DoubleQuoted(*encoded) : FieldText(*encoded);
        bytes += "\r\n";
    }
    if (bytes.size() > CourseFileLimit) {
        return CourseUnwritten{OversizedCourse{bytes.size()}};
    }
    return bytes;
}

int LineAt(std::string_view bytes, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset && i < bytes.size(); ++i) {
        line += bytes[i] == '\n' ||
                (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'));
    }
    return line;
}

// Reads on past the last entry, to count the entries and see every separator: a file of
// any other shape is refused whole (CourseShape).
CourseFields ReadCourse(std::string_view bytes, CourseEncoding encoding) {
    CourseFields read;
    FieldReader reader(bytes, encoding);
    while (reader.HasField()) {
        std::string field = reader.Next();
        if (read.entries++ < CourseFieldCount) {
            read.fields.push_back(std::move(field));
        }
    }
    read.unclosedQuoteLine = reader.UnclosedQuoteLine();
    if (const auto at = reader.SeparatorAt()) {
        read.separator = bytes[*at];
        read.separatorLine = LineAt(bytes, *at);
    }
    return read;
}

std::optional<CourseShapeFault> CourseShape(const CourseFields& read) {
    if (read.separatorLine > 0) {
        return CourseShapeFault{.kind = CourseShapeFault::Kind::Separator,
                                .line = read.separatorLine,
                                .separator = read.separator};
    }
    if (read.entries > CourseFieldCount) {
        return CourseShapeFault{.kind = CourseShapeFault::Kind::TooManyEntries,
                                .entries = read.entries};
    }
    return std::nullopt;
}

std::optional<CourseShapeFault> CourseShape(std::string_view bytes) {
    return CourseShape(ReadCourse(bytes));
}

std::vector<std::string> ReadCourseFields(std::string_view bytes) {
    return ReadCourse(bytes).fields;
}

} // namespace holecraft
