/*
 * Goes through the stroke texts of a sheet and notes the doubtful ones, each under a single kind.
 * Trimmed takes spaces and tabs off for the tests of form, while the number is read from the text
 * as typed. Only an entry with a positive number is put to IsJustANumber, and only a plain number
 * is held against the par.
 */
#include "rounds/EntryChecks.h"

#include "calc/NumberRules.h"
#include "text/Blanks.h"

#include <string_view>

namespace holecraft {

namespace {

std::string_view Trimmed(std::string_view text) {
    return WithoutBlanks(text, SpacesAndTabs);
}

} // namespace

bool IsJustANumber(std::string_view text) {
    text = Trimmed(text);
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    bool digits = false;
    bool point = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // A digit is required: "4." and "+.5" pass, "+" and "." fail.
    return digits;
}

std::vector<EntryToCheck> EntriesToCheck(const ScoreSheet& sheet) {
    std::vector<EntryToCheck> found;
    for (int r = 0; r < RoundCount; ++r) {
        for (int hole = 1; hole <= HoleCount; ++hole) {
            const std::string& text = sheet.StrokeText(hole, r);
            const std::string_view entry = Trimmed(text);
            if (entry.empty() || MarksNoScore(entry)) {
                continue;
            }
            const double strokes = LeadingNumber(text);
            const double par = LeadingNumber(sheet.Get(Group::Par, hole - 1));
            const CellRef cell = Stroke(hole, r);
            if (!(strokes > 0)) {
                found.push_back({EntryToCheck::Kind::NoScore, cell, text});
            } else if (!IsJustANumber(entry)) {
                found.push_back({EntryToCheck::Kind::ExtraText, cell, text, strokes, par});
            } else if (par > 0 && strokes > par + FarAbovePar) {
                // On a par 4, 15 is noted and 14 is not; without a positive par there is nothing
                // to compare.
                found.push_back({EntryToCheck::Kind::FarAbovePar, cell, text, strokes, par});
            }
        }
    }
    return found;
}

} // namespace holecraft
