// Cell <-> position conversion with the board's own precision rules.
#include "play/rules/GridGeometry.h"

#include <cmath>
#include <limits>

namespace {

// Truncates toward zero; values no screen point can produce saturate instead of overflowing.
int truncToInt(double v) {
    constexpr double kLimit = std::numeric_limits<int>::max() / 2;
    if (std::isnan(v)) return 0;
    if (v > kLimit) return static_cast<int>(kLimit);
    if (v < -kLimit) return static_cast<int>(-kLimit);
    return static_cast<int>(v);
}

}  // namespace

engine::Vec2 getPosByRowAndCol(int row, int col, float H) {
    // C++ % keeps the dividend's sign, so a negative odd row shifts by -34.
    const int x = kCellPitch * col + kBubbleRadius + kBubbleRadius * (row % 2);
    const double y = static_cast<double>(H) - (kCellPitch * row * kRowFactor + kBubbleRadius);
    return engine::Vec2(static_cast<float>(x), static_cast<float>(y));
}

RowCol GetRowColByPos(float x, float y, float H) {
    const float fromTop = H - y - 34.0f;
    const int row = truncToInt(static_cast<double>(fromTop) / kRowPitch + 0.5);
    const float fromLeft = x - static_cast<float>(kBubbleRadius * (row % 2)) - 34.0f;
    int col = truncToInt(static_cast<double>(fromLeft) / kCellPitch + 0.5);
    if (col >= kGridCols) {
        col -= 1;
    } else if (col < 0) {
        col += 1;
    }
    return RowCol{row, col};
}

void GetAround(int row, int col, CellList& out) {
    if (!IsValidPos(row, col)) return;
    const bool odd = row % 2 != 0;
    const int cL = odd ? col : col - 1;
    const int cR = odd ? col + 1 : col;
    const RowCol candidates[] = {{row, col - 1}, {row, col + 1}, {row - 1, cL},
                                 {row + 1, cL},  {row - 1, cR},  {row + 1, cR}};
    for (const RowCol& c : candidates) {
        if (IsValidPos(c.row, c.col)) out.push_back(c);
    }
}
