/*
 * Lays a score sheet out as rows of text in the window's order, with a label, the hole cells and a
 * score cell in each row. Rounds without a single stroke entry are left out, so the number of rows
 * varies.
 */
#include "report/SheetRows.h"

#include "sheet/SheetTexts.h"

#include <algorithm>

namespace holecraft {

namespace {

using Row = std::vector<std::string>;

// A per-hole row: label, the 18 hole cells, and the Score column's text.
Row HoleRow(const ScoreSheet& sheet, const std::string& label, Group group, std::string score) {
    // Get counts holes from 0 here, while StrokeText below counts them from 1.
    Row row{label};
    for (int h = 0; h < HoleCount; ++h) {
        row.push_back(sheet.Get(group, h));
    }
    row.push_back(std::move(score));
    return row;
}

// Stops at the first stroke text that is not empty; the round counts from 0.
bool HasEntry(const ScoreSheet& sheet, int round) {
    for (int h = 1; h <= HoleCount; ++h) {
        if (!sheet.StrokeText(h, round).empty()) {
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<Row> SheetRows(const ScoreSheet& sheet) {
    std::vector<Row> rows;
    Row heading{""};
    // Runs one past the holes so that the Score column gets its heading too.
    for (int column = 1; column <= HoleCount + 1; ++column) {
        heading.push_back(ColumnHeading(column));
    }
    rows.push_back(heading);
    rows.push_back(HoleRow(sheet, "HC", Group::HC, ""));
    rows.push_back(HoleRow(sheet, "Rank", Group::Rank, ""));
    rows.push_back(HoleRow(sheet, "Par", Group::Par, sheet.Get(Group::Par, HoleCount)));
    for (int r = 0; r < RoundCount; ++r) {
        if (!HasEntry(sheet, r)) {
            continue;
        }
        // Keeps the round's own number: with round 2 empty, "Round 3" follows "Round 1".
        Row row{"Round " + std::to_string(r + 1)};
        for (int h = 1; h <= HoleCount; ++h) {
            row.push_back(sheet.StrokeText(h, r));
        }
        row.push_back(sheet.Get(Group::Score, r));
        rows.push_back(row);
    }
    rows.push_back(HoleRow(sheet, "Average", Group::Avg, ""));
    // The average round score stands in the Par Diff row, as in the window.
    rows.push_back(HoleRow(sheet, "Par Diff", Group::Par_Diff, sheet.Get(Group::Avg, HoleCount)));
    return rows;
}

} // namespace holecraft
