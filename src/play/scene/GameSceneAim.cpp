// The game scene's aiming and shooting: the touch handlers, the barrel's turn, the muzzle
// flash, and the queue of the ready and the waiting bubble with its swap button.
#include "engine/AudioEngine.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Log.h"
#include "play/rules/Aim.h"
#include "play/scene/GameScene.h"

namespace {

constexpr float kGuideFadeIn = 0.3f;
constexpr float kGuideFadeOut = 0.4f;
constexpr float kRingTurnSeconds = 2.0f;
constexpr float kLaunchDelay = 0.05f;
constexpr float kMoveIntoCannon = 0.09f;
constexpr float kNewWaitGrow = 0.15f;
constexpr float kSwapCurve = 0.15f;
constexpr float kSwapStraight = 0.1f;

bool touchAims(engine::Vec2 p) {
    const engine::Size win = engine::Director::instance().getWinSize();
    return ::inAimingArea(p, win.width, win.height);
}

// A special shot chosen on the booster bar carries its kind as its tag.
bool isSpecialInCannon(const Bubble* ready) {
    return ready && isSpecialShot(ready->getTag());
}

}  // namespace

bool GameScene::onTouchBegan(engine::Touch& touch) {
    m_nClearIndex = 1;
    if (m_nGameState == GameState::Intro) {
        // A tap during the intro skips it; the tap itself fires nothing.
        m_pBubbleLayer->stopAllActions();
        m_pBubbleLayer->setPosition(0, m_fBoardRestY);
        gameStart();
        return false;
    }
    const engine::Vec2 p = touch.getLocation();
    if (!touchAims(p) || !m_pAimGuide) return true;
    if (isSpecialInCannon(m_pReadyBubble.get())) {
        if (!m_pLockLayer) {
            engine::log("game: [booster bar] not built yet, booster %d not taken from stock",
                        m_pReadyBubble->getTag() + 600);
        }
        if (m_pSetAside) {
            m_pSetAside->removeFromParent();
            m_pSetAside = nullptr;
        }
    }
    if (m_pChangeMenu) m_pChangeMenu->setEnabled(false);
    m_pAimGuide->setVisible(true);
    m_pAimGuide->runAction(engine::FadeIn::create(kGuideFadeIn));
    setAimAngle(p);
    return true;
}

void GameScene::onTouchMoved(engine::Touch& touch) {
    if (touchAims(touch.getLocation())) setAimAngle(touch.getLocation());
}

void GameScene::onTouchEnded(engine::Touch& touch) {
    const engine::Vec2 release = touch.getLocation();
    if (!m_pAimGuide || !m_pReadyBubble) return;
    if (!touchAims(release)) {
        m_pAimGuide->stopAllActions();
        m_pAimGuide->setVisible(false);
        return;
    }
    m_pAimGuide->runAction(engine::FadeOut::create(kGuideFadeOut));
    const bool right = release.x - m_pAimGuide->getPosition().x >= 0;
    m_pBarrelRing->stopAllActions();
    m_pBarrelRing->runAction(engine::RepeatForever::create(
        engine::RotateBy::create(kRingTurnSeconds, right ? 360.0f : -360.0f)));

    // Into the board without moving on screen: the flight happens in the board's coordinates.
    // A slide into the cannon still under way would keep pulling the shot toward the cannon's
    // spot, now read in the board's coordinates; the shot leaves from the shooting point.
    engine::Ref<Bubble> shot = m_pReadyBubble;
    shot->stopAllActions();
    shot->removeFromParent(false);
    m_pBubbleLayer->addChild(shot);
    shot->setPosition(kShootPoint - m_pBubbleLayer->getPosition());

    m_nGameState = GameState::Shot;
    m_pBubbleLayer->setShotDirection(shotDirection(kShootPoint, release));
    setDisableEnable();
    // A touch that began below the aiming area never switched the swap button off; a swap
    // during the flight would take the shot out of it.
    if (m_pChangeMenu) m_pChangeMenu->setEnabled(false);
    scheduleOnce([this](float) { toUpdate(); }, kLaunchDelay, "launch");
}

void GameScene::setAimAngle(engine::Vec2 touch) {
    const float angle = aimAngle(m_pAimGuide->getPosition(), touch);
    m_pAimGuide->setRotation(angle);
    if (m_pBarrel) m_pBarrel->setRotation(angle);
    if (m_pBarrelTop) m_pBarrelTop->setRotation(angle);
}

void GameScene::toUpdate() {
    schedule(&GameScene::flightUpdate, 0);
    cannonLightEffect();
}

void GameScene::cannonLightEffect() {
    if (!m_pBarrelLight) return;
    engine::Sprite* light = m_pBarrelLight.get();
    m_pBarrelLight->runAction(
        engine::Sequence::create({engine::Spawn::create({engine::ScaleTo::create(0.1f, 1, 1.5f),
                                                         engine::FadeIn::create(0.1f)}),
                                  engine::CallFunc::create([light] {
                                      light->setScaleX(1);
                                      light->setScaleY(0.2f);
                                  })}));
}

void GameScene::changeWaitToReady() {
    if (!m_pWaitBubble) return;
    if (!m_pBubbleLayer->isHaveColor(m_pWaitBubble->getBubbleColor())) {
        // Its colour left the board during the shot: the cannon only fires colours still there.
        engine::Ref<Bubble> replacement = m_pBubbleLayer->randomBubble();
        if (replacement) {
            m_pWaitBubble->removeFromParent();
            replacement->setPosition(m_waitPoint);
            m_pWaitBubble = replacement;
            addChild(m_pWaitBubble, 1);
            engine::log("huan");
        }
    }
    m_pReadyBubble = m_pWaitBubble;
    m_pReadyBubble->runAction(
        engine::EaseSineOut::create(engine::MoveTo::create(kMoveIntoCannon, kShootPoint)));

    m_pWaitBubble = m_pBubbleLayer->randomBubble();
    if (m_pWaitBubble) {
        m_pWaitBubble->setPosition(m_waitPoint);
        m_pWaitBubble->setScale(0);
        m_pWaitBubble->setOpacity(0);
        addChild(m_pWaitBubble, 1);
        m_pWaitBubble->runAction(engine::Spawn::create(
            {engine::ScaleTo::create(kNewWaitGrow, 1), engine::FadeIn::create(kNewWaitGrow)}));
    }
    changeCannonEffect();
}

void GameScene::exchangeBubble(engine::Node*) {
    engine::AudioEngine::shared().playEffect("sounds/change_bubble.mp3");
    if (isSpecialInCannon(m_pReadyBubble.get())) {
        if (!m_pLockLayer) engine::log("game: [booster bar] not built yet, nothing to cancel");
        return;
    }
    if (!m_pReadyBubble || !m_pWaitBubble) return;
    // Stopping cuts short a new waiting bubble still growing in; it is shown whole at once.
    for (Bubble* b : {m_pReadyBubble.get(), m_pWaitBubble.get()}) {
        b->stopAllActions();
        b->setScale(1);
        b->setOpacity(255);
    }
    m_pReadyBubble->runAction(
        // Both control points on the cannon: a straight path that starts slowly and speeds up.
        engine::BezierTo::create(kSwapCurve, {kShootPoint, kShootPoint, m_waitPoint}));
    m_pWaitBubble->runAction(engine::MoveTo::create(kSwapStraight, kShootPoint));
    std::swap(m_pReadyBubble, m_pWaitBubble);
    m_pSavedReady = nullptr;
    changeCannonEffect();
}
