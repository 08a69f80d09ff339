// What board bubbles do by themselves when a shot lands: the board's special steps fill the
// empty ripple, gold, crystal and colour-change steps below; the explosion by kind and the
// flying gold are here already because every clear and every fall needs them.
#include <string>

#include "engine/AudioEngine.h"
#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/ParticleSystem.h"
#include "play/GameGlobals.h"
#include "play/GameScene.h"
#include "ui/QZ_AnimationManage.h"
#include "ui/QZ_CCShake.h"

// A bubble leaves the board through PlayExplosion or, for gold, nutBubbleAtion: both start their
// effects, fade the bubble out and pass it to callbackRemoveBubble only when the fade ends. The
// flying coin is a separate sprite under the gold icon's parent, so it outlives its bubble and
// reaches nutExplosin on landing. The find steps return empty lists, and the steps that take a
// list leave it and the board unchanged.
CellList GameScene::findSixBubble(Bubble*) {
    return {};
}
void GameScene::sixBubbleAtion(const CellList&) {}
CellList GameScene::findNutBubble(Bubble*) {
    return {};
}
void GameScene::clearNutBubble(const CellList&) {}
CellList GameScene::findCrystalBubble(Bubble*) {
    return {};
}
void GameScene::crystalCreatBubble(const CellList&) {}
CellList GameScene::findChangeColorBubble(Bubble*) {
    return {};
}
CellList GameScene::findColourfulBubble(CellList&) {
    return {};
}
void GameScene::changeBubbleColour(CellList&) {}

namespace {

struct Explosion {
    const char* prefix;
    int frames;
    float delay;
    const char* sound;
    bool shakes;
};

Explosion explosionFor(BUBBLE_COLOR kind) {
    // Only the two bombs shake the scene; every other kind shares the plain explosion.
    switch (kind) {
        case BUBBLE_SMALL_BOMB:
            return {"small_explosion", 14, 0.05f, "sounds/bombSmall.mp3", true};
        case BUBBLE_BIG_BOMB:
            return {"big_explosion", 14, 0.05f, "sounds/bombBig.mp3", true};
        default:
            return {"explosion", 16, 0.04f, "sounds/buttonEff.mp3", false};
    }
}

constexpr int kExplosionDepth = 999;

}  // namespace

void GameScene::PlayExplosion(Bubble* bubble) {
    const Explosion e = explosionFor(bubble->getBubbleColor());
    engine::AudioEngine::shared().playEffect(e.sound);
    // Without an animation only the burst is skipped; the shake and the bubble's removal still
    // follow.
    if (engine::Ref<engine::Animate> burst =
            QZ_AnimationManage::shareManage()->spriteAnimateWithFrame(e.prefix, e.frames, e.delay,
                                                                      1, false)) {
        // The burst gets its own sprite so that it can play on after the bubble's 0.2 second fade;
        // RemoveSelf then takes it off the layer.
        engine::Ref<engine::Sprite> sprite = engine::Sprite::create();
        sprite->setPosition(bubble->getPosition());
        m_pBubbleLayer->addChild(sprite, kExplosionDepth);
        sprite->runAction(engine::Sequence::create({burst, engine::RemoveSelf::create()}));
    }
    if (e.shakes) runAction(QZ_CCShake::create(0.5f, 3));
    bubble->runAction(engine::Sequence::create(
        {engine::FadeOut::create(0.2f),
         engine::CallFuncN::create([this](engine::Node* n) { callbackRemoveBubble(n); })}));
}

void GameScene::nutBubbleAtion(Bubble* gold) {
    // A missing icon or coin image drops only the flight; the fade and the count below still
    // happen.
    engine::Node* bar = m_pGoldIcon ? m_pGoldIcon->getParent() : nullptr;
    engine::Ref<engine::Sprite> coin = engine::Sprite::create("bubble_gold.png");
    if (bar && coin) {
        const engine::Size b = bar->getContentSize();
        // Converts from the bubble layer to the bar's own space, taking the bar's position as its
        // centre, and starts 34 higher. Bubble (100, 200), layer (0, 50), bar (300, 900) sized 200
        // by 60 gives (-100, -586).
        coin->setPosition(gold->getPosition() + m_pBubbleLayer->getPosition() - bar->getPosition() +
                          engine::Vec2(b.width / 2, b.height / 2 + 34));
        bar->addChild(coin);
        // Never finishes by itself; it stops when the coin is removed after landing.
        coin->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.8f, 360)));
        coin->runAction(engine::Sequence::create(
            {engine::MoveTo::create(0.8f, m_pGoldIcon->getPosition()),
             engine::CallFuncN::create([this](engine::Node* n) { nutExplosin(n); })}));
    }
    gold->runAction(engine::Sequence::create(
        {engine::FadeOut::create(0.1f),
         engine::CallFuncN::create([this](engine::Node* n) { callbackRemoveBubble(n); })}));
    // Counted at take-off, not on landing, so the label is ahead of the coin by 0.8 seconds. With
    // a start of 120, the third nut shows 123.
    ++m_nNutCount;
    m_pGoldLabel->setString(std::to_string(m_nStartGold + m_nNutCount));
}

void GameScene::nutExplosin(engine::Node* sprite) {
    engine::AudioEngine::shared().playEffect("sounds/xing.mp3");
    if (engine::Ref<engine::ParticleSystem> burst =
            engine::ParticleSystem::create("nutExploding.plist")) {
        burst->setPositionType(engine::ParticlePositionType::Grouped);
        burst->setPosition(m_pGoldIcon->getPosition());
        m_pGoldIcon->getParent()->addChild(burst);
    }
    // The coin's own sequence is what calls this method, so the removal goes into a new action
    // instead of happening inside that callback.
    sprite->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0),
         engine::CallFuncN::create([this](engine::Node* n) { callbackRemoveBubble(n); })}));
}
