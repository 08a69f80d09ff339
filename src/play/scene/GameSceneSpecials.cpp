// What board bubbles do when a shot lands beside them: the ripple through the bubbles around
// the shot and the crystals growing in the shot's colour; and the board changes the special
// steps share.
#include <cmath>

#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Log.h"
#include "play/rules/SpecialSearch.h"
#include "play/scene/GameScene.h"

namespace {

constexpr float kRippleDistance = 8;
constexpr float kRippleHalfTime = 0.2f;
constexpr float kGrowTime = 0.3f;
constexpr float kCrystalStartScale = 0.5f;

float boardHeight() {
    return engine::Director::instance().getWinSize().height;
}

// From the shot toward the bubble; the shot itself (no direction) leans right.
engine::Vec2 awayFrom(engine::Vec2 from, engine::Vec2 to) {
    const engine::Vec2 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length == 0) return {1, 0};
    return d * (1 / length);
}

}  // namespace

RowCol GameScene::cellOf(const Bubble& bubble) const {
    return {bubble.getRowIndex(), bubble.getColumnIndex()};
}

CellList GameScene::findSixBubble(Bubble* shot) {
    if (!shot) return {};
    return findRippleArea(cellOf(*shot));
}

void GameScene::sixBubbleAtion(const CellList& cells) {
    if (!getReadyBubble()) return;
    const engine::Vec2 centre = getReadyBubble()->getPosition();
    for (RowCol cell : cells) {
        Bubble* b = m_pBubbleLayer->getBubbleAt(cell);
        if (!b) continue;
        const engine::Vec2 out = awayFrom(centre, b->getPosition()) * kRippleDistance;
        // Back to the cell's centre rather than by the reverse move, so rounding never leaves
        // a bubble off its cell; a ripple still running on the bubble gives way to this one.
        const engine::Vec2 home = getPosByRowAndCol(cell.row, cell.col, boardHeight());
        b->stopActionByTag(kRippleActionTag);
        engine::Ref<engine::Action> ripple =
            engine::Sequence::create({engine::MoveBy::create(kRippleHalfTime, out),
                                      engine::MoveTo::create(kRippleHalfTime, home)});
        ripple->setTag(kRippleActionTag);
        b->runAction(ripple);
    }
}

CellList GameScene::findCrystalBubble(Bubble* shot) {
    if (!shot) return {};
    return findCrystalNeighbours(m_pBubbleLayer->getBoardCells(), cellOf(*shot));
}

void GameScene::crystalCreatBubble(const CellList& cells) {
    if (!getReadyBubble()) return;
    // The shot may have been cleared already; its kind still colours the crystals.
    const BUBBLE_COLOR kind = getReadyBubble()->getBubbleColor();
    if (!isPlainColour(kind)) {
        engine::log("game: [crystal] shot kind %d does not grow crystals", kind);
        return;
    }
    for (RowCol x : cells) {
        if (m_pBubbleLayer->getBoardCells().kindAt(x) != BUBBLE_CRYSTAL) continue;
        CellList around;
        GetAround(x.row, x.col, around);
        dropBubbleAt(x);
        growBubbleInto(x, kind, kCrystalStartScale);
        for (RowCol n : around) {
            if (!m_pBubbleLayer->getBoardCells().isOccupied(n)) {
                growBubbleInto(n, kind, kCrystalStartScale);
            }
        }
    }
}

void GameScene::growBubbleInto(RowCol cell, BUBBLE_COLOR kind, float scale) {
    engine::Ref<Bubble> bubble = m_pBubbleLayer->createBubble(kind);
    if (!bubble) return;
    bubble->setScale(scale);
    bubble->setOpacity(0);
    bubble->runAction(engine::Spawn::create(
        {engine::ScaleTo::create(kGrowTime, 1), engine::FadeIn::create(kGrowTime)}));
    m_pBubbleLayer->placeBubble(bubble, cell);
}

void GameScene::dropBubbleAt(RowCol cell) {
    if (engine::Ref<Bubble> gone = m_pBubbleLayer->releaseBubble(cell)) gone->removeFromParent();
}
