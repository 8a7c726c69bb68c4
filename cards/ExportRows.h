#pragma once

#include "cards/CardError.h"
#include "cards/HeaderSearch.h"
#include "cards/LineFields.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace holecraft {

/// A row of an export: its fields, each with the line it begins on, and the header's names
/// of them, so that a refusal of any field says where it stands.
class ExportRow {
public:
    std::size_t Size() const { return spans_.size(); }
    std::string_view Field(std::size_t field) const {
        const Span& span = spans_[field];
        return {base_ + span.start, span.size};
    }
    /// Where the row begins, counted from 1.
    int Line() const { return line_; }
    /// Whether every field is blank, as in a row of separators only.
    bool Blank() const;
    /// Whether the row gives the header's names again, as where two exports of the same
    /// program are joined into one file (a byte order mark before the first included).
    bool RepeatsHeader() const;

    /// A refusal of a field: its line and column, its text, and the header's name of it.
    CardError ErrorAt(CardError::Fault fault, std::size_t field) const;
    /// A refusal of the row as a whole, at its first line.
    CardError Error(CardError::Fault fault) const;

private:
    friend class ExportRows;
    struct Span {
        std::size_t start;
        std::size_t size;
        int line; // where the field begins
    };
    std::string text_; // the fields, one after another, where they are not in the line read
    const char* base_ = nullptr; // where the spans start from: text_, or the line read
    std::vector<Span> spans_;
    int line_ = 0;
    const std::vector<std::string>* header_ = nullptr;
};

/// Takes the rows of an export as they are read, and may refuse the file at any of them.
class RowSink {
public:
    /// The row that names the columns.
    virtual ReadStep Header(const ExportRow& header);
    /// Every row below it that is not blank.
    virtual ReadStep Row(const ExportRow& row) = 0;

protected:
    ~RowSink() = default;
};

/// Cuts an export into rows, piece by piece as it is read: finds the header, then splits the
/// rows below it by the one quoting rule (a quoted field quoted whole, a quote in it doubled,
/// and a line end in it part of the field), counts lines however they end (LF, CR LF or CR
/// alone), and refuses what no card holds (a field, line or row past the limits below, bytes
/// of no text, a UTF-16 file) before it gathers it. Every refusal carries its line and column.
class ExportRows {
public:
    /// A field longer than this is refused: no card holds one, and an unclosed quote would
    /// otherwise gather the whole file into it.
    static constexpr std::size_t LongestField = std::size_t{64} * 1024;
    /// A line or a row longer than these is refused for the same reason.
    static constexpr std::size_t LongestLine = 4 * LongestField;
    static constexpr std::size_t LongestRow = std::size_t{1024} * 1024;

    /// The rows of an export from its first byte.
    explicit ExportRows(RowSink& sink);
    /// The rows of a part of an export that begins at a line start below the header found
    /// before; lines are counted from the part's start.
    ExportRows(RowSink& sink, const ExportHeader& header);
    ExportRows(const ExportRows&) = delete;
    ExportRows& operator=(const ExportRows&) = delete;
    ~ExportRows();

    /// The next bytes of the file; after a refusal, the rest is not read.
    ReadStep Feed(std::string_view bytes);
    /// The end of the file, which may end the last row, or show a header never found.
    ReadStep Finish();

    /// The lines read so far.
    int Lines() const { return line_; }
    /// The separator of the fields, once the header is read.
    char Separator() const { return separator_; }

private:
    struct Parser;
    static void OnField(void* text, std::size_t size, void* self);
    static void OnRowEnd(int terminator, void* self);
    void FeedLine(std::string_view line);
    void HeaderLine(std::string_view line);
    void RowLine(std::string_view line);
    bool SplitInPlace(std::string_view line);
    void Field(std::string_view text);
    void RowEnd();
    void Fail(CardError error);
    CardError ErrorAtNextField(CardError::Fault fault, int line) const;

    RowSink& sink_;
    std::unique_ptr<Parser> parser_;
    std::optional<HeaderSearch> search_; // until the header is read
    std::vector<std::string> header_;
    char separator_ = ',';
    std::string carry_; // a line not yet ended
    int line_ = 0;      // the line being read
    bool rowOpen_ = false;
    bool afterCarriageReturn_ = false; // the last line ended with a CR, perhaps of a CR LF
    std::size_t rowBytes_ = 0;         // of the lines of the row being read
    int nextFieldLine_ = 0;            // where the next field begins
    ExportRow row_;
    bool idle_ = true; // no row begun: a line may be split in place
    std::vector<FieldPlace> places_;
    std::optional<CardError> error_;
};

} // namespace holecraft
