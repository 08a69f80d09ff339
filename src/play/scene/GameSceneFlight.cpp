// The game scene's flight: the per-frame step of a shot through the board, its snap into a
// grid cell, the landing light, and the landing sequence that follows every ordinary shot.
// The line bomb flies through the board instead of landing.
#include "engine/AudioEngine.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Log.h"
#include "play/rules/CellSet.h"
#include "play/rules/Flight.h"
#include "play/rules/Snap.h"
#include "play/scene/GameScene.h"
#include "ui/QZ_AnimationManage.h"
#include "ui/VisibleRect.h"

namespace {

constexpr float kLandingLightHold = 0.18f;

// The walls follow the visible rectangle's side midpoints; the wall trigger the window width.
FlightField currentFlightField() {
    const engine::Size win = engine::Director::instance().getWinSize();
    return FlightField{win.width, win.height, VisibleRect::left().x, VisibleRect::right().x};
}

float windowHeight() {
    return engine::Director::instance().getWinSize().height;
}

}  // namespace

// The frame time is ignored: each call moves the shot by exactly one flightStep. The timer takes
// itself off when there is no ready bubble or it is no longer a child of the board layer, so a
// stale tick does nothing.
void GameScene::flightUpdate(float) {
    Bubble* shot = getReadyBubble();
    if (!shot || shot->getParent() != m_pBubbleLayer.get()) {
        unschedule(&GameScene::flightUpdate);
        return;
    }
    // Branches off before flightStep, so this kind never reaches landingSequence and runs none of
    // the landing steps.
    if (shot->getBubbleColor() == BUBBLE_IRON) {
        lineBombFlightStep();
        return;
    }
    ShotMotion motion{shot->getPosition(), m_pBubbleLayer->getShotDirection()};
    const StepResult step =
        flightStep(motion, m_pBubbleLayer->boardBubbleList(), currentFlightField());
    shot->setPosition(motion.pos);
    m_pBubbleLayer->setShotDirection(motion.dir);
    if (step.contact.kind == Contact::None) return;
    // The contact index is used on getBubbleList, so boardBubbleList must keep the same order. Set
    // before landingSequence, whose snap reads it; null means the contact was not with a bubble.
    m_pHitBubble = step.contact.kind == Contact::Bubble
                       ? m_pBubbleLayer->getBubbleList()[step.contact.index]
                       : nullptr;
    landingSequence();
}

void GameScene::lineBombFlightStep() {
    Bubble* shot = getReadyBubble();
    if (m_bLineBombSound) {
        engine::AudioEngine::shared().playEffect("sounds/lineBomb.mp3");
        m_bLineBombSound = false;
    }
    ShotMotion motion{shot->getPosition(), m_pBubbleLayer->getShotDirection()};
    const LineBombStep step = lineBombStep(motion, m_pBubbleLayer->boardBubbleList(),
                                           currentFlightField(), m_pBubbleLayer->getPositionY());
    // Only the position is written back, so the bomb keeps the direction it was fired with.
    shot->setPosition(motion.pos);
    if (step.ended) {
        // The line bomb never takes a cell: it leaves at the wall or near the top.
        m_pBubbleLayer->setShotDirection({0, 0});
        shot->removeFromParent();
        changeWaitToReady();
        endFlight();
        m_bLineBombSound = true;
        return;
    }
    // The call does the clearing as well as the test, so it has to run on every step; only the log
    // line depends on its result.
    if (isCollisionNoTop(step)) engine::log("boom");
}

// Clearing is spread over time, so a cell touched on two successive steps can be queued twice;
// toClearBubble skips a cell that is already empty. An empty list still goes to clearBubble, which
// then takes the next pending cell or, with none pending, drops what hangs loose.
bool GameScene::isCollisionNoTop(const LineBombStep& step) {
    CellList touched;
    for (const RowCol& cell : step.touched) {
        if (m_pBubbleLayer->getBoardCells().isOccupied(cell)) touched.push_back(cell);
    }
    const bool inReach = step.hitIndex >= 0;
    if (inReach) m_pHitBubble = m_pBubbleLayer->getBubbleList()[step.hitIndex];
    clearBubble(touched);
    return inReach;
}

void GameScene::adjustBubblePosition() {
    Bubble* shot = getReadyBubble();
    const BoardBubble hit =
        m_pHitBubble ? BoardBubble{m_pHitBubble->getPosition(),
                                   {m_pHitBubble->getRowIndex(), m_pHitBubble->getColumnIndex()},
                                   m_pHitBubble->getBubbleColor()}
                     : BoardBubble{};
    // Without a hit bubble the snap gets a null pointer, never the blank BoardBubble above.
    const SnapResult snap = snapTarget(shot->getPosition(), m_pHitBubble ? &hit : nullptr,
                                       m_pBubbleLayer->getBoardCells(), windowHeight());
    for (const std::string& line : snap.logLines) engine::log("%s", line.c_str());
    // The target cell is emptied before the shot is placed in it, and the reference keeps the
    // covered bubble alive until it has left the scene.
    if (engine::Ref<Bubble> covered = m_pBubbleLayer->releaseBubble(snap.target)) {
        // Replaced by the shot; it scores nothing.
        covered->removeFromParent();
        engine::log("-------------------chuan tou fu gai-------------");
    }
    m_pBubbleLayer->placeBubble(m_cannon.ready(), snap.target);
}

void GameScene::lightBublle(engine::Vec2) {
    Bubble* shot = getReadyBubble();
    engine::Ref<engine::Animate> flash = QZ_AnimationManage::shareManage()->spriteAnimateWithFrame(
        "bubble_hange", 6, 0.03f, 1, true);
    if (!flash) return;
    engine::Ref<engine::Sprite> light = engine::Sprite::create();
    const engine::Size size = shot->getContentSize();
    // In the shot's own coordinates, since the light is its child: the centre of the bubble,
    // wherever the shot moves.
    light->setPosition(size.width / 2, size.height / 2);
    shot->addChild(light);
    light->runAction(engine::Sequence::create(
        {flash, engine::DelayTime::create(kLandingLightHold), engine::RemoveSelf::create()}));
}

void GameScene::landingSequence() {
    // Held for the whole sequence, because the clear step can take the shot off the board while
    // later steps are still handed it.
    engine::Ref<Bubble> shot = m_cannon.ready();
    m_pBubbleLayer->setShotDirection({0, 0});
    engine::AudioEngine::shared().playEffect("sounds/paopao.mp3");
    // The snap comes before the landing steps, which look up the shot by its row and column. The
    // change to the next bubble waits until after them, as the snap and the light both read the
    // ready bubble.
    adjustBubblePosition();
    lightBublle(shot->getPosition());
    m_landing.run(*shot);
    changeWaitToReady();
    endFlight();
}

void GameScene::initLandingSteps() {
    m_landing.set(LandingStep::Ripple, [this](Bubble& shot) {
        m_specials.sixBubbleAtion(m_specials.findSixBubble(&shot));
    });
    m_landing.set(LandingStep::Gold, [this](Bubble& shot) {
        m_specials.clearNutBubble(m_specials.findNutBubble(&shot));
    });
    // Returns before the group is gone: the first bubble goes at once, the rest by timer. A group
    // of four goes at about 0, 0.03, 0.06 and 0.09 s, and the loose bubbles are dropped at 0.12 s.
    m_landing.set(LandingStep::Clear, [this](Bubble& shot) { execClearBubble(&shot); });
    m_landing.set(LandingStep::Crystal, [this](Bubble& shot) {
        m_specials.crystalCreatBubble(m_specials.findCrystalBubble(&shot));
    });
    m_landing.set(LandingStep::Liquid, [this](Bubble& shot) {
        m_specials.changeBubbleColour(
            m_specials.findColourfulBubble(m_specials.findChangeColorBubble(&shot)));
    });
    // What hangs loose already falls now; the clear's own last step drops the rest.
    m_landing.set(LandingStep::Fall, [this](Bubble&) { FallBubble(checkFallBubble()); });
}

// Shared by a landing and by the line bomb's exit. The swap menu works again at once, while the
// aim returns only after the next bubble's move into the cannon.
void GameScene::endFlight() {
    unschedule(&GameScene::flightUpdate);
    m_nBlastStep = 0;
    setEnable();
    if (m_pChangeMenu) m_pChangeMenu->setEnabled(true);
    scheduleOnce([this](float) { showAimAgain(); }, kMoveIntoCannonSeconds, "aimAgain");
}
