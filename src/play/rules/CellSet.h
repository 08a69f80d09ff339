// Membership of grid cells, so breadth-first searches can test "listed yet" in constant time.
#pragma once

#include <array>
#include <bitset>

#include "play/rules/GridGeometry.h"

class CellSet {
  public:
    bool contains(RowCol c) const {
        return IsValidPos(c.row, c.col) && marks_[c.row].test(static_cast<std::size_t>(c.col));
    }
    // True when the cell was not in the set yet. Off-grid cells are never marked.
    bool insert(RowCol c) {
        if (!IsValidPos(c.row, c.col)) return true;
        auto& row = marks_[c.row];
        if (row.test(static_cast<std::size_t>(c.col))) return false;
        row.set(static_cast<std::size_t>(c.col));
        return true;
    }

  private:
    std::array<std::bitset<kGridCols>, kGridRows> marks_{};
};
