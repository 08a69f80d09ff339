// Gold on the board: the chain of gold beside a landing shot is collected, and every collected
// or falling gold bubble flies to the gold icon, pays one nut and bursts there.
#include <string>

#include "engine/AudioEngine.h"
#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "play/rules/SpecialSearch.h"
#include "play/scene/GameGlobals.h"
#include "play/scene/GameScene.h"

namespace {

constexpr float kGoldFlightTime = 0.8f;
constexpr float kGoldFadeTime = 0.1f;

}  // namespace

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
    engine::Node* bar = getGoldIcon() ? getGoldIcon()->getParent() : nullptr;
    engine::Ref<engine::Sprite> flying = bar ? engine::Sprite::create("bubble_gold.png") : nullptr;
    if (flying) {
        const engine::Size b = bar->getContentSize();
        flying->setPosition(gold->getPosition() + m_pBubbleLayer->getPosition() -
                            bar->getPosition() + engine::Vec2{b.width / 2, b.height / 2 + 34});
        flying->runAction(
            engine::RepeatForever::create(engine::RotateBy::create(kGoldFlightTime, 360)));
        flying->runAction(engine::Sequence::create(
            {engine::MoveTo::create(kGoldFlightTime, getGoldIcon()->getPosition()),
             engine::CallFuncN::create([this](engine::Node* n) { nutExplosin(n); })}));
        bar->addChild(flying);
    }
    gold->runAction(engine::Sequence::create(
        {engine::FadeOut::create(kGoldFadeTime),
         engine::CallFuncN::create([this](engine::Node* n) { callbackRemoveBubble(n); })}));
    // The nut is paid whether or not its flight can be shown.
    ++m_nNutCount;
    m_hud.showNuts(m_nNutCount);
}

void GameScene::nutExplosin(engine::Node* flyingGold) {
    engine::AudioEngine::shared().playEffect("sounds/xing.mp3");
    if (getGoldIcon() && getGoldIcon()->getParent()) {
        if (engine::Ref<engine::ParticleSystem> burst =
                engine::ParticleSystem::create("nutExploding.plist")) {
            burst->setPositionType(engine::ParticlePositionType::Grouped);
            burst->setAutoRemoveOnFinish(true);
            burst->setPosition(getGoldIcon()->getPosition());
            getGoldIcon()->getParent()->addChild(burst);
        }
    }
    if (!flyingGold) return;
    flyingGold->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0),
         engine::CallFuncN::create([this](engine::Node* n) { callbackRemoveBubble(n); })}));
}
