#include "sheet/ScoreSheet.h"

#include "sheet/SheetTexts.h"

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

constexpr int GroupCount = static_cast<int>(Group::Round) + 1;

// Where each group starts in the flat store and how far apart its cells stand: one apart,
// or a round's width apart for the strokes of one hole.
struct Placement {
    std::array<int, GroupCount> start{};
    std::array<int, GroupCount> stride{};
};

constexpr Placement Placements = [] {
    Placement p;
    for (int g = 0; g < GroupCount; ++g) {
        const auto group = static_cast<Group>(g);
        const bool stroke = IsStrokeGroup(group);
        p.start[g] = stroke ? GroupStart(Group::Hole1) + HoleOf(group) - 1 : GroupStart(group);
        p.stride[g] = stroke ? HoleCount : 1;
    }
    return p;
}();

} // namespace

ScoreSheet::ScoreSheet() {
    cells_[Slot({Group::CName, 0})] = FreshCourseLine;
    for (int r = 0; r < RoundCount; ++r) {
        cells_[Slot({Group::Round, r})] = FreshRoundCaption;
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

ScoreSheet& ScoreSheet::operator=(ScoreSheet&& other) {
    if (this != &other) {
        for (int slot = 0; slot < CellCount; ++slot) {
            if (cells_[slot] != other.cells_[slot]) {
                cells_[slot].swap(other.cells_[slot]);
                if (observer_) {
                    observer_(CellAt(slot));
                }
            }
        }
    }
    return *this;
}

void ScoreSheet::Set(CellRef cell, std::string_view text) {
    std::string& stored = cells_[Slot(cell)];
    if (stored == text) {
        return;
    }
    stored.assign(text);
    if (observer_) {
        observer_(cell);
    }
}

int ScoreSheet::Slot(CellRef cell) {
    if (!IsValid(cell)) {
        throw std::out_of_range("no such cell on the score sheet");
    }
    const auto g = static_cast<std::size_t>(cell.group);
    return Placements.start[g] + cell.index * Placements.stride[g];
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
