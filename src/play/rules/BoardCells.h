// A plain copy of the board's kinds, one per cell, that every board search reads.
// The board keeps it in step with its bubble cell array (set and clear both together), so a
// search needs no scene and a bot can try a shot on a copy.
#pragma once

#include <array>

#include "play/rules/BubbleColor.h"
#include "play/rules/GridGeometry.h"

class BoardCells {
  public:
    BoardCells() {
        for (auto& row : kinds_) row.fill(BUBBLE_NONE);
    }

    // BUBBLE_NONE for an empty cell and for any cell off the grid.
    BUBBLE_COLOR kindAt(int row, int col) const {
        return IsValidPos(row, col) ? kinds_[row][col] : BUBBLE_NONE;
    }
    BUBBLE_COLOR kindAt(RowCol c) const { return kindAt(c.row, c.col); }
    bool isOccupied(RowCol c) const { return kindAt(c) != BUBBLE_NONE; }
    // On the grid and empty: where a shot may come to rest.
    bool isFree(RowCol c) const { return IsValidPos(c.row, c.col) && !isOccupied(c); }

    // Writes off the grid are dropped: the array is never written out of bounds.
    void set(RowCol c, BUBBLE_COLOR kind) {
        if (IsValidPos(c.row, c.col)) kinds_[c.row][c.col] = kind;
    }
    void clear(RowCol c) { set(c, BUBBLE_NONE); }

    int occupiedCount() const {
        int n = 0;
        for (const auto& row : kinds_)
            for (BUBBLE_COLOR k : row) n += k != BUBBLE_NONE;
        return n;
    }

    friend bool operator==(const BoardCells&, const BoardCells&) = default;

  private:
    std::array<std::array<BUBBLE_COLOR, kGridCols>, kGridRows> kinds_;
};
