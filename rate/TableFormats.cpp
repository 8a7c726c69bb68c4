/*
 * Prints rated courses as a padded text table, as CSV or as JSON. WriteTable and WriteCsv both
 * start from the text cells of SheetRows, while WriteJson reads the sheet group by group through
 * CourseJson. Where a course carries an analysis, the table hands it to WriteAnalysis, the CSV
 * appends its rows to the sheet's, and the JSON gains an "analysis" key. Nothing is remembered
 * between calls, so each writer needs the whole list of courses at once.
 */
#include "RatedCourse.h"

#include "AnalysisReport.h"
#include "CourseFormat.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace holecraft {

namespace {

// Width on a terminal: UTF-8 continuation bytes take no column.
std::size_t Columns(const std::string& text) {
    // Continuation bytes have the form 10xxxxxx, and masking with 0xC0 leaves 0x80 for them alone:
    // "é", the bytes C3 A9, counts as one column.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

nlohmann::ordered_json Texts(const ScoreSheet& sheet, Group group) {
    nlohmann::ordered_json texts = nlohmann::ordered_json::array();
    for (int i = 0; i < GroupSize(group); ++i) {
        texts.push_back(sheet.Get(group, i));
    }
    return texts;
}

nlohmann::ordered_json CourseJson(const RatedCourse& course) {
    const ScoreSheet& sheet = course.sheet;
    // One inner array per round, each with the holes in order. Rounds count from 0 but holes from
    // 1, and StrokeText takes the hole first.
    nlohmann::ordered_json strokes = nlohmann::ordered_json::array();
    for (int r = 0; r < RoundCount; ++r) {
        nlohmann::ordered_json round = nlohmann::ordered_json::array();
        for (int h = 1; h <= HoleCount; ++h) {
            round.push_back(sheet.StrokeText(h, r));
        }
        strokes.push_back(round);
    }
    return {
        {"file", course.file},
        {"CName", sheet.Get(Group::CName, 0)},
        {"Par", Texts(sheet, Group::Par)},
        {"HC", Texts(sheet, Group::HC)},
        {"Rank", Texts(sheet, Group::Rank)},
        {"Strokes", strokes},
        {"Score", Texts(sheet, Group::Score)},
        {"Avg", Texts(sheet, Group::Avg)},
        {"Par_Diff", Texts(sheet, Group::Par_Diff)},
    };
}

std::vector<std::vector<std::string>> CourseRows(const RatedCourse& course) {
    auto rows = SheetRows(course.sheet);
    if (course.analysis) {
        for (auto& row : AnalysisRows(*course.analysis)) {
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

} // namespace

void WriteTable(std::ostream& out, const std::vector<RatedCourse>& courses) {
    bool first = true;
    for (const RatedCourse& course : courses) {
        if (!first) {
            out << '\n';
        }
        first = false;
        out << course.sheet.Get(Group::CName, 0) << "\n\n";
        const auto rows = SheetRows(course.sheet);
        // The heading row sets the number of columns, so no later row may have more cells than it.
        std::vector<std::size_t> widths(rows.front().size(), 0);
        for (const auto& row : rows) {
            for (std::size_t c = 0; c < row.size(); ++c) {
                widths[c] = std::max(widths[c], Columns(row[c]));
            }
        }
        for (const auto& row : rows) {
            // Labels to the left, cell texts to the right so that the numbers line up.
            std::string line = row[0] + std::string(widths[0] - Columns(row[0]), ' ');
            for (std::size_t c = 1; c < row.size(); ++c) {
                line += "  " + std::string(widths[c] - Columns(row[c]), ' ') + row[c];
            }
            // Drops the padding of empty cells at the end. For a line of blanks alone,
            // find_last_not_of gives npos, npos + 1 wraps to 0, and the whole line is erased.
            line.erase(line.find_last_not_of(' ') + 1);
            out << line << '\n';
        }
        if (course.analysis) {
            WriteAnalysis(out, *course.analysis);
        }
    }
}

void WriteCsv(std::ostream& out, const std::vector<RatedCourse>& courses, bool severalFiles) {
    bool heading = true;
    for (const RatedCourse& course : courses) {
        auto rows = CourseRows(course);
        rows.front().front() = "Row";
        // Row 0 is the heading, which is printed for the first course alone; later courses start
        // at row 1, so that the file has one heading.
        for (std::size_t r = heading ? 0 : 1; r < rows.size(); ++r) {
            std::string line;
            if (severalFiles) {
                line = (r == 0 ? std::string("File") : FieldText(course.file)) + ",";
            }
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                line += (c > 0 ? "," : "") + FieldText(rows[r][c]);
            }
            out << line << "\r\n";
        }
        heading = false;
    }
}

// One key to a line, each array on its line, so that a course reads like its sheet; the
// library does all the escaping.
std::string CourseJsonText(const RatedCourse& course, const std::string& indent) {
    nlohmann::ordered_json json = CourseJson(course);
    if (course.analysis) {
        json["analysis"] = AnalysisJson(*course.analysis);
    }
    std::string text = "{";
    bool first = true;
    for (const auto& [key, value] : json.items()) {
        text += (first ? "\n" : ",\n") + indent + "  " + nlohmann::json(key).dump() + ": ";
        // The rounds would make one very long line, so each gets its own; the other values stay on
        // the line of their key.
        if (key == "Strokes") {
            text += "[";
            for (std::size_t r = 0; r < value.size(); ++r) {
                text += (r == 0 ? "\n" : ",\n") + indent + "    " + value[r].dump(-1, ' ', false);
            }
            text += "\n" + indent + "  ]";
        } else {
            text += value.dump(-1, ' ', false);
        }
        first = false;
    }
    return text + "\n" + indent + "}";
}

void WriteJson(std::ostream& out, const std::vector<RatedCourse>& courses, bool severalFiles) {
    if (!severalFiles) {
        if (!courses.empty()) { // else the one file failed, and said so
            out << CourseJsonText(courses.front(), "") << '\n';
        }
        return;
    }
    // With several files the array stays even if one course or none is left: no course gives "[]",
    // so a reader can parse the output in the same way.
    out << "[";
    for (std::size_t i = 0; i < courses.size(); ++i) {
        out << (i == 0 ? "\n  " : ",\n  ") << CourseJsonText(courses[i], "  ");
    }
    out << (courses.empty() ? "]\n" : "\n]\n");
}

} // namespace holecraft
