// The freeze's snow sweep and thaw, and the push-up's lift and light beam.
#include "specials/BoardBoosters.h"

#include "engine/AudioEngine.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Log.h"
#include "play/rules/Aim.h"
#include "play/rules/Descent.h"
#include "play/rules/GridGeometry.h"
#include "play/scene/GameScene.h"
#include "specials/BoosterRules.h"
#include "specials/LockBubbleUi.h"
#include "ui/VisibleRect.h"

namespace {

constexpr float kFreezeSeconds = 8.0f;
constexpr float kSnowRowPause = 0.005f;
constexpr float kSnowFade = 0.2f;
constexpr float kPushUpSeconds = 0.5f;
constexpr float kBeamRise = 0.15f;
constexpr int kLastRow = kGridRows - 1;
// The rim's frost lies over the board and the fox, under the top bar and the booster bar.
constexpr int kRimFrostDepth = 1;
constexpr float kRimFrostIn = 0.3f;
constexpr const char* kRimFrostPicture = "freeze_rim.png";

}  // namespace

void BoardBoosters::frozenBubble() {
    engine::AudioEngine::shared().playEffect("sounds/freeze.mp3");
    frostRim();
    frozenEffect();
    m_game.setFrozen(true);
    m_bar.setItemEnabled(boosterTag(record::BoosterEffect::Freeze), false);
    m_game.unschedule(&GameScene::bubbleDownUpdate);
    m_game.runAction(engine::Sequence::create({engine::DelayTime::create(kFreezeSeconds),
                                               engine::CallFunc::create([this] { unfreeze(); })}));
}

void BoardBoosters::frozenEffect() {
    // Rows without a bubble in their last column pass at once; the others each wait a moment,
    // so the snow is seen to sweep up the board.
    BubbleLayer& board = *m_game.getBubbleLayer();
    // The cursor is a member, so the sweep can stop at a row and a later call takes it up again.
    // One freeze is therefore a chain of calls to this method, each covering the rows up to the
    // next pause.
    while (m_nRowCursor >= 0) {
        // Moved on before the row is covered: if row 5 ends in a pause, the cursor already says 4
        // and the next call does not snow row 5 twice.
        const int row = m_nRowCursor--;
        for (int col = 0; col < kGridCols; ++col) {
            Bubble* b = board.getBubbleAt({row, col});
            if (!b) continue;
            engine::Ref<engine::Sprite> snow = engine::Sprite::create("bubble_snow.png");
            if (!snow) continue;
            const engine::Size size = b->getContentSize();
            snow->setPosition(size.width / 2, size.height / 2);
            // As the bubble's child the snow moves with it, which is why its position is the
            // middle of the bubble's own size and not a place on the board.
            b->addChild(snow);
            m_snowList.push_back(snow);
        }
        if (board.getBubbleAt({row, kGridCols - 1})) {
            m_game.runAction(
                engine::Sequence::create({engine::DelayTime::create(kSnowRowPause),
                                          engine::CallFunc::create([this] { frozenEffect(); })}));
            // The delayed call does the remaining rows. Going on here as well would run two sweeps
            // on one cursor.
            return;
        }
    }
    // Reached only by the call that finishes row 0, and makes the cursor ready for the next
    // freeze.
    m_nRowCursor = kLastRow;
}

void BoardBoosters::unfreeze() {
    engine::AudioEngine::shared().playEffect("sounds/unfreeze.mp3");
    m_game.setFrozen(false);
    for (const engine::Ref<engine::Sprite>& snow : m_snowList) {
        snow->runAction(engine::Sequence::create(
            {engine::FadeOut::create(kSnowFade), engine::RemoveSelf::create()}));
    }
    m_snowList.clear();
    thawRim();
    m_bar.setItemEnabled(boosterTag(record::BoosterEffect::Freeze), true);
    m_game.scheduleBbbleDownUpdate();
}

void BoardBoosters::frostRim() {
    m_rimFrost = engine::Sprite::create(kRimFrostPicture);
    if (!m_rimFrost) return;
    // From the danger line up to the window's top: frost creeps in from both walls and from
    // under the top bar.
    m_rimFrost->setAnchorPoint({0, 0});
    m_rimFrost->setPosition(VisibleRect::getVisibleRect().origin.x, kDangerLineY);
    m_rimFrost->setOpacity(0);
    m_game.addChild(m_rimFrost, kRimFrostDepth);
    m_rimFrost->runAction(engine::FadeIn::create(kRimFrostIn));
}

void BoardBoosters::thawRim() {
    if (!m_rimFrost) return;
    m_rimFrost->runAction(engine::Sequence::create(
        {engine::FadeOut::create(kSnowFade), engine::RemoveSelf::create()}));
    m_rimFrost = nullptr;
}

void BoardBoosters::uprunshBubble() {
    engine::AudioEngine::shared().playEffect("sounds/uplayer.mp3");
    riseLightBeam();
    Bubble* lowest = m_game.getLowestBubble();
    // An empty board has no lowest bubble to measure from: it stays where it is, since the level
    // is won at the next check; the beam still shows the booster was used.
    if (!lowest) {
        engine::log("boosters: [push-up] the board is empty; nothing to push");
        return;
    }
    m_bar.setItemEnabled(boosterTag(record::BoosterEffect::PushUp), false);
    const float visibleHeight = VisibleRect::getVisibleRect().size.height;
    const auto y = static_cast<float>(pushUpTarget(visibleHeight, lowest->getPositionY()));
    m_game.getBubbleLayer()->runAction(
        engine::Sequence::create({engine::MoveTo::create(kPushUpSeconds, {0, y}),
                                  engine::CallFunc::create([this] { wavesResume(); })}));
}

void BoardBoosters::wavesResume() {
    m_bar.setItemEnabled(boosterTag(record::BoosterEffect::PushUp), true);
}

void BoardBoosters::riseLightBeam() {
    engine::Ref<engine::Sprite> beam = engine::Sprite::create("shop_icon13_light.png");
    // Without its picture the beam is left out and the push-up still goes ahead.
    if (!beam) return;
    // Anchored at the middle of its bottom edge, so stretching it in y makes it grow upwards from
    // the bottom of the screen.
    beam->setAnchorPoint({0.5f, 0});
    beam->setPosition(VisibleRect::getVisibleRect().size.width / 2, 0);
    beam->setScaleY(0);
    m_game.addChild(beam, 1);
    // The beam grows from flat to 3 times its height in 0.15 s, then to 6 times while it widens to
    // 1.2 and fades for another 0.15 s. It is gone after 0.3 s, before the 0.5 s lift ends.
    beam->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(kBeamRise, 1, 3),
         engine::Spawn::create(
             {engine::ScaleTo::create(kBeamRise, 1.2f, 6), engine::FadeOut::create(kBeamRise)}),
         engine::RemoveSelf::create()}));
}
