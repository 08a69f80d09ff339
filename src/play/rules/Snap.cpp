// The snap: nearest cell, or the neighbour search around the hit bubble.
#include "play/rules/Snap.h"

#include <algorithm>
#include <limits>

#include "play/rules/GridGeometry.h"

namespace {

std::string cellText(RowCol c) {
    return std::to_string(c.row) + "," + std::to_string(c.col);
}

// One of the four side-and-height cases: try the diagonal or vertical step, else slide
// sideways (without asking whether the cell beside is empty).
struct SnapCase {
    bool left;
    bool upper;
    int oddRow, oddCol;    // step for a hit bubble on an odd row
    int evenRow, evenCol;  // and on an even row
    const char* name;
};

constexpr SnapCase kCases[] = {
    {true, true, -1, 0, -1, -1, "leftSHANG"},
    {true, false, +1, 0, +1, -1, "leftxia"},
    {false, true, -1, +1, -1, 0, "yousHANG"},
    {false, false, +1, +1, +1, 0, "youxia"},
};

bool applies(const SnapCase& c, engine::Vec2 shot, engine::Vec2 hitPos) {
    const bool side = c.left ? shot.x < hitPos.x : shot.x > hitPos.x;
    const bool height = c.upper ? shot.y >= hitPos.y : shot.y <= hitPos.y;
    return side && height;
}

RowCol searchAroundHit(engine::Vec2 shot, const BoardBubble& hit, const BoardCells& board,
                       float windowHeight, std::vector<std::string>& log) {
    const RowCol h = hit.cell;
    const engine::Vec2 hitPos = getPosByRowAndCol(h.row, h.col, windowHeight);
    // The offsets follow the hit bubble's row parity even after a case moved the target.
    const bool odd = h.row % 2 != 0;
    RowCol t = h;
    for (const SnapCase& c : kCases) {
        if (!applies(c, shot, hitPos)) continue;
        const RowCol step{t.row + (odd ? c.oddRow : c.evenRow),
                          t.col + (odd ? c.oddCol : c.evenCol)};
        const int side = c.left ? -1 : +1;
        if (board.isFree(step)) {
            t = step;
            log.push_back("pengz == " + std::to_string(hit.kind));
            log.push_back(std::string(odd ? "--T--dan---" : "--T--shuang---") + c.name + "--" +
                          cellText(t));
        } else if (IsValidPos(t.row, t.col + side)) {
            t.col += side;
        }
    }
    return t;
}

// A free cell a resting shot could hang from: in row 0, or next to a bubble.
bool canHangAt(const BoardCells& board, RowCol c) {
    if (!board.isFree(c)) return false;
    if (c.row == 0) return true;
    CellList around;
    GetAround(c.row, c.col, around);
    for (RowCol n : around) {
        if (board.isOccupied(n)) return true;
    }
    return false;
}

// The top line gives no hit bubble to search around; the shot takes the nearest free cell it
// could hang from instead, so it never vanishes and never sits on another bubble.
RowCol restBelowTopLine(engine::Vec2 shot, RowCol nearest, const BoardCells& board,
                        float windowHeight, std::vector<std::string>& log) {
    RowCol best{-1, -1};
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridCols; ++c) {
            if (!canHangAt(board, {r, c})) continue;
            const engine::Vec2 p = getPosByRowAndCol(r, c, windowHeight);
            const double dx = static_cast<double>(p.x) - shot.x;
            const double dy = static_cast<double>(p.y) - shot.y;
            const double d = dx * dx + dy * dy;
            if (d < bestDistance) {
                bestDistance = d;
                best = {r, c};
            }
        }
    }
    if (best.row < 0) {
        // Nothing free anywhere: the shot replaces the bubble in its nearest cell.
        best = {std::clamp(nearest.row, 0, kGridRows - 1),
                std::clamp(nearest.col, 0, kGridCols - 1)};
    }
    log.push_back("--T--top line: " + cellText(nearest) + " taken, rests at " + cellText(best));
    return best;
}

}  // namespace

SnapResult snapTarget(engine::Vec2 shot, const BoardBubble* hit, const BoardCells& board,
                      float windowHeight) {
    SnapResult result;
    const RowCol nearest = GetRowColByPos(shot.x, shot.y, windowHeight);
    if (board.isFree(nearest)) {
        result.target = nearest;
    } else if (hit != nullptr) {
        result.target = searchAroundHit(shot, *hit, board, windowHeight, result.logLines);
    } else {
        result.target = restBelowTopLine(shot, nearest, board, windowHeight, result.logLines);
    }
    result.replaces = board.isOccupied(result.target);
    return result;
}
