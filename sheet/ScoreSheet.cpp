#include "ScoreSheet.h"

#include <stdexcept>

namespace holecraft {

namespace {

// The groups in the order of the flat store. The stroke cells are not kept group by group
// but as 30 rows of 18 texts, round by round, so they get their own branch in Slot().
constexpr std::array StoreOrder{Group::Par,      Group::HC,    Group::Rank,
                                Group::Hole1,    Group::Score, Group::Avg,
                                Group::Par_Diff, Group::CName, Group::Round};

constexpr int StoredSize(Group group) {
    return group == Group::Hole1 ? HoleCount * RoundCount : GroupSize(group);
}

constexpr int GroupStart(Group group) {
    int start = 0;
    for (Group g : StoreOrder) {
        if (g == group) {
            break;
        }
        start += StoredSize(g);
    }
    return start;
}

} // namespace

ScoreSheet::ScoreSheet() {
    cells_[Slot({Group::CName, 0})] = "Course name:";
    for (int r = 0; r < RoundCount; ++r) {
        cells_[Slot({Group::Round, r})] = "Round ";
    }
}

ScoreSheet& ScoreSheet::operator=(const ScoreSheet& other) {
    if (this != &other) {
        for (int slot = 0; slot < CellCount; ++slot) {
            if (cells_[slot] != other.cells_[slot]) {
                Set(CellAt(slot), other.cells_[slot]);
            }
        }
    }
    return *this;
}

void ScoreSheet::Set(CellRef cell, std::string text) {
    std::string& stored = cells_[Slot(cell)];
    if (stored == text) {
        return;
    }
    stored = std::move(text);
    if (observer_) {
        observer_(cell);
    }
}

int ScoreSheet::Slot(CellRef cell) {
    if (!IsValid(cell)) {
        throw std::out_of_range("no such cell on the score sheet");
    }
    if (IsStrokeGroup(cell.group)) {
        return GroupStart(Group::Hole1) + cell.index * HoleCount + HoleOf(cell.group) - 1;
    }
    return GroupStart(cell.group) + cell.index;
}

CellRef ScoreSheet::CellAt(int slot) {
    for (Group g : StoreOrder) {
        const int size = StoredSize(g);
        if (slot < size) {
            if (g == Group::Hole1) {
                return Stroke(slot % HoleCount + 1, slot / HoleCount);
            }
            return {g, slot};
        }
        slot -= size;
    }
    throw std::out_of_range("no such position on the score sheet");
}

} // namespace holecraft
