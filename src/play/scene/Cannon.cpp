// The cannon's pictures, its queue of two bubbles and the swap.
#include "play/scene/Cannon.h"

#include "engine/CompositeActions.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "play/rules/Aim.h"
#include "play/rules/BubbleTables.h"

namespace {

// Draws the cannon and moves two bubbles through it, from the house to the shoot point. build
// comes before loadQueue, because showReadyKind silently does nothing until the ring and light
// exist and their frames are loaded. After a shot, advance turns the waiting bubble into the ready
// one and draws another from the board's colours; swap exchanges the two. Both finish with
// showReadyKind, while setReady leaves that call to its caller. Both bubbles and most pictures are
// children of the scene, where their depths decide which covers which.
constexpr engine::Rect kRingRect{0, 0, 102, 102};
constexpr engine::Rect kLightRect{0, 0, 104, 166};
constexpr float kRingTurnSeconds = 2.0f;
constexpr float kNewWaitGrow = 0.15f;
constexpr float kSwapCurve = 0.15f;
constexpr float kSwapStraight = 0.1f;
constexpr const char* kPlatformPicture = "platform_bg.png";
constexpr const char* kBarrelPicture = "barrel.png";
constexpr const char* kBarrelTopPicture = "barrel_top.png";
constexpr const char* kCirclePicture = "barrel_small_circle.png";
constexpr const char* kScrewPicture = "platform_screw.png";
constexpr const char* kHousePicture = "house.png";
constexpr const char* kHouseTurningPicture = "house_rotation.png";

// A full turn ends at the angle where it began, so the repeat shows no jump.
engine::Ref<engine::Action> turnForever(float seconds) {
    return engine::RepeatForever::create(engine::RotateBy::create(seconds, 360));
}

// A kind without a file gets a null frame, which showReadyKind takes as a sign to change nothing.
engine::Ref<engine::SpriteFrame> frameOfFile(const char* file, const engine::Rect& rect) {
    return file ? engine::pictureFrame(file, rect) : nullptr;
}

}  // namespace

std::vector<std::string> Cannon::pictures() {
    std::vector<std::string> names = {kPlatformPicture,    kBarrelPicture, kBarrelTopPicture,
                                      kCirclePicture,      kScrewPicture,  kHousePicture,
                                      kHouseTurningPicture};
    for (int kind = 0; kind < static_cast<int>(kRingKinds); ++kind) {
        for (const char* file : {barrelRingFor(kind), barrelLightFor(kind)}) {
            // Some kinds have no ring or light file, and a std::string must not be built from a
            // null pointer.
            if (file) names.emplace_back(file);
        }
    }
    return names;
}

void Cannon::loadFrames() {
    for (int kind = 0; kind < static_cast<int>(ringFrames_.size()); ++kind) {
        ringFrames_[kind] = frameOfFile(barrelRingFor(kind), kRingRect);
        lightFrames_[kind] = frameOfFile(barrelLightFor(kind), kLightRect);
    }
}

bool Cannon::build() {
    loadFrames();
    const engine::Vec2 s = kShootPoint;
    engine::Ref<engine::Sprite> platform = engine::Sprite::create(kPlatformPicture);
    barrel_ = engine::Sprite::create(kBarrelPicture);
    barrelTop_ = engine::Sprite::create(kBarrelTopPicture);
    engine::Ref<engine::Sprite> circle = engine::Sprite::create(kCirclePicture);
    engine::Ref<engine::Sprite> screw = engine::Sprite::create(kScrewPicture);
    // Nothing has joined the scene yet, so a missing picture leaves the scene as it was.
    if (!platform || !barrel_ || !barrelTop_ || !circle || !screw) return false;

    platform->setPosition(s.x, s.y - 60);
    scene_.addChild(platform, 0);
    // The anchor is the pivot of turnBarrel: in a picture 100 high, the point 36.2 above the
    // bottom edge stays on the shoot point while the barrel swings.
    barrel_->setAnchorPoint({0.5f, 0.362f});
    barrel_->setPosition(s);
    scene_.addChild(barrel_, 0);

    const engine::Size size = barrel_->getContentSize();
    // The light is a child of the barrel and so turns with it; turnBarrel needs no line for it. It
    // rests squashed to a fifth of its height until flash stretches it.
    light_ = engine::Sprite::create();
    light_->setAnchorPoint({0.5f, 0});
    light_->setPosition(size.width / 2, size.height / 1.2f);
    light_->setScaleY(0.2f);
    barrel_->addChild(light_);

    barrelTop_->setAnchorPoint({0.5f, 0.361f});
    barrelTop_->setPosition(s);
    // The ready bubble lies between the barrel's two pictures: barrel at 0, bubble at 1 or 2, this
    // top at 3, then the ring at 4.
    scene_.addChild(barrelTop_, 3);

    ring_ = engine::Sprite::create();
    ring_->setPosition(s);
    scene_.addChild(ring_, 4);
    ring_->runAction(turnForever(3));

    circle->setPosition(s);
    scene_.addChild(circle, 5);
    screw->setPosition(s.x, s.y - 40);
    scene_.addChild(screw, 5);
    return true;
}

bool Cannon::loadQueue(BubbleLayer& board) {
    engine::Ref<engine::Sprite> house = engine::Sprite::create(kHousePicture);
    engine::Ref<engine::Sprite> turning = engine::Sprite::create(kHouseTurningPicture);
    if (!house || !turning) return false;
    house->setPosition(kWaitPoint);
    scene_.addChild(house, 0);
    turning->setPosition(house->getContentSize().width / 2, house->getContentSize().height / 2);
    house->addChild(turning);
    turning->runAction(turnForever(2));

    // Both bubbles are drawn from the colours on the board, so the board must be filled before
    // this runs.
    ready_ = board.randomBubble();
    if (!ready_) return false;
    ready_->setPosition(kShootPoint);
    scene_.addChild(ready_, 2);
    if (!makeWaitBubble(board)) return false;
    showReadyKind();
    return true;
}

bool Cannon::makeWaitBubble(BubbleLayer& board) {
    waiting_ = board.randomBubble();
    if (!waiting_) return false;
    waiting_->setPosition(kWaitPoint);
    scene_.addChild(waiting_, 1);
    return true;
}

void Cannon::showReadyKind() {
    if (!ready_ || !ring_ || !light_) return;
    const int kind = ready_->getBubbleColor();
    // The frame arrays have slots for kinds 0 to 11; any other kind leaves the ring and light as
    // they are.
    if (kind < 0 || kind >= static_cast<int>(ringFrames_.size())) return;
    // Gold has neither frame: the cannon keeps showing the kind it showed before.
    if (!ringFrames_[kind] || !lightFrames_[kind]) return;
    ring_->setSpriteFrame(ringFrames_[kind]);
    light_->setSpriteFrame(lightFrames_[kind]);
}

void Cannon::turnBarrel(float angle) {
    if (barrel_) barrel_->setRotation(angle);
    if (barrelTop_) barrelTop_->setRotation(angle);
}

void Cannon::spinRing(bool right) {
    if (!ring_) return;
    // The old turn has to stop first, since two endless turns on one ring would add up.
    ring_->stopAllActions();
    ring_->runAction(engine::RepeatForever::create(
        engine::RotateBy::create(kRingTurnSeconds, right ? 360.0f : -360.0f)));
}

void Cannon::stopRing() {
    if (ring_) ring_->stopAllActions();
}

void Cannon::flash() {
    if (!light_) return;
    // The callback keeps a plain pointer because the light holds the action; a Ref inside it would
    // make the light keep itself alive.
    engine::Sprite* light = light_.get();
    light_->runAction(
        engine::Sequence::create({engine::Spawn::create({engine::ScaleTo::create(0.1f, 1, 1.5f),
                                                         engine::FadeIn::create(0.1f)}),
                                  engine::CallFunc::create([light] {
                                      // The flash grows from 0.2 to 1.5 in height over a tenth of
                                      // a second, then snaps back to the resting shape in one
                                      // step.
                                      light->setScaleX(1);
                                      light->setScaleY(0.2f);
                                  })}));
}

void Cannon::advance(BubbleLayer& board) {
    if (!waiting_) return;
    if (!board.isHaveColor(waiting_->getBubbleColor())) {
        // Its colour left the board during the shot: the cannon only fires colours still there.
        engine::Ref<Bubble> replacement = board.randomBubble();
        // If no replacement can be made, the old waiting bubble is kept and still moves into the
        // cannon.
        if (replacement) {
            waiting_->removeFromParent();
            replacement->setPosition(kWaitPoint);
            waiting_ = replacement;
            scene_.addChild(waiting_, 1);
            engine::log("huan");
        }
    }
    // This drops the cannon's hold on the bubble just fired, which lives on only through its other
    // owners.
    ready_ = waiting_;
    ready_->runAction(
        engine::EaseSineOut::create(engine::MoveTo::create(kMoveIntoCannonSeconds, kShootPoint)));

    waiting_ = board.randomBubble();
    // When the draw fails the house stays empty, and swap and the next advance return at once.
    if (waiting_) {
        waiting_->setPosition(kWaitPoint);
        waiting_->setScale(0);
        waiting_->setOpacity(0);
        scene_.addChild(waiting_, 1);
        waiting_->runAction(engine::Spawn::create(
            {engine::ScaleTo::create(kNewWaitGrow, 1), engine::FadeIn::create(kNewWaitGrow)}));
    }
    showReadyKind();
}

void Cannon::swap() {
    if (!ready_ || !waiting_) return;
    // Stopping cuts short a new waiting bubble still growing in; it is shown whole at once.
    for (Bubble* b : {ready_.get(), waiting_.get()}) {
        // A move into the cannon may still be running too; left alone, it would pull against the
        // swap's own move.
        b->stopAllActions();
        b->setScale(1);
        b->setOpacity(255);
    }
    // Both control points on the cannon: a straight path that starts slowly and speeds up.
    ready_->runAction(engine::BezierTo::create(kSwapCurve, {kShootPoint, kShootPoint, kWaitPoint}));
    // This move takes 0.1 seconds against 0.15 for the other, so the new ready bubble arrives
    // first.
    waiting_->runAction(engine::MoveTo::create(kSwapStraight, kShootPoint));
    // The members trade places only after both moves have started, as the lines above use the old
    // roles; showReadyKind needs the new ones.
    std::swap(ready_, waiting_);
    showReadyKind();
}
