// The hexagonal grid: cell centres, the cell under a point, validity and neighbours.
// H is the window height in design units (1280 on a 9:16 screen, less on wider ones).
#pragma once

#include "engine/core/Geometry.h"
#include "play/rules/RowCol.h"

constexpr int kGridRows = 100;
constexpr int kGridCols = 10;
constexpr int kBubbleRadius = 34;
constexpr int kCellPitch = 68;
// Deliberately not the exact sine of 60 degrees: every board position is built on this value.
constexpr double kRowFactor = 0.8660252948527859;
constexpr double kRowPitch = 58.88972004998944;
constexpr float kDesignHeight = 1280.0f;

// Centre of a cell in the board layer's coordinates.
engine::Vec2 getPosByRowAndCol(int row, int col, float H);

// The cell nearest to a point of the board layer. The row is never corrected; the column is
// moved at most one step back toward 0..9.
RowCol GetRowColByPos(float x, float y, float H);

constexpr bool IsValidPos(int row, int col) {
    return row >= 0 && row < kGridRows && col >= 0 && col < kGridCols;
}

// Appends the valid neighbours of a valid cell in the order left, right, upper left,
// lower left, upper right, lower right; out is not cleared.
void GetAround(int row, int col, CellList& out);
