// The board: the layer holding every bubble hanging on the grid, the cell array saying which
// bubble sits in which cell, the list of board bubbles in the order they came, and the plain
// kind grid the board searches read. It builds the current level's board from its level file
// and makes the ordinary shots, whose colours depend on what is left on the board.
#pragma once

#include <array>
#include <vector>

#include "engine/scene/Layer.h"
#include "play/rules/BoardBubble.h"
#include "play/rules/BoardCells.h"
#include "play/rules/LevelCells.h"
#include "play/scene/Bubble.h"

class BubbleLayer : public engine::Layer {
  public:
    // Constructs and sets up the board of level curLevel + 1; none when its level file is
    // missing or unreadable (logged, naming the file).
    static engine::Ref<BubbleLayer> create();
    BubbleLayer();
    const char* typeName() const override { return "BubbleLayer"; }

    // [SECTION] set-up
    // The ceiling, then the level file and the board built from it.
    bool init();
    // Reads the level file of curLevel + 1 into the level rows; false when it cannot be read.
    bool initLevelTypeData();
    // Creates the board bubbles from the level rows, with the random replacements from the
    // sixth level on and the effects on liquid and crystal bubbles.
    bool intLevelFromData();

    // [SECTION] bubbles
    // A bubble showing kind's picture; none when the picture cannot be loaded.
    engine::Ref<Bubble> createBubble(BUBBLE_COLOR kind);
    // Slot k is k when plain colour k is on the board, else -1.
    const std::array<int, kPlainColourCount>& getBubbleColors();
    bool isHaveColor(BUBBLE_COLOR kind);
    // An ordinary shot of a colour on the board (any plain colour when none is left); none
    // when its picture cannot be loaded.
    engine::Ref<Bubble> randomBubble();

    // [SECTION] the board's cells. These two are the only way in and out of the board, so the
    // cell array, the bubble list, the kind grid and the children stay in step.
    // Puts the bubble at its cell's centre, as a child, in the cell, at the end of the list.
    // The cell must be on the grid and empty.
    void placeBubble(engine::Ref<Bubble> bubble, RowCol cell);
    // Takes the bubble out of its cell and the list and returns it; it stays a child so it can
    // fall or fade before its removal. None for an empty cell.
    engine::Ref<Bubble> releaseBubble(RowCol cell);

    Bubble* getBubbleAt(RowCol cell) const;
    const std::vector<engine::Ref<Bubble>>& getBubbleList() const { return bubbles_; }
    const BoardCells& getBoardCells() const { return kinds_; }
    // The list as the flight rules see it, in list order.
    BoardBubbleList boardBubbleList() const;
    // The same into `out`, reusing its room (for work done every frame).
    void fillBoardBubbleList(BoardBubbleList& out) const;

    // The unit direction of the shot in flight.
    engine::Vec2 getShotDirection() const { return shotDirection_; }
    void setShotDirection(engine::Vec2 direction) { shotDirection_ = direction; }

  private:
    // The window height the grid hangs from.
    static float boardHeight();
    // The bubbling on liquids and the sparkle on crystals.
    void addKindEffect(Bubble& bubble);

    std::array<std::array<engine::Ref<Bubble>, kGridCols>, kGridRows> cells_;
    std::vector<engine::Ref<Bubble>> bubbles_;
    LevelRows levelRows_;
    engine::Vec2 shotDirection_;
    std::array<int, kPlainColourCount> coloursPresent_;
    BoardCells kinds_;
};
