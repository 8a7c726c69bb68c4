/*
 * Turns the bytes of an export, given in pieces of any size, into rows for a sink. Feed cuts them
 * into lines; a line goes to the header search until that finds the header, and from then on is
 * split as a row, in place where it can be, or else by libcsv, which carries a row over several
 * lines. Both ways end in RowEnd, which hands the row on and empties it. The first refusal stays
 * in error_ and ends the reading. Finish must follow the last Feed.
 */
#include "cards/ExportRows.h"

#include "cards/LineFields.h"

#include "coursefile/CourseFormat.h"
#include "files/InputFile.h"
#include "text/Blanks.h"
#include "text/Windows1252.h"

#include <csv.h>

#include "text/Worded.h"
#include <cerrno>
#include <cstring>

namespace holecraft {

namespace {

std::string_view Trimmed(std::string_view text) {
    return WithoutBlanks(text, LineBlanks);
}

// A field's text as a refusal quotes it: enough to find it by, not a whole field of a file
// that went wrong.
std::string ShortText(std::string text) {
    constexpr std::size_t Longest = 60;
    if (text.size() <= Longest) {
        return text;
    }
    const std::size_t bytes = text.size();
    std::size_t cut = Longest;
    // text[cut] is the first byte left out. Where it continues a character, the cut moves back to
    // that character's first byte: with a character of two bytes at 59 and 60, cut goes from 60 to
    // 59 and the whole character is dropped.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut; // not inside a character of several bytes
    }
    text.resize(cut);
    return Worded("%1... (%2 bytes in all)", {text, std::to_string(bytes)});
}

} // namespace

bool ExportRow::Blank() const {
    for (std::size_t f = 0; f < spans_.size(); ++f) {
        if (!Trimmed(Field(f)).empty()) {
            return false;
        }
    }
    return true;
}

bool ExportRow::RepeatsHeader() const {
    // The loop below walks the row's fields only, so without the size check a shorter row that
    // agrees as far as it goes would pass as a repeated header.
    if (!header_ || header_->empty() || spans_.size() < header_->size()) {
        return false;
    }
    for (std::size_t f = 0; f < spans_.size(); ++f) {
        std::string_view field = Trimmed(Field(f));
        if (f == 0 && field.starts_with(Utf8ByteOrderMark)) {
            field = Trimmed(field.substr(Utf8ByteOrderMark.size()));
        }
        // Past the header's names, a trailing separator leaves empty fields only.
        if (f < header_->size() ? field != Trimmed((*header_)[f]) : !field.empty()) {
            return false;
        }
    }
    return true;
}

// `field` may lie past the fields read, as when ErrorAtNextField names one not yet closed: the
// line is then the row's, and no text is quoted.
CardError ExportRow::ErrorAt(CardError::Fault fault, std::size_t field) const {
    CardError error{std::move(fault)};
    error.line = field < spans_.size() ? spans_[field].line : line_;
    error.column = static_cast<int>(field) + 1;
    if (header_ && field < header_->size()) {
        error.columnName = ValidUtf8((*header_)[field]);
    }
    if (field < spans_.size()) {
        error.text = ShortText(ValidUtf8(Field(field)));
    }
    return error;
}

CardError ExportRow::Error(CardError::Fault fault) const {
    CardError error{std::move(fault)};
    error.line = line_;
    return error;
}

ReadStep RowSink::Header(const ExportRow&) {
    return {};
}

struct ExportRows::Parser {
    csv_parser csv{};
    bool ready = false;

    // CSV_STRICT makes csv_parse stop at a misplaced quote, and CSV_STRICT_FINI makes csv_fini
    // fail on a quote still open; RowLine and Finish rely on them to refuse such files.
    Parser() { ready = csv_init(&csv, CSV_STRICT | CSV_STRICT_FINI) == 0; }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;
    ~Parser() {
        if (ready) {
            csv_free(&csv);
        }
    }
};

ExportRows::ExportRows(RowSink& sink)
    : sink_(sink), parser_(std::make_unique<Parser>()), search_(std::in_place) {}

ExportRows::ExportRows(RowSink& sink, const ExportHeader& header)
    : sink_(sink), parser_(std::make_unique<Parser>()), header_(header.fields),
      separator_(header.separator) {
    row_.header_ = &header_;
    if (parser_->ready) {
        csv_set_delim(&parser_->csv, static_cast<unsigned char>(separator_));
    }
}

ExportRows::~ExportRows() = default;

void ExportRows::Fail(CardError error) {
    if (!error_) {
        error_ = std::move(error);
    }
}

CardError ExportRows::ErrorAtNextField(CardError::Fault fault, int line) const {
    CardError error = row_.ErrorAt(std::move(fault), row_.Size());
    error.line = line;
    return error;
}

ReadStep ExportRows::Feed(std::string_view bytes) {
    if (!parser_->ready) {
        Fail(CardError{CardError::ReadFailed{SystemReason(ENOMEM)}});
    }
    while (!error_ && !bytes.empty()) {
        // LineEnd takes a CR LF whole within one piece, so a line feed found here was cut from its
        // carriage return by the end of the piece before. It must not count as another line.
        if (afterCarriageReturn_) {
            afterCarriageReturn_ = false;
            if (bytes.front() == '\n') {
                // The rest of a CR LF, whose line is counted; inside a quoted field it is
                // part of the field.
                if (!search_) {
                    csv_parse(&parser_->csv, "\n", 1, OnField, OnRowEnd, this);
                }
                bytes.remove_prefix(1);
                continue;
            }
        }
        const std::size_t end = LineEnd(bytes);
        if (end == std::string_view::npos) {
            carry_.append(bytes);
            // Checked at each piece, so that a file without line ends is not gathered whole. The
            // line is not yet counted, hence line_ + 1.
            if (carry_.size() > LongestLine) {
                CardError error{CardError::LongLine{}};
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
    if (error_) {
        return *error_;
    }
    return {};
}

void ExportRows::FeedLine(std::string_view line) {
    // A line given whole is held to the limit of one gathered piece by piece, so that how
    // the file is cut into reads never decides whether it is refused.
    std::string_view content = line;
    while (!content.empty() && (content.back() == '\n' || content.back() == '\r')) {
        content.remove_suffix(1);
    }
    if (content.size() > LongestLine) {
        CardError error{CardError::LongLine{}};
        error.line = line_ + 1;
        Fail(std::move(error));
        return;
    }
    if (search_) {
        HeaderLine(line);
    } else {
        RowLine(line);
    }
}

void ExportRows::HeaderLine(std::string_view line) {
    auto taken = search_->Take(line);
    line_ = search_->Header().lines;
    if (!taken) {
        Fail(std::move(taken).Error());
        return;
    }
    if (taken.Value() == LineAbove::Passed) {
        return;
    }
    header_ = search_->Header().fields;
    separator_ = search_->Header().separator;
    // From here on FeedLine sends lines to RowLine; the fields and the separator must be copied
    // out of the search before this.
    search_.reset();
    csv_set_delim(&parser_->csv, static_cast<unsigned char>(separator_));
    row_.header_ = &header_;
    row_.line_ = line_;
    for (const std::string& field : header_) {
        row_.spans_.push_back({row_.text_.size(), field.size(), line_});
        row_.text_.append(field);
    }
    row_.base_ = row_.text_.data();
    auto done = sink_.Header(row_);
    row_.spans_.clear();
    row_.text_.clear();
    if (!done) {
        Fail(std::move(done).Error());
    }
}

void ExportRows::RowLine(std::string_view line) {
    if (std::memchr(line.data(), '\0', line.size()) != nullptr) {
        Fail(CardError{CardError::NotText{}});
        return;
    }
    ++line_;
    if (!rowOpen_ && !Trimmed(line).empty()) {
        rowOpen_ = true;
        row_.line_ = line_;
        nextFieldLine_ = line_;
    }
    if (rowOpen_) {
        // A line here is at most LongestLine and its end, so only a row whose quoted fields run
        // over several lines can pass LongestRow.
        rowBytes_ += line.size();
        if (rowBytes_ > LongestRow) {
            Fail(row_.Error(CardError::LongRow{}));
            return;
        }
    }
    // A line may bypass the library only while no row is begun in it. A false answer has added no
    // spans, so the library can read the same line from its start.
    if (idle_ && SplitInPlace(line)) {
        return;
    }
    idle_ = false;
    const std::size_t used =
        csv_parse(&parser_->csv, line.data(), line.size(), OnField, OnRowEnd, this);
    if (error_) {
        return;
    }
    if (used < line.size()) {
        Fail(ErrorAtNextField(CardError::BadQuote{}, line_));
        return;
    }
    // The field still open at the line's end; the library's buffer keeps the size of the
    // longest field before, which may have been closed long since.
    if (parser_->csv.entry_pos > LongestField) {
        Fail(ErrorAtNextField(CardError::LongField{}, nextFieldLine_));
    }
}

void ExportRows::OnField(void* text, std::size_t size, void* self) {
    static_cast<ExportRows*>(self)->Field(
        std::string_view(static_cast<const char*>(text), text ? size : 0));
}

void ExportRows::OnRowEnd(int, void* self) {
    static_cast<ExportRows*>(self)->RowEnd();
}

void ExportRows::Field(std::string_view text) {
    row_.spans_.push_back({row_.text_.size(), text.size(), nextFieldLine_});
    row_.text_.append(text);
    row_.base_ = row_.text_.data();
    nextFieldLine_ = line_;
    if (text.size() > LongestField && !error_) {
        Fail(row_.ErrorAt(CardError::LongField{}, row_.spans_.size() - 1));
    }
}

// A sink may use the row's text only during Row(), as the row is emptied right after. The library
// can still reach a row's end after a field of it was refused, hence the test of error_.
void ExportRows::RowEnd() {
    // A row of separators only, as spreadsheets leave below the last card, is no row.
    if (!error_ && !row_.Blank()) {
        if (auto done = sink_.Row(row_); !done) {
            Fail(std::move(done).Error());
        }
    }
    row_.spans_.clear();
    row_.text_.clear();
    // After a row split in place, base_ still points into the line read, whose bytes need not
    // outlast the call.
    row_.base_ = row_.text_.data();
    rowOpen_ = false;
    rowBytes_ = 0;
    idle_ = true;
}

// A whole row on one line, split where it lies; false for the library to read.
bool ExportRows::SplitInPlace(std::string_view line) {
    if (!holecraft::SplitInPlace(line, separator_, places_)) {
        return false;
    }
    if (places_.empty()) {
        return true; // blanks only: no row, as the library gives none
    }
    row_.base_ = line.data();
    for (std::size_t f = 0; f < places_.size(); ++f) {
        row_.spans_.push_back({places_[f].start, places_[f].size, line_});
        if (places_[f].size > LongestField && !error_) {
            Fail(row_.ErrorAt(CardError::LongField{}, f));
        }
    }
    nextFieldLine_ = line_;
    RowEnd();
    return true;
}

// The order matters: a last line without an end may itself be the header, so it is read before
// search_ is asked. csv_fini then closes a last row that the library still holds, which may yet
// reach the sink.
ReadStep ExportRows::Finish() {
    if (!error_ && !carry_.empty()) {
        const std::string line = std::move(carry_);
        carry_.clear();
        FeedLine(line);
    }
    if (!error_ && search_) {
        Fail(search_->AtEnd());
    }
    if (!error_ && csv_fini(&parser_->csv, OnField, OnRowEnd, this) != 0 && !error_) {
        CardError error{CardError::UnclosedQuote{}};
        error.line = nextFieldLine_;
        Fail(std::move(error));
    }
    if (error_) {
        return *error_;
    }
    return {};
}

} // namespace holecraft
