#pragma once

#include "rounds/EntryChecks.h"
#include "sheet/CellRef.h"
#include "text/Dates.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace holecraft {

/// Which cards may be pooled together: one course, one tee, one gender. An empty field is a
/// card (or a file) that does not say.
struct GroupKey {
    std::string course;
    std::string tee;
    std::string gender;
    bool Empty() const { return course.empty() && tee.empty() && gender.empty(); }
};

/// Cards passed over: of another course, tee or gender, outside --from and --to, or
/// without a date when a season was asked for.
struct CardsPassedOver {
    int otherGroup = 0;
    int outsideDates = 0;
    int undated = 0;
    int Total() const { return otherGroup + outsideDates + undated; }
};

/// Where the card in use comes from: --current, a stroke index row of an export, or --current
/// over such a row.
struct CardInUseOrigin {
    bool given = false;      // by --current
    int strokeIndexLine = 0; // of the export's row, where one gives a card
    std::string file{};      // of the row; "-" for standard input
    /// The row's card, where one gives it, whether or not it is the one judged.
    std::optional<std::array<int, HoleCount>> rowCard{};
};

/// Where a group's pars come from: --par, a course file, or an export's par row or Par
/// column.
struct ParsOrigin {
    enum class Kind { Given, CourseFile, ParRow, ParColumn };
    Kind kind = Kind::Given;
    std::string file{};
    int line = 0; // of the par row
    /// A par row naming no course above the cards, of other pars, that the one naming the
    /// course overrules; 0 where there is none.
    int overruledLine = 0;
};

/// What the pooled rounds of one group rest on, beyond their count.
struct PoolBasis {
    GroupKey group;
    int groups = 1;           // of the run, this one among them
    std::optional<Day> first; // the dates the rounds span, where cards give them
    std::optional<Day> last;
    int players = 0; // told apart by name
    CardsPassedOver passedOver{};
    std::optional<Day> from;
    std::optional<Day> to;
    std::optional<CardInUseOrigin> cardInUse{}; // none where there is no card in use
    std::optional<ParsOrigin> pars{};
};

/// A row of an export that is no card: its label in words ("length", "total", "average")
/// and its line.
struct PassedRow {
    std::string label;
    int line = 0;
};

/// Where rounds came from: a course file or a scorecard export, by the name it was given.
struct RoundSource {
    enum class Kind { CourseFile, Scorecards };
    std::string name;
    Kind kind = Kind::CourseFile;
    int rounds = 0; // rounds with a counted stroke, which the analysis takes
    /// The same for each course, tee and gender, in the order of the pool's groups.
    std::vector<int> roundsByGroup{};
    int withoutScore = 0; // cards without one, which it leaves out
    // For an export:
    int duplicates = 0; // cards given before (date, player, strokes), counted once
    std::vector<int> duplicatesByGroup{}; // the same for each course, tee and gender
    int secondRounds = 0;                 // cards of 36 holes, each read as two rounds
    std::string handicapColumn{};         // the header's name of it; empty when there is none
    bool rowAHole = false;                // a row a hole, pivoted into cards
    int strokeIndexLine = 0;              // of the row that gave the card in use; 0 for none
    std::vector<PassedRow> passedOver{};
    /// Its entries worth a second look, and how many more it had than could be kept.
    std::vector<EntryNoted> entriesToCheck{};
    int entriesUnkept = 0;
};

} // namespace holecraft
