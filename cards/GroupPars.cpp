/*
 * Settles which pars each course, tee and gender of an export takes. For each group it gathers the
 * par rows that name its course and, apart from them, those naming none that its cards came under;
 * the first kind is used wherever there is one. The rows used must agree on every hole. It needs
 * the whole export read, since cards above the first unnamed row take a row that comes later.
 */
#include "cards/GroupPars.h"

#include "cards/CardColumns.h"
#include "text/NumberText.h"

#include <algorithm>

namespace holecraft {

namespace {

// The pars of the rows given, which must agree: refused at the first row unlike the first.
Result<const ParRow*, CardError> OneSetOfPars(const CardsRead& read, const std::vector<int>& rows,
                                              const GroupParRows& group) {
    // Stays null where no rows are given, which the caller takes as a group without pars.
    const ParRow* first = nullptr;
    for (const int r : rows) {
        const ParRow& row = read.parRows[static_cast<std::size_t>(r)];
        if (!first) {
            first = &row;
            continue;
        }
        const auto apart = std::mismatch(row.pars.begin(), row.pars.end(), first->pars.begin());
        if (apart.first == row.pars.end()) {
            continue;
        }
        const auto hole = static_cast<std::size_t>(apart.first - row.pars.begin());
        const bool later = row.line > first->line;
        CardError error{CardError::GroupParsDiffer{
            .group = group.course + '\n' + group.tee + '\n' + group.gender,
            .otherLine = std::min(row.line, first->line),
            .hole = static_cast<int>(hole + 1),
            .par = GeneralText((later ? row : *first).pars[hole], 15),
            .otherPar = GeneralText((later ? *first : row).pars[hole], 15)}};
        error.line = std::max(row.line, first->line);
        return error;
    }
    return first;
}

} // namespace

Result<std::vector<ExportGroupPars>, CardError> ParsOfGroups(const CardsRead& read) {
    int firstUnnamed = -1;
    for (std::size_t r = 0; r < read.parRows.size() && firstUnnamed < 0; ++r) {
        firstUnnamed = read.parRows[r].course.empty() ? static_cast<int>(r) : -1;
    }
    std::vector<ExportGroupPars> groups;
    for (const GroupParRows& group : read.groupParRows) {
        std::vector<int> rows;
        const std::string course = ComparableName(group.course);
        for (std::size_t r = 0; r < read.parRows.size(); ++r) {
            const ParRow& row = read.parRows[r];
            // Two empty names are no match: a row without a course goes by its place, below.
            if (!row.course.empty() && !course.empty() && ComparableName(row.course) == course) {
                rows.push_back(static_cast<int>(r));
            }
        }
        // The par rows naming no course that the cards came under; the cards above the
        // first such row take that row.
        std::vector<int> unnamed;
        for (const int r : group.rows) {
            // Where every par row names a course, firstUnnamed is -1 and such an entry is dropped.
            const int row = r < 0 ? firstUnnamed : r;
            if (row >= 0 && std::find(unnamed.begin(), unnamed.end(), row) == unnamed.end()) {
                unnamed.push_back(row);
            }
        }
        const bool named = !rows.empty();
        auto pars = OneSetOfPars(read, named ? rows : unnamed, group);
        if (!pars) {
            return std::move(pars).Error();
        }
        if (const ParRow* row = pars.Value()) {
            int overruled = 0;
            for (const int r : named ? unnamed : std::vector<int>{}) {
                const ParRow& other = read.parRows[static_cast<std::size_t>(r)];
                // Here the unnamed rows may differ among themselves without a refusal; the line
                // stays 0 where they all agree with the row used.
                if (other.pars != row->pars && overruled == 0) {
                    overruled = other.line;
                }
            }
            groups.push_back(
                {group.course, group.tee, group.gender, row->pars, row->line, overruled});
        }
    }
    return groups;
}

} // namespace holecraft
