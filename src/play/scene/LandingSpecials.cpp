// What board bubbles do when a shot lands beside them: the ripple around the shot, the gold
// chained to it, the crystals growing in its colour and the liquid repainting its rows; and
// the burst of a bubble leaving by a clear. The cells come from the landing rules; the board
// effects show them.
#include "play/scene/LandingSpecials.h"

#include "play/scene/GameGlobals.h"

CellList LandingSpecials::findSixBubble(Bubble* shot) const {
    if (!shot) return {};
    return findRippleArea(cellOf(*shot));
}

void LandingSpecials::sixBubbleAtion(const CellList& cells) {
    if (!readyBubble()) return;
    effects_.ripple(*board_, cells, readyBubble()->getPosition());
}

CellList LandingSpecials::findNutBubble(Bubble* shot) const {
    if (!shot) return {};
    return findGoldChain(board_->getBoardCells(), cellOf(*shot));
}

void LandingSpecials::clearNutBubble(const CellList& cells) {
    const bool followChain = hitBubble_ && hitBubble_->getBubbleColor() == BUBBLE_GOLD;
    for (RowCol cell : cells) {
        Bubble* gold = board_->getBubbleAt(cell);
        if (!gold) continue;
        nutBubbleAtion(gold);
        board_->releaseBubble(cell);
        if (!followChain || !readyBubble()) continue;
        const RowCol from = cellOf(*readyBubble());
        if (board_->getBubbleAt(from) != readyBubble()) continue;
        // The shot takes the gold's place at once; a ripple still moving it would pull it back
        // toward the cell it left.
        engine::Ref<Bubble> shot = board_->releaseBubble(from);
        shot->stopActionByTag(kRippleActionTag);
        board_->placeBubble(shot, cell);
    }
}

void LandingSpecials::nutBubbleAtion(Bubble* gold) {
    if (!gold) return;
    effects_.flyGold(*board_, *gold, hud_.goldIcon());
    // The nut is paid whether or not its flight can be shown.
    ++m_nNutCount;
    hud_.showNuts(m_nNutCount);
}

CellList LandingSpecials::findCrystalBubble(Bubble* shot) const {
    if (!shot) return {};
    return findCrystalNeighbours(board_->getBoardCells(), cellOf(*shot));
}

void LandingSpecials::crystalCreatBubble(const CellList& cells) {
    // The shot may have been cleared already; its kind still colours the crystals.
    if (readyBubble()) effects_.growCrystals(*board_, cells, readyBubble()->getBubbleColor());
}

CellList LandingSpecials::findChangeColorBubble(Bubble* shot) {
    if (!shot) return {};
    const LiquidFind found = findLiquidNeighbours(board_->getBoardCells(), cellOf(*shot));
    if (found.cells.empty()) return {};
    liquidIndex_ = found.colour;
    // The last liquid neighbour decides the colour and where the flash shows.
    if (const Bubble* last = board_->getBubbleAt(found.flashCell)) {
        explodeSpecialH(last->getPosition(), liquidIndex_);
    }
    return found.cells;
}

CellList LandingSpecials::findColourfulBubble(const CellList& cells) const {
    return findColourfulCells(board_->getBoardCells(), cells);
}

void LandingSpecials::changeBubbleColour(const CellList& cells) {
    effects_.repaint(*board_, cells, liquidIndex_);
}

void LandingSpecials::explodeSpecialH(engine::Vec2 p, int colour) {
    effects_.liquidFlash(*board_, p, colour);
}

void LandingSpecials::PlayExplosion(engine::Node* node) {
    if (node) effects_.explode(*board_, *node);
}
