// The game scene's scoring: points by the bubble's ordinal in its shot with the number picture
// floating up, the praise for a big shot, and the top bar's score and gold labels.
#include <string>

#include "engine/AudioEngine.h"
#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Log.h"
#include "play/rules/BubbleTables.h"
#include "play/rules/Scoring.h"
#include "play/scene/GameGlobals.h"
#include "play/scene/GameScene.h"
#include "record/PlayerRecord.h"

namespace {

constexpr float kFloatUp = 50.0f;
constexpr int kPraiseDepth = 10;

// Fades out while rising, then lingers hidden before its removal.
engine::Ref<engine::FiniteTimeAction> riseAndGo(GameScene* scene) {
    return engine::Sequence::create(
        {engine::Spawn::create(
             {engine::FadeOut::create(0.5f), engine::MoveBy::create(0.5f, {0, kFloatUp})}),
         engine::DelayTime::create(0.5f),
         engine::CallFuncN::create([scene](engine::Node* n) { scene->callbackRemoveBubble(n); })});
}

}  // namespace

void GameScene::computeScore(int ordinal, Bubble* bubble) {
    m_nShownScore = m_nScore;
    if (ordinal <= 0) return;
    m_nScore += pointsForOrdinal(ordinal);
    engine::Ref<engine::Sprite> picture =
        engine::Sprite::createWithSpriteFrameName(scorePictureForOrdinal(ordinal));
    if (!picture || !bubble) {
        engine::log("pSprite or pBubble is null");
        return;
    }
    picture->setPosition(bubble->getPosition());
    m_pBubbleLayer->addChild(picture, 0);
    digitalAtion(picture.get());
}

void GameScene::digitalAtion(engine::Sprite* sprite) {
    sprite->setOpacity(0);
    sprite->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::FadeIn::create(0.6f),
                                engine::Sequence::create({engine::ScaleTo::create(0.4f, 1.2f),
                                                          engine::ScaleTo::create(0.1f, 1.0f),
                                                          engine::ScaleTo::create(0.1f, 0.8f)})}),
         riseAndGo(this)}));
}

void GameScene::congratulation(engine::Vec2 point, int n) {
    const int grade = encourageGrade(n);
    m_nClearedCount = 0;
    m_nFallenCount = 0;
    if (grade < 0) return;
    engine::Ref<engine::Sprite> praise =
        engine::Sprite::createWithSpriteFrameName(encourageFrameFor(grade));
    if (!praise) return;
    praise->setPosition(point);
    praise->setScale(0);
    praise->setOpacity(0);
    m_pBubbleLayer->addChild(praise, kPraiseDepth);
    engine::AudioEngine::shared().playEffect(encourageSoundFor(grade));
    praise->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::FadeIn::create(0.7f),
                                engine::Sequence::create({engine::ScaleTo::create(0.5f, 1.2f),
                                                          engine::ScaleTo::create(0.1f, 0.9f),
                                                          engine::ScaleTo::create(0.1f, 1.0f)})}),
         riseAndGo(this)}));
}

void GameScene::scoreUpdate(float) {
    if (m_nShownScore < m_nScore) {
        ++m_nShownScore;
        m_pScoreLabel->setString(std::to_string(m_nShownScore));
    }
    const int gold = record::record().get(record::kNutTotalCount);
    m_pGoldLabel->setString(std::to_string(gold + m_nNutCount));
}
