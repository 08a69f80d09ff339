// The game scene's clearing and falling: the group a shot joins, the lift after a clear, the
// stepwise clear one bubble every 0.03 s, what no longer hangs from row 0 and its fall, and the
// burst, droplet and fall animations.
#include <cstdlib>

#include "engine/CompositeActions.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Log.h"
#include "play/rules/BoardSearch.h"
#include "play/rules/BubbleTables.h"
#include "play/scene/BoardShift.h"
#include "play/scene/GameScene.h"

namespace {

constexpr float kClearStepSeconds = 0.03f;
constexpr float kFallDistance = 500.0f;

// A uniform draw in [0, 1) from the game's one generator.
double uniformDraw() {
    return static_cast<double>(lrand48()) / 2147483648.0;
}

}  // namespace

CellList GameScene::findClearBubble(Bubble* shot) {
    const BoardCells& cells = m_pBubbleLayer->getBoardCells();
    CellList list = findClearCells(cells, {shot->getRowIndex(), shot->getColumnIndex()});
    if (list.empty()) return list;
    m_lastClearPoint = shot->getPosition();
    m_nClearedCount += countOccupied(cells, list);
    if (clearLiftsBoard(m_pBubbleLayer->getPositionY())) {
        // The lift holds the descent off while it runs.
        unschedule(&GameScene::bubbleDownUpdate);
        // Added to the board's height, so a catch-up pull running meanwhile keeps its share.
        m_pBubbleLayer->runAction(engine::Sequence::create(
            {BoardShift::create(kClearLiftSeconds, {0, kClearLift}),
             engine::CallFunc::create([this] { scheduleBbbleDownUpdate(); })}));
    }
    return list;
}

void GameScene::execClearBubble(Bubble* shot) {
    clearBubble(findClearBubble(shot));
}

void GameScene::clearBubble(const CellList& cells) {
    m_pendingClear.insert(m_pendingClear.end(), cells.begin(), cells.end());
    toClearBubble();
}

void GameScene::toClearBubble() {
    if (m_pendingClear.empty()) {
        const CellList hanging = checkFallBubble();
        m_nFallenCount = static_cast<int>(hanging.size());
        FallBubble(hanging);
        congratulation(m_lastClearPoint, m_nClearedCount + m_nFallenCount);
        return;
    }
    const RowCol cell = m_pendingClear.front();
    m_pendingClear.erase(m_pendingClear.begin());
    if (Bubble* bubble = m_pBubbleLayer->getBubbleAt(cell)) {
        computeScore(m_nClearIndex, bubble);
        ++m_nClearIndex;
        removeBubbleAction(bubble);
        m_pBubbleLayer->releaseBubble(cell);
    }
    scheduleOnce([this](float) { toClearBubble(); }, kClearStepSeconds, "clearStep");
}

CellList GameScene::checkFallBubble() {
    return findHangingCells(m_pBubbleLayer->getBoardCells());
}

void GameScene::FallBubble(const CellList& cells) {
    for (const RowCol cell : cells) {
        engine::Ref<Bubble> bubble = m_pBubbleLayer->getBubbleAt(cell);
        if (!bubble) continue;
        computeScore(m_nClearIndex, bubble.get());
        ++m_nClearIndex;
        engine::Node* falling = bubble.get();
        if (bubble->getBubbleColor() == BUBBLE_GOLD) falling = collectFallingGold(bubble.get());
        downBubbleAction(falling);
        m_pBubbleLayer->releaseBubble(cell);
    }
}

engine::Node* GameScene::collectFallingGold(Bubble* gold) {
    // Collected gold flies to the counter and leaves the board at once; a picture of it falls
    // with the others so that the player sees the board give way.
    m_specials.nutBubbleAtion(gold);
    engine::Ref<engine::Sprite> standIn = m_effects.goldStandIn(*m_pBubbleLayer, *gold);
    return standIn ? standIn.get() : static_cast<engine::Node*>(gold);
}

void GameScene::removeBubbleAction(Bubble* bubble) {
    m_specials.PlayExplosion(bubble);
    addSmallBall(bubble);
}

void GameScene::downBubbleAction(engine::Node* bubble) {
    const float t = static_cast<float>(0.5 + uniformDraw());
    // A landing ripple still moving this bubble would fight the fall and pull it back up.
    bubble->stopActionByTag(kRippleActionTag);
    bubble->runAction(engine::Sequence::create(
        {engine::Spawn::create(
             {engine::FadeOut::create(t),
              engine::EaseSineIn::create(engine::MoveBy::create(t, {0, -kFallDistance}))}),
         engine::CallFuncN::create([this](engine::Node* n) { callbackRemoveBubble(n); })}));
}

void GameScene::addSmallBall(Bubble* bubble) {
    const char* frame = smallBubbleFrameFor(bubble->getBubbleColor());
    if (!frame || !m_pSmallBallBatch) return;
    engine::Ref<engine::Sprite> drop = engine::Sprite::createWithSpriteFrameName(frame);
    if (!drop) return;
    drop->setScale(static_cast<float>(lrand48() % 6 + 5) / 10);
    const engine::Vec2 p = bubble->getPosition();
    drop->setPosition(p);
    m_pSmallBallBatch->addChild(drop);
    float a = static_cast<float>(2 * uniformDraw() - 1);
    if (a == 0) a = 1;
    const float seconds = static_cast<float>(1.5 + uniformDraw());
    drop->runAction(engine::Sequence::create(
        {engine::BezierTo::create(seconds,
                                  {p, {p.x + 100 * a, p.y + 200}, {p.x + 200 * a, p.y - 1000}}),
         engine::ScaleTo::create(0.1f, 0), engine::RemoveSelf::create()}));
}
