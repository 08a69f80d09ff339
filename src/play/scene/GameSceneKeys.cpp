// The game scene played with keys or a controller. Nothing here decides a rule: a shot is a touch
// let go where a touch would aim the same way, and the swap and pause keys press their buttons
// with a touch, so the touch handlers decide, a dialog over the level takes the touch as it would
// a finger's, and the attempt's recording holds the shot like any other.
#include <algorithm>

#include "engine/Director.h"
#include "engine/Log.h"
#include "play/rules/KeyAim.h"
#include "play/scene/GameScene.h"
#include "ui/KeyActions.h"

namespace {

float windowWidth() {
    return engine::Director::instance().getWinSize().width;
}

}  // namespace

bool GameScene::onKey(const engine::KeyEvent& event) {
    switch (ui::keyAction(event.key)) {
        case ui::KeyAction::Fire:
            if (event.down && !event.repeat) fireFromKeys();
            return true;
        case ui::KeyAction::Swap:
            if (event.down && !event.repeat) pressByTouch(m_pChangeItem.get());
            return true;
        case ui::KeyAction::Pause:
            if (event.down && !event.repeat) pressByTouch(m_pPauseItem.get());
            return true;
        case ui::KeyAction::AimPreview:
            if (event.down && !event.repeat) nextAimPreview();
            return true;
        case ui::KeyAction::Hint:
            if (event.down && !event.repeat) askForHint();
            return true;
        case ui::KeyAction::AimLeft:
        case ui::KeyAction::AimRight:
            return true;  // turned each step while held
        default:
            return false;
    }
}

// Only while a touch could aim: the timer starts with play, and touches are off in a flight.
void GameScene::keyAimUpdate(float dt) {
    const int direction = (ui::isActionHeld(ui::KeyAction::AimRight) ? 1 : 0) -
                          (ui::isActionHeld(ui::KeyAction::AimLeft) ? 1 : 0);
    if (direction == 0 || !m_pAimGuide || !getReadyBubble() || !isTouchEnabled()) return;
    const engine::Vec2 guide = m_pAimGuide->getPosition();
    const bool fine = engine::Director::instance().isKeyDown(engine::Key::Shift);
    const float angle = turnedKeyAim(m_pAimGuide->getRotation(), direction, fine, dt,
                                     keyAimLimit(guide, windowWidth()));
    // A guide faded out after the last shot fades in again, as under a new touch.
    if (!m_pAimGuide->isVisible() || m_pAimGuide->getOpacity() == 0) showAimGuide();
    setAimAngle(keyAimPoint(guide, angle, windowWidth()));
}

void GameScene::fireFromKeys() {
    if (!m_pAimGuide) return;
    // Where the guide points, not a point worked back from its angle: the round trip through
    // the angle's short pi moves the point, and the shot with it, off the preview's path.
    const engine::Vec2 guide = m_pAimGuide->getPosition();
    const engine::Vec2 point =
        m_aimPoint.value_or(keyAimPoint(guide, m_pAimGuide->getRotation(), windowWidth()));
    // Exact, so the same shot can be fired again by touch.
    engine::log("game: [keys] a shot let go at %.9g %.9g", point.x, point.y);
    engine::Director& director = engine::Director::instance();
    director.queueTouch(engine::TouchPhase::Began, point);
    director.queueTouch(engine::TouchPhase::Ended, point);
}

void GameScene::pressByTouch(engine::Node* button) {
    if (!button || !button->isVisibleInTree()) return;
    const engine::Size size = button->getContentSize();
    const engine::Vec2 centre = button->convertToWorldSpace({size.width / 2, size.height / 2});
    engine::Director& director = engine::Director::instance();
    director.queueTouch(engine::TouchPhase::Began, centre);
    director.queueTouch(engine::TouchPhase::Ended, centre);
}
