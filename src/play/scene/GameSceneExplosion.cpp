// The burst of a bubble leaving the board by a clear: the explosion frames and sound of its
// kind (the bombs their own, with a shake of the whole screen), and the bubble fading away.
#include "engine/AudioEngine.h"
#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "play/scene/Bubble.h"
#include "play/scene/GameScene.h"
#include "ui/QZ_AnimationManage.h"
#include "ui/QZ_CCShake.h"

namespace {

struct Explosion {
    const char* framePrefix;
    int frames;
    float delay;
    bool shakes;
    const char* sound;
};

constexpr Explosion kSmallBombExplosion{"small_explosion", 14, 0.05f, true, "sounds/bombSmall.mp3"};
constexpr Explosion kBigBombExplosion{"big_explosion", 14, 0.05f, true, "sounds/bombBig.mp3"};
constexpr Explosion kPlainExplosion{"explosion", 16, 0.04f, false, "sounds/buttonEff.mp3"};

constexpr float kShakeTime = 0.5f;
constexpr float kShakeStrength = 3;
constexpr float kBubbleFadeTime = 0.2f;
// A running shake is stopped, which puts the screen back, before the next one starts from
// there; a shake started on a shaken screen would put it back off its place when it ends.
constexpr int kShakeActionTag = 502;

const Explosion& explosionOf(BUBBLE_COLOR kind) {
    if (kind == BUBBLE_SMALL_BOMB) return kSmallBombExplosion;
    if (kind == BUBBLE_BIG_BOMB) return kBigBombExplosion;
    return kPlainExplosion;
}

}  // namespace

void GameScene::PlayExplosion(engine::Node* node) {
    if (!node) return;
    const auto* bubble = dynamic_cast<const Bubble*>(node);
    const Explosion& e = explosionOf(bubble ? bubble->getBubbleColor() : BUBBLE_NONE);
    engine::AudioEngine::shared().playEffect(e.sound);
    auto remove = [this] {
        return engine::CallFuncN::create([this](engine::Node* n) { callbackRemoveBubble(n); });
    };
    if (engine::Ref<engine::Animate> frames =
            QZ_AnimationManage::shareManage()->spriteAnimateWithFrame(e.framePrefix, e.frames,
                                                                      e.delay, 1, false)) {
        engine::Ref<engine::Sprite> burst = engine::Sprite::create();
        burst->setPosition(node->getPosition());
        burst->runAction(engine::Sequence::create({frames, remove()}));
        m_pBubbleLayer->addChild(burst, kBoardEffectDepth);
    }
    if (e.shakes) {
        if (engine::Ref<QZ_CCShake> shake = QZ_CCShake::create(kShakeTime, kShakeStrength)) {
            stopActionByTag(kShakeActionTag);
            shake->setTag(kShakeActionTag);
            runAction(shake);
        }
    }
    node->runAction(engine::Sequence::create({engine::FadeOut::create(kBubbleFadeTime), remove()}));
}
