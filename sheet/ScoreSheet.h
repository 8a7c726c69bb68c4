#pragma once

#include "sheet/CellRef.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace holecraft {

/// All data of one golf course: every cell of the score sheet as text. The sheet stores
/// whatever text it is given; converting and checking are the commands' business.
///
/// A sheet is a value: copies are independent, and two sheets compare equal when every
/// cell holds the same text. One observer may follow the cells of a sheet (the window
/// does); it hears of every cell whose text changes and of nothing else. A copy starts
/// without an observer, while assigning to a watched sheet keeps its observer and reports
/// each cell that the assignment changes.
class ScoreSheet {
public:
    using Observer = std::function<void(CellRef)>;

    static constexpr int CellCount =
        2 * (HoleCount + 1) + 3 * HoleCount + HoleCount * RoundCount + 2 * RoundCount + 1;

    ScoreSheet();
    ScoreSheet(const ScoreSheet& other) : cells_(other.cells_) {}
    ScoreSheet& operator=(const ScoreSheet& other);
    /// The same, taking the other sheet's texts instead of copying them, so that it needs no
    /// memory: a command that ran out of it can bring the entries back. The other sheet is
    /// left with this one's texts where the two differed.
    ScoreSheet& operator=(ScoreSheet&& other);
    ~ScoreSheet() = default;

    /// Text of a cell; the index must lie within its group.
    const std::string& Get(CellRef cell) const { return cells_[Slot(cell)]; }
    const std::string& Get(Group group, int index) const { return Get({group, index}); }
    const std::string& StrokeText(int hole, int round) const { return Get(Stroke(hole, round)); }

    /// Replaces the text of a cell and tells the observer, unless the text is unchanged.
    void Set(CellRef cell, std::string_view text);
    void Set(Group group, int index, std::string_view text) { Set({group, index}, text); }
    void SetStroke(int hole, int round, std::string_view text) { Set(Stroke(hole, round), text); }

    /// Follows every change of a cell from now on; an empty function stops following.
    void SetObserver(Observer observer) { observer_ = std::move(observer); }

    friend bool operator==(const ScoreSheet& a, const ScoreSheet& b) {
        return a.cells_ == b.cells_;
    }

    /// Position of a cell in the flat store; throws std::out_of_range for an invalid cell.
    static int Slot(CellRef cell);
    /// The cell stored at a position 0..CellCount-1.
    static CellRef CellAt(int slot);

private:
    std::array<std::string, CellCount> cells_;
    Observer observer_;
};

} // namespace holecraft
