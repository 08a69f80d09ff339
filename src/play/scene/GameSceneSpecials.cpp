// What board bubbles do when a shot lands beside them: the ripple around the shot, the gold
// chained to it, the crystals growing in its colour and the liquid repainting its rows; and
// the burst of a bubble leaving by a clear. The cells come from the landing rules; the board
// effects show them.
#include "play/rules/SpecialSearch.h"
#include "play/scene/GameGlobals.h"
#include "play/scene/GameScene.h"

RowCol GameScene::cellOf(const Bubble& bubble) const {
    return {bubble.getRowIndex(), bubble.getColumnIndex()};
}

CellList GameScene::findSixBubble(Bubble* shot) {
    if (!shot) return {};
    return findRippleArea(cellOf(*shot));
}

void GameScene::sixBubbleAtion(const CellList& cells) {
    if (!getReadyBubble()) return;
    m_effects.ripple(*m_pBubbleLayer, cells, getReadyBubble()->getPosition());
}

CellList GameScene::findNutBubble(Bubble* shot) {
    if (!shot) return {};
    return findGoldChain(m_pBubbleLayer->getBoardCells(), cellOf(*shot));
}

void GameScene::clearNutBubble(const CellList& cells) {
    const bool followChain = m_pHitBubble && m_pHitBubble->getBubbleColor() == BUBBLE_GOLD;
    for (RowCol cell : cells) {
        Bubble* gold = m_pBubbleLayer->getBubbleAt(cell);
        if (!gold) continue;
        nutBubbleAtion(gold);
        m_pBubbleLayer->releaseBubble(cell);
        if (!followChain || !getReadyBubble()) continue;
        const RowCol from = cellOf(*getReadyBubble());
        if (m_pBubbleLayer->getBubbleAt(from) != getReadyBubble()) continue;
        // The shot takes the gold's place at once; a ripple still moving it would pull it back
        // toward the cell it left.
        engine::Ref<Bubble> shot = m_pBubbleLayer->releaseBubble(from);
        shot->stopActionByTag(kRippleActionTag);
        m_pBubbleLayer->placeBubble(shot, cell);
    }
}

void GameScene::nutBubbleAtion(Bubble* gold) {
    if (!gold) return;
    m_effects.flyGold(*m_pBubbleLayer, *gold, getGoldIcon());
    // The nut is paid whether or not its flight can be shown.
    ++m_nNutCount;
    m_hud.showNuts(m_nNutCount);
}

void GameScene::nutExplosin(engine::Node* flyingGold) {
    m_effects.burstGold(flyingGold, getGoldIcon());
}

CellList GameScene::findCrystalBubble(Bubble* shot) {
    if (!shot) return {};
    return findCrystalNeighbours(m_pBubbleLayer->getBoardCells(), cellOf(*shot));
}

void GameScene::crystalCreatBubble(const CellList& cells) {
    // The shot may have been cleared already; its kind still colours the crystals.
    if (getReadyBubble())
        m_effects.growCrystals(*m_pBubbleLayer, cells, getReadyBubble()->getBubbleColor());
}

CellList GameScene::findChangeColorBubble(Bubble* shot) {
    if (!shot) return {};
    const LiquidFind found = findLiquidNeighbours(m_pBubbleLayer->getBoardCells(), cellOf(*shot));
    if (found.cells.empty()) return {};
    m_nLiquidIndex = found.colour;
    // The last liquid neighbour decides the colour and where the flash shows.
    if (const Bubble* last = m_pBubbleLayer->getBubbleAt(found.flashCell)) {
        explodeSpecialH(last->getPosition(), m_nLiquidIndex);
    }
    return found.cells;
}

CellList GameScene::findColourfulBubble(const CellList& cells) {
    return findColourfulCells(m_pBubbleLayer->getBoardCells(), cells);
}

void GameScene::changeBubbleColour(const CellList& cells) {
    m_effects.repaint(*m_pBubbleLayer, cells, m_nLiquidIndex);
}

void GameScene::explodeSpecialH(engine::Vec2 p, int colour) {
    m_effects.liquidFlash(*m_pBubbleLayer, p, colour);
}

void GameScene::PlayExplosion(engine::Node* node) {
    if (node) m_effects.explode(*m_pBubbleLayer, *node);
}
