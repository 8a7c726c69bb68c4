#pragma once

#include "analysis/RoundPool.h"
#include "cards/CardColumns.h"
#include "cards/CardEntries.h"
#include "cards/CardError.h"
#include "cards/ParsedCards.h"
#include "cards/PoolGroups.h"
#include "files/InputFile.h"

#include <csv.h>

#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

namespace holecraft {

/// A row that an export labels as something other than a card.
struct LabelledRow {
    RowLabel label;
    int line;
};

/// What a scorecard export gave.
struct CardsRead {
    int cards = 0;        // rounds added to the pool
    int withoutScore = 0; // cards without a single counted stroke, which are left out
    int withHandicap = 0; // of the cards added
    int duplicates = 0;   // cards given before, by date, player and strokes, counted once
    int secondRounds = 0; // cards of 36 holes, each read as two rounds
    char separator = ',';
    CardLayout layout = CardLayout::Wide;
    std::string handicapColumn{}; // the header's text of it, as UTF-8; empty when none
    /// Rows labelled as lengths, totals or averages, which are no cards.
    std::vector<LabelledRow> passedOver{};
    /// From a row labelled "Par" in one of its text columns, which holds the pars of the
    /// holes rather than a round.
    std::optional<std::array<double, HoleCount>> pars{};
    /// From a row labelled "Stroke Index", "SI" or "HCP": the card in use.
    std::optional<std::array<int, HoleCount>> strokeIndex{};
    int strokeIndexLine = 0;
};

/// Whether a file that begins with these bytes is a scorecard export rather than a course
/// file: its first line names its columns (or is a spreadsheet's separator hint).
bool LooksLikeScorecards(std::string_view start);

/// Reads a scorecard export piece by piece into a pool: a header row naming the columns (after
/// a title or blank lines, perhaps), then a card a row, or a hole of a card a row. A hole's
/// entry counts when it begins with a positive number, as on the sheet, up to
/// MostHoleStrokes; an empty entry, "-", "X", "NR", "P" or "PU" is no score for the hole, and
/// anything else is refused. A row labelled "Par" gives the pars, one labelled "SI" the card
/// in use; rows of lengths, totals and averages are passed over. The same card given twice
/// counts once. Text is read as UTF-8 where it is valid UTF-8 and as Windows-1252 elsewhere;
/// a UTF-8 byte order mark is skipped. A file that is refused, or not read to its end, leaves
/// the pool as it was.
class ScorecardReader {
public:
    ScorecardReader(std::string name, PoolGroups& groups);
    /// A reader of a part of an export below its header, which another reader found: its
    /// cards are kept parsed, for the groups to take in the file's order, and its lines are
    /// counted from the part's start.
    ScorecardReader(std::string name, const ScorecardReader& header);
    ScorecardReader(const ScorecardReader&) = delete;
    ScorecardReader& operator=(const ScorecardReader&) = delete;
    ~ScorecardReader();

    /// The next bytes of the file; after an error, the rest is not read.
    std::optional<CardError> Feed(std::string_view bytes);
    /// The end of the file.
    std::variant<CardsRead, CardError> Finish();

    /// Whether the header has been read, and where: after how many lines and, once
    /// StopAfterHeader() was asked for, after how many of the bytes fed.
    bool HeaderRead() const { return columns_.has_value(); }
    const CardColumns& Columns() const { return *columns_; }
    int Lines() const { return line_; }
    void StopAfterHeader() { stopAfterHeader_ = true; }
    /// What the lines up to the header told: the separator, the layout, the handicap column.
    const CardsRead& HeaderFindings() const { return read_; }
    std::size_t HeaderEnd() const { return headerEnd_; }

    /// The cards of a part read by a reader of a part.
    ParsedCards& Parsed() { return parsed_; }

    /// How many cards are parsed before they go to the groups.
    static constexpr std::size_t FlushCards = 4096;

    /// A field longer than this is refused: no card holds one, and an unclosed quote would
    /// otherwise gather the whole file into it.
    static constexpr std::size_t LongestField = 64 * 1024;
    /// A line or a row longer than these is refused for the same reason.
    static constexpr std::size_t LongestLine = 4 * LongestField;
    static constexpr std::size_t LongestRow = 1024 * 1024;
    /// Lines above the header that name no columns (a title, say) are passed over, as many
    /// as this; then the file is taken to be no export.
    static constexpr int MostTitleLines = 10;

private:
    static void OnField(void* text, std::size_t size, void* self);
    static void OnRowEnd(int terminator, void* self);
    static std::size_t LineEnd(std::string_view bytes);
    void ParseLineFeed();
    void FeedLine(std::string_view line);
    void StartLine(std::string_view line);
    void Field(std::string_view text);
    void RowEnd();
    void HeaderLine(std::string_view line);
    void Header(std::vector<std::string> fields);
    void Card();
    bool Labelled();
    void AddRound(const RoundStrokes& strokes, const CardFacts& facts,
                  std::optional<double> handicap, bool second);
    bool ReadStrokes(const std::array<int, HoleCount>& holes, RoundStrokes& strokes);
    std::optional<std::optional<double>> ReadHandicap(std::optional<int> column);
    bool ParRow(int labelField);
    bool StrokeIndexRow(int labelField);
    void HoleRow();
    bool HolePar(std::size_t hole);
    void FinishLongCards();
    CardError ErrorAt(CardError::Kind kind, int field) const;
    void Fail(CardError error);
    void Flush();

    std::string_view FieldOf(const std::optional<int>& column) const {
        return column ? FieldAt(static_cast<std::size_t>(*column)) : std::string_view();
    }

    std::string name_;
    PoolGroups* groups_; // none for a reader of a part
    PoolGroups::Mark mark_{};
    ParsedCards parsed_;
    bool stopAfterHeader_ = false;
    std::size_t headerEnd_ = 0;
    csv_parser parser_{};
    bool parserReady_ = false;
    std::string carry_; // a line not yet ended
    int line_ = 0;      // the line being read
    bool firstLine_ = true;
    bool separatorHinted_ = false; // by a first line "sep=;"
    bool rowOpen_ = false;
    bool afterCarriageReturn_ = false; // the last line ended with a CR, perhaps of a CR LF
    std::size_t rowBytes_ = 0;         // of the lines of the row being read
    int rowLine_ = 0;                  // where the row began
    int nextFieldLine_ = 0;            // where the next field begins
    // The fields of the row being read, as one text and where each lies in it.
    struct FieldSpan {
        std::size_t start;
        std::size_t size;
        int line; // where the field begins
    };
    std::string rowText_;
    std::vector<FieldSpan> spans_;
    std::string_view FieldAt(std::size_t field) const {
        return std::string_view(rowText_).substr(spans_[field].start, spans_[field].size);
    }
    std::vector<std::string> header_;
    std::optional<CardColumns> columns_;
    CardsRead read_;
    int parLine_ = 0;    // where the pars were given
    int titleLines_ = 0; // lines above the header that name no columns
    // A row a hole: the cards not yet whole, by what tells them apart, and those done.
    struct LongCard {
        RoundStrokes strokes{};
        std::array<int, HoleCount> lines{}; // where each hole was given; 0 for not yet
        int holes = 0;
        std::string course, tee, gender, player, date;
        std::optional<double> handicap;
    };
    std::unordered_map<std::string, LongCard> longCards_;
    std::unordered_set<std::string> longDone_;
    std::array<double, HoleCount> longPars_{}; // from a column of pars, with the line of each
    std::array<int, HoleCount> longParLines_{};
    std::optional<CardError> error_;
    bool finished_ = false; // read to the end without an error
};

/// Gives the next bytes of a file: how many, 0 at the end, -1 with errno set on failure.
using ReadMore = std::function<long(char* buffer, std::size_t size)>;

/// Reads a whole scorecard export into the groups: the bytes already read from its start,
/// then whatever `more` gives.
std::variant<CardsRead, CardError> ReadScorecards(std::string_view start, const ReadMore& more,
                                                  const std::string& name, PoolGroups& groups);

/// The same into one pool, every course, tee and gender together.
std::variant<CardsRead, CardError> ReadScorecards(std::string_view start, const ReadMore& more,
                                                  const std::string& name, RoundPool& pool);

/// What gives the next bytes of an open file, or of a stream (standard input, say).
ReadMore MoreOf(InputFile& file);
ReadMore MoreOf(std::istream& in);

/// The same from a file.
std::variant<CardsRead, CardError> ReadScorecardFile(const std::string& path, FileKinds kinds,
                                                     RoundPool& pool);

} // namespace holecraft
