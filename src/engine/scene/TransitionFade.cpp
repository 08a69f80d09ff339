// Scene change through a colour.
#include "engine/scene/TransitionFade.h"

#include <algorithm>

#include "engine/render/Quad.h"
#include "engine/scene/Director.h"

namespace engine {

Ref<TransitionFade> TransitionFade::create(float duration, Ref<Scene> scene, Color3B color) {
    assert(scene);
    return Ref(new TransitionFade(duration, std::move(scene), color));
}

TransitionFade::TransitionFade(float duration, Ref<Scene> scene, Color3B color)
    : duration_(std::max(duration, 0.0f)), in_(std::move(scene)), color_(color) {}

// The director has already sent the old scene its exit callbacks; it stays only as a picture.
void TransitionFade::onEnter() {
    out_ = Director::instance().getOutgoingScene();
    Scene::onEnter();
    scheduleUpdate();
}

// The incoming scene is no child of the fade, so the exit callbacks would not reach it; when
// the fade is cut short it must not stay running (taking touches, firing timers) unseen.
bool TransitionFade::holdsEnteredScene() const {
    return inEntered_ && !finished_;
}

void TransitionFade::onExitTransitionDidStart() {
    Scene::onExitTransitionDidStart();
    if (holdsEnteredScene() && in_->isRunning()) in_->onExitTransitionDidStart();
}

void TransitionFade::onExit() {
    Scene::onExit();
    if (holdsEnteredScene() && in_->isRunning()) in_->onExit();
}

void TransitionFade::cleanup() {
    Scene::cleanup();
    if (holdsEnteredScene()) in_->cleanup();
}

void TransitionFade::update(float dt) {
    elapsed_ += dt;
    if (!inEntered_ && elapsed_ >= duration_ / 2) {
        inEntered_ = true;
        out_ = nullptr;
        in_->onEnter();
    }
    if (elapsed_ >= duration_) {
        Ref<TransitionFade> keep = this;
        finished_ = true;  // the incoming scene is handed on, not ended with the fade
        unscheduleUpdate();
        Director::instance().finishTransition(in_);
    }
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentWorld,
                           const Tint& parent) {
    Scene* shown = inEntered_ ? in_.get() : out_.get();
    if (shown) shown->visit(renderer, parentWorld, parent);
    float half = duration_ / 2;
    float k = half > 0 ? std::clamp(inEntered_ ? (duration_ - elapsed_) / half : elapsed_ / half,
                                    0.0f, 1.0f)
                       : 1.0f;
    Size win = Director::instance().getWinSize();
    Vertex quad[4];
    makeQuad(quad, parentWorld, Rect{0, 0, win.width, win.height}, QuadUV{},
             tintColor(color_, static_cast<uint8_t>(k * 255)));
    renderer.drawQuad(nullptr, quad);
}

}  // namespace engine
