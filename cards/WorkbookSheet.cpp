/*
 * Turns a workbook's bytes into the text of a tab-separated export, so that its cards can be read
 * as those of a text file are. CardsSheetText opens the zip through WorkbookParts, then reads the
 * list of sheets, the shared strings and the date styles, which a sheet's cells refer to by index.
 * Each sheet in turn is then streamed through a SheetText, which writes a line for each row, until
 * one looks like scorecards. WorkbookParts::Read drives all of this parsing, calling the handlers
 * of an XmlReader; failures come back as a reason in words and end as a WorkbookFault.
 */
#include "cards/WorkbookSheet.h"

#include "cards/HeaderSearch.h"
#include "cards/WorkbookLibraries.h"
#include "text/Dates.h"

#include "text/Worded.h"
#include <charconv>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

namespace holecraft {

namespace {

// An element's or attribute's name without its namespace prefix ("x:c" is "c").
std::string_view LocalName(const char* name) {
    const std::string_view whole(name);
    // The last colon is taken, and a name without one is returned whole. The view points into the
    // parser's own string, so it is to be used only during the handler's call.
    const std::size_t colon = whole.rfind(':');
    return colon == std::string_view::npos ? whole : whole.substr(colon + 1);
}

// The value of the first attribute with this local name, or null where there is none. Expat gives
// names and values in turn, ended by a null name, hence the steps of two.
const char* Attribute(const char** attributes, std::string_view wanted) {
    for (const char** at = attributes; at[0] != nullptr; at += 2) {
        if (LocalName(at[0]) == wanted) {
            return at[1];
        }
    }
    return nullptr;
}

// What reads the elements of one part: at each start, each end and each run of text.
struct XmlReader {
    // Any of the three may be left empty, and Read then skips that event. A run of text may arrive
    // in several pieces, so a text handler must append and not assign.
    std::function<void(std::string_view, const char**)> start{};
    std::function<void(std::string_view)> end{};
    std::function<void(std::string_view)> text{};
};

// The workbook's zip, opened from its bytes, and the parts read from it.
class WorkbookParts {
public:
    // The archive reads from `bytes` without copying them, so they must outlive the object
    // returned. Both libraries are loaded before anything is opened, and the zip's reason is given
    // first if neither loads.
    static Result<std::unique_ptr<WorkbookParts>, WorkbookFault> Open(std::string_view bytes) {
        const auto& unzip = LoadUnzip();
        const auto& expat = LoadExpat();
        if (!unzip || !expat) {
            return WorkbookFault{.kind = WorkbookFault::Kind::Library,
                                 .reason = !unzip ? unzip.Error() : expat.Error()};
        }
        // The constructor is private, so std::make_unique could not call it.
        auto parts =
            std::unique_ptr<WorkbookParts>(new WorkbookParts(unzip.Value(), expat.Value()));
        zip_error_t error;
        parts->zip_.zip_error_init(&error);
        // The 0 tells libzip not to free the buffer, which stays the caller's.
        zip_source_t* source =
            parts->zip_.zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
        if (source != nullptr) {
            parts->archive_ = parts->zip_.zip_open_from_source(source, ZIP_RDONLY, &error);
            if (parts->archive_ == nullptr) {
                // An archive that opened owns its source, but after a failed open the source is
                // still ours to free.
                parts->zip_.zip_source_free(source);
            }
        }
        if (parts->archive_ == nullptr) {
            // The message belongs to the error object, so the fault is built before zip_error_fini
            // releases it.
            WorkbookFault fault{.kind = WorkbookFault::Kind::Damaged,
                                .reason = parts->zip_.zip_error_strerror(&error)};
            parts->zip_.zip_error_fini(&error);
            return fault;
        }
        parts->zip_.zip_error_fini(&error);
        return parts;
    }
    // The destructor discards the archive, so a copy would discard it a second time.
    WorkbookParts(const WorkbookParts&) = delete;
    WorkbookParts& operator=(const WorkbookParts&) = delete;
    ~WorkbookParts() {
        if (archive_ != nullptr) {
            // Closes the archive without writing anything back.
            zip_.zip_discard(archive_);
        }
    }

    // For parts a workbook may do without: their absence is asked about first, since Read reports
    // a missing part as a problem.
    bool Has(const std::string& part) const {
        return zip_.zip_name_locate(archive_, part.c_str(), 0) >= 0;
    }

    // Reads the part through `reader`, streamed: a sheet of a million cards is never whole
    // in memory as XML. Why it could not be, where it could not.
    std::optional<std::string> Read(const std::string& part, XmlReader& reader) const {
        const zip_int64_t index = zip_.zip_name_locate(archive_, part.c_str(), 0);
        if (index < 0) {
            return Worded("it has no part %1", {part});
        }
        zip_file_t* file = zip_.zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
        if (file == nullptr) {
            return Worded("its part %1 cannot be read", {part});
        }
        XML_Parser parser = xml_.XML_ParserCreate(nullptr);
        xml_.XML_SetUserData(parser, &reader);
        // Expat takes plain function pointers, so these lambdas capture nothing and find the
        // reader through the user data set above.
        xml_.XML_SetElementHandler(
            parser,
            [](void* data, const XML_Char* name, const XML_Char** attributes) {
                auto& r = *static_cast<XmlReader*>(data);
                if (r.start) {
                    r.start(LocalName(name), attributes);
                }
            },
            [](void* data, const XML_Char* name) {
                auto& r = *static_cast<XmlReader*>(data);
                if (r.end) {
                    r.end(LocalName(name));
                }
            });
        xml_.XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
            auto& r = *static_cast<XmlReader*>(data);
            if (r.text) {
                r.text(std::string_view(text, static_cast<std::size_t>(length)));
            }
        });
        // From here on a failure breaks out of the loop instead of returning, so that the parser
        // and the file are released below on every path.
        std::optional<std::string> problem;
        char buffer[64 * 1024];
        for (;;) {
            const zip_int64_t got = zip_.zip_fread(file, buffer, sizeof buffer);
            if (got < 0) {
                problem = Worded("its part %1 cannot be read", {part});
                break;
            }
            // A read of 0 bytes is the end of the part, and is still passed on, with the final
            // flag set. That call is what makes expat report a document cut short, such as one
            // with a row left open.
            if (xml_.XML_Parse(parser, buffer, static_cast<int>(got), got == 0 ? 1 : 0) ==
                XML_STATUS_ERROR) {
                problem = Worded("its part %1 is no XML that can be read: %2",
                                 {part, xml_.XML_ErrorString(xml_.XML_GetErrorCode(parser))});
                break;
            }
            if (got == 0) {
                break;
            }
        }
        xml_.XML_ParserFree(parser);
        zip_.zip_fclose(file);
        return problem;
    }

private:
    WorkbookParts(const UnzipFunctions& zip, const ExpatFunctions& xml) : zip_(zip), xml_(xml) {}

    // Both tables are the statics kept by the loaders, so holding references to them is enough.
    const UnzipFunctions& zip_;
    const ExpatFunctions& xml_;
    zip_t* archive_ = nullptr;
};

// The workbook's sheets in its order, the parts that hold them, and its system of dates.
struct SheetList {
    // names[k] and parts[k] are the same sheet: each sheet element adds one name and one id, and
    // each id then adds one part.
    std::vector<std::string> names;
    std::vector<std::string> parts;
    bool dates1904 = false;
};

// Takes two steps, as the workbook names its sheets by relationship id only and a second part says
// which file each id stands for.
std::optional<std::string> ReadSheetList(const WorkbookParts& parts, SheetList& list) {
    std::vector<std::string> ids;
    XmlReader workbook{.start = [&](std::string_view name, const char** attributes) {
        if (name == "sheet") {
            const char* sheet = Attribute(attributes, "name");
            // Matches "r:id" by its local name. The sheetId attribute is another name and is not
            // taken for it.
            const char* id = Attribute(attributes, "id");
            list.names.emplace_back(sheet != nullptr ? sheet : "");
            ids.emplace_back(id != nullptr ? id : "");
        } else if (name == "workbookPr") {
            const char* system = Attribute(attributes, "date1904");
            list.dates1904 = system != nullptr && (std::string_view(system) == "1" ||
                                                   std::string_view(system) == "true");
        }
    }};
    if (auto problem = parts.Read("xl/workbook.xml", workbook)) {
        return problem;
    }
    // Collected in full before any id is looked up, so the order of the relationships does not
    // matter.
    std::unordered_map<std::string, std::string> targets;
    XmlReader relations{.start = [&](std::string_view name, const char** attributes) {
        const char* id = Attribute(attributes, "Id");
        const char* target = Attribute(attributes, "Target");
        if (name == "Relationship" && id != nullptr && target != nullptr) {
            targets[id] = target;
        }
    }};
    if (auto problem = parts.Read("xl/_rels/workbook.xml.rels", relations)) {
        return problem;
    }
    for (const std::string& id : ids) {
        const auto found = targets.find(id);
        // For example, "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", and
        // "/xl/worksheets/sheet1.xml" becomes the same. An id with no relationship gives "xl/",
        // which is a problem only once that sheet is to be read.
        std::string target = found != targets.end() ? found->second : "";
        // Relative to the folder of the workbook's part, or from the root.
        target = target.starts_with('/') ? target.substr(1) : "xl/" + target;
        list.parts.push_back(target);
    }
    return std::nullopt;
}

// Fills `strings` in the part's order, which is the order cells count them in, from 0. A workbook
// without the part leaves the list empty and is no error.
std::optional<std::string> ReadSharedStrings(const WorkbookParts& parts,
                                             std::vector<std::string>& strings) {
    if (!parts.Has("xl/sharedStrings.xml")) {
        return std::nullopt;
    }
    bool inText = false;
    int phonetic = 0; // the readings above East Asian text are not its text
    XmlReader reader{.start =
                         [&](std::string_view name, const char**) {
                             if (name == "si") {
                                 // Added even if no text follows, because a string skipped here
                                 // would shift the index of each one after it.
                                 strings.emplace_back();
                             } else if (name == "rPh") {
                                 ++phonetic;
                             } else if (name == "t") {
                                 // A string in several formats has a t element for each run, and
                                 // all of them are joined into the one entry. The check for an
                                 // empty list guards the back() below against a t outside any si.
                                 inText = phonetic == 0 && !strings.empty();
                             }
                         },
                     .end =
                         [&](std::string_view name) {
                             if (name == "rPh") {
                                 --phonetic;
                             } else if (name == "t") {
                                 inText = false;
                             }
                         },
                     .text =
                         [&](std::string_view text) {
                             if (inText) {
                                 strings.back() += text;
                             }
                         }};
    return parts.Read("xl/sharedStrings.xml", reader);
}

// Whether a number format shows a date: it names a day, a month beside a day or year, or a
// year, outside its quoted texts, escapes and bracketed colours or conditions.
bool IsDateFormat(std::string_view code) {
    // Months are not looked for, since m stands for minutes as well: "mm:ss" is no date, while
    // "yyyy-mm-dd" is one by its y and d. The d of "[Red]0" and the y of "0 \"yd\"" are passed
    // over as bracketed and quoted.
    bool day = false;
    bool year = false;
    bool quoted = false;
    bool bracket = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (quoted) {
            quoted = c != '"';
        } else if (bracket) {
            bracket = c != ']';
        } else if (c == '"') {
            quoted = true;
        } else if (c == '[') {
            bracket = true;
        } else if (c == '\\' || c == '_' || c == '*') {
            // Each of these three takes the next character as its operand, so "\\d" shows a plain
            // d and is no sign of a date.
            ++i;
        } else if (c == 'd' || c == 'D') {
            day = true;
        } else if (c == 'y' || c == 'Y') {
            year = true;
        }
    }
    return day || year;
}

// The built-in formats that show dates: 14 to 17 and 22, and those of East Asian locales.
bool IsDateFormatId(int id) {
    return (id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58);
}

// For each cell style, whether its number format shows a date.
std::optional<std::string> ReadDateStyles(const WorkbookParts& parts, std::vector<bool>& dates) {
    if (!parts.Has("xl/styles.xml")) {
        return std::nullopt;
    }
    // Formats the workbook defines itself, by id. They come ahead of the cell styles in the part,
    // so they are known when the xf elements are reached.
    std::unordered_map<int, bool> custom;
    bool inCellStyles = false;
    const auto number = [](const char* text) {
        // An id that is missing or no number stays -1, which is no built-in date format.
        int value = -1;
        if (text != nullptr) {
            std::from_chars(text, text + std::char_traits<char>::length(text), value);
        }
        return value;
    };
    XmlReader reader{.start =
                         [&](std::string_view name, const char** attributes) {
                             if (name == "numFmt") {
                                 const char* code = Attribute(attributes, "formatCode");
                                 custom[number(Attribute(attributes, "numFmtId"))] =
                                     code != nullptr && IsDateFormat(code);
                             } else if (name == "cellXfs") {
                                 // Cells count their style among the xf elements of cellXfs alone.
                                 // The same element also occurs in cellStyleXfs, and counting
                                 // those would shift the indexes.
                                 inCellStyles = true;
                             } else if (name == "xf" && inCellStyles) {
                                 const int id = number(Attribute(attributes, "numFmtId"));
                                 const auto found = custom.find(id);
                                 // The workbook's own definition of an id goes before the built-in
                                 // meaning.
                                 dates.push_back(found != custom.end() ? found->second
                                                                       : IsDateFormatId(id));
                             }
                         },
                     .end =
                         [&](std::string_view name) {
                             if (name == "cellXfs") {
                                 inCellStyles = false;
                             }
                         }};
    return parts.Read("xl/styles.xml", reader);
}

// A cell's column, from 0, by the letters of its reference ("C5" is 2); -1 for none.
int ColumnOf(const char* reference) {
    if (reference == nullptr) {
        return -1;
    }
    int column = 0;
    const char* at = reference;
    for (; *at >= 'A' && *at <= 'Z'; ++at) {
        // The letters are digits of base 26 that run from 1 to 26: "AA7" gives 1, then 1 * 26 + 1
        // = 27, and so column 26 from 0.
        column = column * 26 + (*at - 'A' + 1);
        // 16384 is column XFD, the last a sheet has. Stopping here also keeps a long run of
        // letters from overflowing the int.
        if (column > 16384) {
            return -1;
        }
    }
    return at == reference ? -1 : column - 1;
}

// A serial day of the workbook as the day it names; none past what a date can be.
std::optional<Day> DayOfSerial(double serial, bool dates1904) {
    // Tested before the cast below, which needs a finite value that fits a long.
    if (!std::isfinite(serial) || serial < 1 || serial > 2958465) { // 9999-12-31
        return std::nullopt;
    }
    // The fraction is the time of day and is dropped: 45000.75 is the same day as 45000.
    const auto whole = static_cast<long>(std::floor(serial));
    if (dates1904) {
        // Here 24107 is 1970-01-01, which counts as day 0. Serial 43538 gives 19431, or
        // 2023-03-15.
        return static_cast<Day>(whole - 24107);
    }
    // The 1900 system counts a 29 February 1900 that never was.
    if (whole == 60) {
        return std::nullopt;
    }
    // The two offsets close the gap left by serial 60: 59 gives -25509, 28 February 1900, and 61
    // gives -25508, the 1 March after it. Serial 45000 gives 19431, or 2023-03-15.
    return static_cast<Day>(whole < 60 ? whole - 25568 : whole - 25569);
}

// A field as the export's reader takes it: in double quotes where it holds a tab, a quote
// or a line's end.
void AppendField(std::string& line, std::string_view text) {
    if (text.find_first_of("\t\"\r\n") == std::string_view::npos) {
        line += text;
        return;
    }
    // A quote inside is doubled, so 6" putt is written as "6"" putt".
    line += '"';
    for (const char c : text) {
        line += c;
        if (c == '"') {
            line += '"';
        }
    }
    line += '"';
}

// The sheet as the text of an export.
class SheetText {
public:
    SheetText(const std::vector<std::string>& strings, const std::vector<bool>& dates,
              bool dates1904)
        : strings_(strings), dates_(dates), dates1904_(dates1904) {}

    // The handlers hold `this`, so the SheetText must stay where it is, and alive, while the
    // reader is in use.
    XmlReader Reader() {
        return {.start = [this](std::string_view name,
                                const char** attributes) { Start(name, attributes); },
                .end = [this](std::string_view name) { End(name); },
                .text =
                    [this](std::string_view text) {
                        if (inValue_) {
                            value_ += text;
                        }
                    }};
    }
    std::string& Text() { return text_; }
    // Once set this stays set, and parsing goes on regardless, so it is to be asked after the
    // sheet is read and before the text is used.
    bool Bad() const { return bad_; }

private:
    void Start(std::string_view name, const char** attributes) {
        if (name == "row") {
            long row = 0;
            if (const char* r = Attribute(attributes, "r")) {
                std::from_chars(r, r + std::char_traits<char>::length(r), row);
            }
            row = row > row_ ? row : row_ + 1;
            // A line for each row, those the sheet leaves out too, so that lines are rows.
            text_.append(static_cast<std::size_t>(row - row_ - 1), '\n');
            row_ = row;
            fields_ = 0;
        } else if (name == "c") {
            const int column = ColumnOf(Attribute(attributes, "r"));
            // A cell without a usable reference stands right after the one before it.
            column_ = column >= 0 ? column : fields_;
            const char* type = Attribute(attributes, "t");
            // A cell that names no type holds a number.
            type_ = type != nullptr ? type : "n";
            style_ = -1;
            if (const char* s = Attribute(attributes, "s")) {
                std::from_chars(s, s + std::char_traits<char>::length(s), style_);
            }
            // A cell may have no value element at all, and would otherwise repeat the text of the
            // cell before.
            value_.clear();
        } else if (name == "v" || (name == "t" && type_ == "inlineStr")) {
            // Only the stored value is collected. The text of a formula's f element is passed
            // over, and its result is taken from v.
            inValue_ = true;
        }
    }

    void End(std::string_view name) {
        if (name == "v" || name == "t") {
            inValue_ = false;
        } else if (name == "c") {
            // The cell is written at its end, when its type, style and whole value are known.
            Cell();
        } else if (name == "row") {
            text_ += '\n';
        }
    }

    void Cell() {
        std::string text;
        if (type_ == "s") {
            // Starts past the last string, so a value that is empty or no number leaves it there
            // and fails the check below, as an index too large does.
            std::size_t index = strings_.size();
            std::from_chars(value_.data(), value_.data() + value_.size(), index);
            if (index >= strings_.size()) {
                bad_ = true;
                return;
            }
            text = strings_[index];
        } else if (type_ == "b") {
            text = value_ == "1" ? "TRUE" : "FALSE";
        } else if (type_ == "n" && style_ >= 0 &&
                   static_cast<std::size_t>(style_) < dates_.size() &&
                   dates_[static_cast<std::size_t>(style_)] && !value_.empty()) {
            double serial = 0;
            std::from_chars(value_.data(), value_.data() + value_.size(), serial);
            const auto day = DayOfSerial(serial, dates1904_);
            // A serial that names no day, such as 60 in the 1900 system, is kept as the number in
            // the sheet.
            text = day ? DateText(*day) : value_;
        } else {
            text = value_;
        }
        // fields_ is one past the last column written, so this also catches a second cell for the
        // same column.
        if (column_ < fields_) {
            bad_ = true; // cells out of order: no sheet a program writes has them
            return;
        }
        // A tab before each field but the row's first, the empty ones between included.
        const int tabs = fields_ == 0 ? column_ : column_ - fields_ + 1;
        // A row that begins at column C gets 2 tabs, for the empty A and B. If F comes next,
        // fields_ is 3 and 5 - 3 + 1 = 3 tabs lead up to it, past D and E.
        text_.append(static_cast<std::size_t>(tabs), '\t');
        AppendField(text_, text);
        fields_ = column_ + 1;
    }

    const std::vector<std::string>& strings_;
    const std::vector<bool>& dates_;
    bool dates1904_;
    std::string text_;
    long row_ = 0;
    int fields_ = 0; // the fields written on the row so far
    int column_ = 0;
    std::string type_;
    int style_ = -1;
    std::string value_;
    bool inValue_ = false;
    bool bad_ = false;
};

WorkbookFault Damaged(std::string reason) {
    return {.kind = WorkbookFault::Kind::Damaged, .reason = std::move(reason)};
}

} // namespace

// Compares the first four bytes only, so what passes may still fail to open; CardsSheetText then
// gives Damaged.
bool LooksLikeZip(std::string_view start) {
    return start.starts_with(std::string_view("PK\x03\x04", 4));
}

// Input shorter than the eight bytes does not match.
bool LooksLikeBinaryWorkbook(std::string_view start) {
    return start.starts_with(std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
}

// `name` is set only when a sheet is returned, and is left alone on a fault. The bytes of
// `workbook` are read in place until the call ends.
Result<std::string, WorkbookFault> CardsSheetText(std::string_view workbook, std::string& name) {
    // An OpenDocument file keeps its kind uncompressed, first: "mimetype" at byte 30.
    if (workbook.size() > 38 && workbook.substr(30, 8) == "mimetype" &&
        workbook.substr(38).starts_with("application/vnd.oasis.opendocument")) {
        return WorkbookFault{.kind = WorkbookFault::Kind::OpenDocument};
    }
    auto opened = WorkbookParts::Open(workbook);
    if (!opened) {
        return std::move(opened).Error();
    }
    const WorkbookParts& parts = *opened.Value();
    SheetList list;
    std::vector<std::string> strings;
    std::vector<bool> dates;
    // All three reads run, in this order, before the first result is looked at. If several fail,
    // the reason of the earliest is the one given.
    for (auto problem : {ReadSheetList(parts, list), ReadSharedStrings(parts, strings),
                         ReadDateStyles(parts, dates)}) {
        if (problem) {
            return Damaged(std::move(*problem));
        }
    }
    // The first sheet that looks like scorecards is used and those after it are never read. A
    // sheet ahead of it that cannot be read refuses the whole workbook.
    for (std::size_t k = 0; k < list.parts.size(); ++k) {
        // Made afresh for each sheet, since the text, the row count and the bad mark all belong to
        // one sheet.
        SheetText sheet(strings, dates, list.dates1904);
        XmlReader reader = sheet.Reader();
        if (auto problem = parts.Read(list.parts[k], reader)) {
            return Damaged(std::move(*problem));
        }
        if (sheet.Bad()) {
            return Damaged(Worded("its sheet %1 has a cell that cannot be read", {list.names[k]}));
        }
        // Judged by the first 64 KiB of the text, or by all of it where it is shorter.
        if (LooksLikeScorecards(std::string_view(sheet.Text()).substr(0, std::size_t{64} << 10))) {
            name = list.names[k];
            return std::move(sheet.Text());
        }
    }
    // The names of all the sheets tried go with the fault.
    return WorkbookFault{.kind = WorkbookFault::Kind::NoCards, .sheets = std::move(list.names)};
}

} // namespace holecraft
