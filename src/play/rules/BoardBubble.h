// One entry of the board's bubble list as the flight sees it: where it is, its cell, its kind.
#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "play/rules/BubbleColor.h"
#include "play/rules/RowCol.h"

struct BoardBubble {
    engine::Vec2 pos;
    RowCol cell;
    BUBBLE_COLOR kind = BUBBLE_NONE;
};

// In the board's list order: level bubbles first, bubbles added later at the end.
using BoardBubbleList = std::vector<BoardBubble>;
