// The game scene's scoring: points by the bubble's ordinal in its shot with the number picture
// floating up, the praise for a big shot, and the top bar's score and gold, which the head-up
// display shows.
#include <algorithm>

#include "engine/Log.h"
#include "play/rules/BubbleTables.h"
#include "play/rules/Scoring.h"
#include "play/scene/GameGlobals.h"
#include "play/scene/GameScene.h"
#include "record/PlayerRecord.h"

void GameScene::computeScore(int ordinal, Bubble* bubble) {
    m_hud.jumpTo(m_nScore);
    if (ordinal <= 0) return;
    m_nScore += pointsForOrdinal(ordinal);
    m_attempt.noteScore(m_nScore);
    engine::Ref<engine::Sprite> picture =
        engine::Sprite::createWithSpriteFrameName(scorePictureForOrdinal(ordinal));
    if (!picture || !bubble) {
        engine::log("pSprite or pBubble is null");
        return;
    }
    // Where the bubble was scored on the board, on the layer that stays put while it lifts.
    picture->setPosition(m_pFloatLayer->convertToNodeSpace(
        m_pBubbleLayer->convertToWorldSpace(bubble->getPosition())));
    m_pFloatLayer->addChild(picture, 0);
    digitalAtion(picture.get());
}

void GameScene::digitalAtion(engine::Sprite* sprite) {
    m_hud.floatPoints(*sprite);
}

void GameScene::congratulation(engine::Vec2 point, int n) {
    const int grade = encourageGrade(n);
    attemptTally.bubblesCleared += n;
    attemptTally.bestCombo = std::max(attemptTally.bestCombo, n);
    m_nClearedCount = 0;
    m_nFallenCount = 0;
    if (grade < 0) return;
    m_hud.praise(*m_pFloatLayer,
                 m_pFloatLayer->convertToNodeSpace(m_pBubbleLayer->convertToWorldSpace(point)),
                 encourageFrameFor(grade), encourageSoundFor(grade));
}

void GameScene::scoreUpdate(float dt) {
    // Runs from the start of play to its end and stops with the scene under the pause dialog.
    attemptTally.seconds += dt;
    m_hud.tick(m_nScore, record::record().get(record::kNutTotalCount) + m_nNutCount);
}
