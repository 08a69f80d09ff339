// The loading picture.
#include "shell/LoadingPicture.h"

#include "engine/scene/CompositeActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "ui/QZ_AnimationManage.h"

namespace shell {
namespace {

// Builds the loading picture from sprites added to the node passed in and, when asked, starts its
// two endless animations. addLoadingPicture places the background, the logo and the eye, then
// hands the eye to glance and the indicator to runIndicator. A sprite that cannot be created is
// left out, along with its animation, and the rest still appears.
constexpr float kGlance = 0.3f;
constexpr float kBlink = 0.1f;
constexpr float kGlanceReach = 5;
constexpr float kIndicatorWidth = 116;
constexpr float kIndicatorHeight = 15;
constexpr float kIndicatorFrame = 0.2f;
constexpr int kIndicatorFrames = 5;

engine::Ref<engine::Sprite> addSprite(engine::Node& layer, const char* file, engine::Vec2 at) {
    engine::Ref<engine::Sprite> sprite = engine::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    layer.addChild(sprite);
    return sprite;
}

// The targets are absolute, worked out once from the starting position, so the eye does not drift
// over the rounds: from x 360 it goes to 355, then 365, and blinks there. From the second round
// on, the first move covers the full 10.
void glance(engine::Sprite& eye) {
    const engine::Vec2 at = eye.getPosition();
    eye.runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveTo::create(kGlance, {at.x - kGlanceReach, at.y}),
         engine::MoveTo::create(kGlance, {at.x + kGlanceReach, at.y}),
         engine::FadeOut::create(kBlink), engine::FadeIn::create(kBlink)})));
}

void runIndicator(engine::Sprite& indicator) {
    engine::Ref<engine::Animate> frames = QZ_AnimationManage::shareManage()->spriteAnimate(
        "picture/loading/", "loading_icon0", kIndicatorFrames, kIndicatorWidth, kIndicatorHeight,
        kIndicatorFrame);
    if (frames) indicator.runAction(engine::RepeatForever::create(frames));
}

}  // namespace

void addLoadingPicture(engine::Node& layer, bool animated) {
    const engine::Size win = engine::Director::instance().getWinSize();
    const engine::Vec2 logoAt{win.width / 2, win.height / 1.49f};
    addSprite(layer, "picture/loading/loading_bg.png", {win.width / 2, win.height / 2});
    addSprite(layer, "picture/loading/loading_vartemo.png", logoAt);
    engine::Ref<engine::Sprite> eye = addSprite(layer, "picture/loading/loading_eye.png", logoAt);
    // A still picture ends here, so it has no indicator at all, not even a standing one.
    if (!animated) return;
    if (eye) glance(*eye);
    engine::Ref<engine::Sprite> indicator =
        addSprite(layer, "picture/loading/loading_icon00.png", {win.width / 2, win.height / 1.7f});
    if (indicator) runIndicator(*indicator);
}

}  // namespace shell
