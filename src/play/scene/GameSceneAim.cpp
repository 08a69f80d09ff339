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
#include "play/scene/GameGlobals.h"
#include "play/scene/GameScene.h"
#include "play/scene/PlayOptions.h"

namespace {

constexpr float kGuideFadeIn = 0.3f;
constexpr float kGuideFadeOut = 0.4f;
constexpr float kLaunchDelay = 0.05f;
// The guide's fades carry this tag, so a new one ends the one under way and not its pointing.
constexpr int kGuideFadeTag = 77;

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
    // The finger aims now; the last shot's aim is not brought back over it.
    unschedule("aimAgain");
    const engine::Vec2 p = touch.getLocation();
    if (!touchAims(p)) {
        // A locked booster says when it unlocks; a press on or near the cannon aims nothing,
        // and the line it must be above says so.
        if (m_boosters && m_boosters->tellLocked(p)) return true;
        if (p.y < kDangerLineY) m_descent.pulseLine();
        return true;
    }
    if (!m_pAimGuide) return true;
    if (m_pChangeMenu) m_pChangeMenu->setEnabled(false);
    showAimGuide();
    setAimAngle(p);
    return true;
}

void GameScene::showAimGuide() {
    m_pAimGuide->stopActionByTag(kGuideFadeTag);
    m_pAimGuide->setVisible(true);
    engine::Ref<engine::Action> fade = engine::FadeIn::create(kGuideFadeIn);
    fade->setTag(kGuideFadeTag);
    m_pAimGuide->runAction(fade);
}

void GameScene::showAimAgain() {
    if (!m_pAimGuide || !m_aimPoint || !getReadyBubble() || !isTouchEnabled() ||
        !isLevelRunning() || m_nGameState == GameState::Lost) {
        return;
    }
    showAimGuide();
    setAimAngle(*m_aimPoint);
}

void GameScene::onTouchMoved(engine::Touch& touch) {
    if (touchAims(touch.getLocation())) setAimAngle(touch.getLocation());
}

void GameScene::onTouchEnded(engine::Touch& touch) {
    const engine::Vec2 release = touch.getLocation();
    if (!m_pAimGuide || !getReadyBubble()) return;
    if (m_pAimPreview) m_pAimPreview->stop();
    if (!touchAims(release)) {
        // The half-done fade-in stops with everything else; the pointing goes on, hidden, so
        // that the next aim shows it moving.
        m_pAimGuide->stopAllActions();
        startGuidePointing();
        m_pAimGuide->setVisible(false);
        return;
    }
    engine::Ref<engine::Action> fade = engine::FadeOut::create(kGuideFadeOut);
    fade->setTag(kGuideFadeTag);
    m_pAimGuide->stopActionByTag(kGuideFadeTag);
    m_pAimGuide->runAction(fade);
    m_aimPoint = release;
    // A hint is for the board before this shot.
    if (getChildByTag(kHintTag)) removeChildByTag(kHintTag);
    m_cannon.spinRing(release.x - m_pAimGuide->getPosition().x >= 0);

    // Into the board without moving on screen: the flight happens in the board's coordinates.
    // A slide into the cannon still under way would keep pulling the shot toward the cannon's
    // spot, now read in the board's coordinates; the shot leaves from the shooting point.
    engine::Ref<Bubble> shot = m_cannon.ready();
    shot->stopAllActions();
    shot->removeFromParent(false);
    m_pBubbleLayer->addChild(shot);
    shot->setPosition(kShootPoint - m_pBubbleLayer->getPosition());

    // The unit of a special shot is spent here, as it leaves the cannon, and only here: a touch
    // let go below the line fires nothing and spends nothing.
    if (isSpecialInCannon(shot.get()) && m_boosters) m_boosters->shotLeaves(shot->getTag());
    m_nGameState = GameState::Shot;
    ++attemptTally.shots;
    m_firstPress.shotLeft();
    m_pBubbleLayer->setShotDirection(shotDirection(kShootPoint, release));
    setDisableEnable();
    // A touch that began below the aiming area never switched the swap button off; a swap
    // during the flight would take the shot out of it.
    if (m_pChangeMenu) m_pChangeMenu->setEnabled(false);
    scheduleOnce([this](float) { toUpdate(); }, kLaunchDelay, "launch");
}

void GameScene::setAimAngle(engine::Vec2 touch) {
    m_aimPoint = touch;
    const float angle = aimAngle(m_pAimGuide->getPosition(), touch);
    m_pAimGuide->setRotation(angle);
    m_cannon.turnBarrel(angle);
    if (playOptions().aimPreview != AimPreviewMode::Off) aimPreview().aimAt(touch);
}

AimPreview& GameScene::aimPreview() {
    if (!m_pAimPreview) {
        m_pAimPreview = AimPreview::create(*this);
        addChild(m_pAimPreview, 1);
    }
    return *m_pAimPreview;
}

bool GameScene::isBoardSettled() const {
    if (isClearing()) return false;
    for (const engine::Ref<Bubble>& b : m_pBubbleLayer->getBubbleList()) {
        if (b->getActionByTag(kRippleActionTag)) return false;
    }
    return true;
}

void GameScene::toUpdate() {
    schedule(&GameScene::flightUpdate, 0);
    cannonLightEffect();
}

void GameScene::cannonLightEffect() {
    m_cannon.flash();
}

void GameScene::changeWaitToReady() {
    m_cannon.advance(*m_pBubbleLayer);
}

void GameScene::exchangeBubble(engine::Node*) {
    engine::AudioEngine::shared().playEffect("sounds/change_bubble.mp3");
    // A special shot is never swapped into the house: the swap gives it back instead.
    if (isSpecialInCannon(getReadyBubble())) {
        if (m_boosters) m_boosters->cancel();
        return;
    }
    m_cannon.swap();
    m_pSavedReady = nullptr;
}
