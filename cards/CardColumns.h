#pragma once

#include "result/Result.h"
#include "sheet/CellRef.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace holecraft {

/// What a column of a scorecard export holds, by its name in the header. Names are compared
/// without case and without blanks: "Hole 7", "hole7", "H7", "7", "Loch 7" and
/// "Hole 7 - Strokes" all name hole 7.
struct ColumnMeaning {
    enum class Kind {
        Other,
        Hole, // the strokes of one hole, a column a hole
        Handicap,
        Date,
        Player,
        Course,
        Tee,
        Gender,
        // Where an export has a row a hole: which hole, its strokes, and which round.
        HoleNumber,
        Strokes,
        RoundKey,
        Par,
        Shot, // a row a shot: such a list holds no card
    };
    Kind kind = Kind::Other;
    int hole = 0; // from 1, for Hole; beyond 18 on a card of 36 holes
};

ColumnMeaning MeaningOf(std::string_view name);

/// Whether a column of handicaps names a course or playing handicap rather than an index.
bool IsCourseHandicapName(std::string_view name);

/// A name as names are compared: UTF-8, without blanks, in Unicode case folding and
/// normalisation, so that "Grün", "GRÜN" and a "Grün" of a u and a combining mark are one.
std::string ComparableName(std::string_view name);

/// A course, tee and gender as compared, apart by a byte no name holds once compared.
std::string ComparableGroup(std::string_view course, std::string_view tee, std::string_view gender);

/// What a row labelled in one of its text columns holds instead of a card.
enum class RowLabel {
    None,
    Par,         // the pars of the holes
    StrokeIndex, // the card in use: "Stroke Index", "SI" or "HCP"
    Length,      // "Yards", "Metres", "Length"
    Total,
    Average,
    Header, // the header's names again, as where two exports are joined into one file
};

/// The label a field gives its row, without case and blanks; None for any other text.
RowLabel LabelOf(std::string_view field);

/// The most strokes an export's hole entry may give: more is a length or a total.
inline constexpr double MostHoleStrokes = 99;

/// How an export lays out its cards.
enum class CardLayout {
    Wide, // a row a card, a column a hole
    Long, // a row a hole of a card: the hole, its strokes, and what tells the cards apart
};

/// Where the header puts each column the reader takes, as field positions from 0.
struct CardColumns {
    CardLayout layout = CardLayout::Wide;
    std::array<int, HoleCount> hole{};
    /// Holes 19 to 36 of a card of 36 holes, which is read as two rounds.
    std::optional<std::array<int, HoleCount>> secondRound;
    std::optional<int> handicap;
    std::string handicapName{};  // the header's text of that column
    bool courseHandicap = false; // a course or playing handicap rather than an index
    std::optional<int> date;
    std::string dateName{}; // the header's text of that column
    std::optional<int> player;
    // Cards of different courses, tees or genders are never pooled together.
    std::optional<int> course;
    std::optional<int> tee;
    std::optional<int> gender;
    // A row a hole: the hole's number, its strokes and par, and the card's key.
    std::optional<int> holeNumber;
    std::optional<int> strokes;
    std::optional<int> par;
    std::optional<int> roundKey;
    /// The columns that hold no hole's strokes, where a row may be labelled "Par", "SI",
    /// "Yards", "Total" or "Average" rather than be a card.
    std::vector<int> text;
    int fieldCount = 0;
};

/// The columns of a header, or why it will not do.
struct ColumnProblem {
    std::vector<int> missingHoles; // no column names these holes
    int column = 0;                // a second column of the same meaning, from 1
    int otherColumn = 0;           // the first one, from 1
    int beyondColumn = 0;          // a column of a hole past 36, from 1
    bool shots = false;            // the header of a list of shots
    bool noRoundKey = false;       // a row a hole, but nothing tells the cards apart
};

Result<CardColumns, ColumnProblem> FindColumns(const std::vector<std::string>& header);

/// Whether the fields of a line are a header an export may have: they name at least two
/// columns that the reader knows, one of them a hole or a shot, and at least nine where
/// they are bare numbers only. The first line of a course file is a par.
bool IsScorecardHeader(const std::vector<std::string>& fields);

} // namespace holecraft
