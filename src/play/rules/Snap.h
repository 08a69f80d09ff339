// Where a stopped shot comes to rest on the grid (the pure core of the scene's
// adjustBubblePosition).
#pragma once

#include <string>
#include <vector>

#include "play/rules/BoardBubble.h"
#include "play/rules/BoardCells.h"

struct SnapResult {
    RowCol target;
    // The target holds a bubble, which the shot replaces (it scores nothing).
    bool replaces = false;
    // The lines the snap writes to the log, in order; the scene logs them, a probe drops them.
    std::vector<std::string> logLines;
};

// shot: the shot's position when it stopped; hit: the bubble it touched, nullptr when it
// stopped at the top line. The nearest cell wins when free; otherwise the hit bubble's
// neighbours are tried by side and height. A top-line stop whose nearest cell is taken rests
// in the nearest free cell that hangs (row 0, or beside a bubble).
SnapResult snapTarget(engine::Vec2 shot, const BoardBubble* hit, const BoardCells& board,
                      float windowHeight);
