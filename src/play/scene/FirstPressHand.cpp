// The first-press hand's loop: it fades in on a point above the line, presses, drags the aim
// across and lets go, then starts again.
#include "play/scene/FirstPressHand.h"

#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "play/rules/Aim.h"
#include "record/PlayerRecord.h"

namespace {

// Over the board's bubbles and the top bar, under the cannon's ring and the booster bar.
constexpr int kHandDepth = 3;
// Where the finger comes down and where it is let go: well inside the aiming area, so the
// press that copies it fires a shot that climbs to the board.
constexpr engine::Vec2 kPressAt{470, kDangerLineY + 330};
constexpr engine::Vec2 kLetGoAt{300, kDangerLineY + 470};
// The fingertip's place in the picture, as a share of its size.
constexpr engine::Vec2 kFingertip{0.3f, 0.93f};
constexpr float kPressed = 0.85f;

engine::Ref<engine::ActionInterval> oneLesson() {
    return engine::Sequence::create({
        engine::CallFuncN::create([](engine::Node* hand) { hand->setPosition(kPressAt); }),
        engine::FadeIn::create(0.3f),
        engine::ScaleTo::create(0.15f, kPressed),
        engine::MoveTo::create(0.9f, kLetGoAt),
        engine::DelayTime::create(0.2f),
        engine::ScaleTo::create(0.15f, 1.0f),
        engine::FadeOut::create(0.3f),
        engine::DelayTime::create(0.5f),
    });
}

}  // namespace

bool FirstPressHand::due(int level) {
    record::PlayerRecord& rec = record::record();
    return level == 0 && rec.get(record::kPassLevel) == 0 && !rec.get(record::kFirstShotFired);
}

void FirstPressHand::show(engine::Node& scene, int level) {
    if (hand_ || !due(level)) return;
    hand_ = engine::Sprite::create(kPicture);
    if (!hand_) return;
    hand_->setAnchorPoint(kFingertip);
    hand_->setPosition(kPressAt);
    hand_->setOpacity(0);
    scene.addChild(hand_, kHandDepth, kFirstPressHandTag);
    hand_->runAction(engine::RepeatForever::create(oneLesson()));
}

void FirstPressHand::shotLeft() {
    if (hand_) {
        hand_->removeFromParent();
        hand_ = nullptr;
    }
    record::PlayerRecord& rec = record::record();
    if (!rec.get(record::kFirstShotFired)) rec.set(record::kFirstShotFired, true);
}
