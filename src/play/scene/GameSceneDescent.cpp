// The game scene's descent and the end of a level: the board's slow sinking, the catch-up pull
// when it hangs too high, the loss when a bubble reaches the danger line with the rows
// dropping one by one, and the win when the board is empty.
#include "engine/core/Log.h"
#include "engine/media/Armature.h"
#include "engine/media/AudioEngine.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/EaseActions.h"
#include "engine/scene/InstantActions.h"
#include "engine/scene/IntervalActions.h"
#include "play/scene/BoardShift.h"
#include "play/scene/GameGlobals.h"
#include "play/scene/GameScene.h"
#include "ui/ScreenRegistry.h"

namespace {

constexpr float kWinDialogDelay = 1.0f;
constexpr float kLossDialogDelay = 1.4f;
constexpr int kMovementWon = 2;
constexpr int kMovementLost = 3;

}  // namespace

void GameScene::bubbleDownUpdate(float dt) {
    m_pBubbleLayer->setPositionY(descentStep(m_pBubbleLayer->getPositionY(), curLevel, dt));
}

void GameScene::scheduleBbbleDownUpdate() {
    // A thaw after the level has ended must not sink the board under the result.
    if (!m_bFrozen && isLevelRunning()) schedule(&GameScene::bubbleDownUpdate, kDescentInterval);
}

Bubble* GameScene::getLowestBubble() {
    return m_descent.lowestBubble(*m_pBubbleLayer);
}

void GameScene::checkBubbleLayer(float dt) {
    const float drop = m_descent.catchUpDrop(*m_pBubbleLayer);
    if (drop <= 0) return;
    // The timer rests while the board is pulled down, and starts again when it arrives. The
    // pull adds to the descent, which goes on meanwhile.
    unschedule(&GameScene::checkBubbleLayer);
    m_pBubbleLayer->runAction(engine::Sequence::create(
        {engine::EaseSineIn::create(BoardShift::create(dt + 0.4f, {0, -drop})),
         engine::CallFunc::create([this] { checkBubbleLayerUpdate(); })}));
}

void GameScene::checkBubbleLayerUpdate() {
    schedule(&GameScene::checkBubbleLayer, 0.5f);
}

bool GameScene::isCollisionWithLine() {
    return m_descent.reachedLine(*m_pBubbleLayer);
}

void GameScene::stopLevelTimers() {
    unscheduleAllSelectors();
}

void GameScene::playCharacterMovement(int index) {
    if (!m_pCharacter) return;
    m_pCharacter->stopAllActions();
    if (auto* fox = dynamic_cast<engine::Armature*>(m_pCharacter.get())) {
        fox->getAnimation()->playByIndex(index);
    }
}

void GameScene::gameStateUpdate(float) {
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    if (isCollisionWithLine()) {
        engine::log("game: [level %d] lost: a bubble reached the danger line", curLevel + 1);
        setKeypadEnabled(false);
        audio.playEffect("sounds/gameOver.mp3");
        audio.stopBackgroundMusic();
        m_pBubbleLayer->stopAllActions();
        setDisableEnable();
        if (m_pAimGuide) m_pAimGuide->removeFromParent();
        stopLevelTimers();
        m_nGameState = GameState::Lost;
        m_attempt.end("lost");
        m_descent.startLossDrop(*m_pBubbleLayer);
        bubbleDropdown();
        return;
    }
    if (!m_pBubbleLayer->getBubbleList().empty()) return;
    setKeypadEnabled(false);
    audio.playEffect("sounds/guzhang.mp3");
    m_pBubbleLayer->stopAllActions();
    if (getReadyBubble()) getReadyBubble()->removeFromParent();
    if (m_pAimGuide) m_pAimGuide->removeFromParent();
    setDisableEnable();
    stopLevelTimers();
    // The top bar goes on counting up to the score the dialog will show.
    schedule(&GameScene::scoreUpdate, kTimerInterval);
    m_cannon.stopRing();
    playCharacterMovement(kMovementWon);
    m_attempt.end("won");
    scheduleOnce([this](float) { GameWin(); }, kWinDialogDelay, "gameWin");
}

void GameScene::bubbleDropdown() {
    if (!m_descent.dropNextRow(*m_pBubbleLayer)) {
        scheduleOnce([this](float) { gameOver(); }, kLossDialogDelay, "gameOver");
        m_cannon.stopRing();
        playCharacterMovement(kMovementLost);
        return;
    }
    scheduleOnce([this](float) { bubbleDropdown(); }, 0, "dropRow");
}

void GameScene::gameOver() {
    while (!m_pBubbleLayer->getBubbleList().empty()) {
        Bubble* b = m_pBubbleLayer->getBubbleList().back().get();
        engine::Ref<Bubble> gone =
            m_pBubbleLayer->releaseBubble({b->getRowIndex(), b->getColumnIndex()});
        if (!gone) break;  // a list entry outside its cell would loop forever
        gone->removeFromParent();
    }
    ui::dialogs().open(ui::Dialog::LevelFailed, *this);
}

void GameScene::GameWin() {
    engine::log("gamewin");
    engine::AudioEngine::shared().stopBackgroundMusic();
    ui::dialogs().open(ui::Dialog::LevelComplete, *this);
}
