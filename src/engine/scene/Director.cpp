// The director: scenes, the frame step, sizes and queued input.
#include "engine/scene/Director.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"

namespace engine {

Director& Director::instance() {
    static Director director;
    return director;
}

Director::Director() {
    layout_ = computeResolutionLayout(frame_, frame_, ResolutionPolicy::ShowAll);
}

// [SECTION] scenes

void Director::runWithScene(Ref<Scene> scene) {
    if (running_ || next_) {
        log("director: [runWithScene] a scene already runs; use replaceScene");
        return;
    }
    next_ = std::move(scene);
}

void Director::replaceScene(Ref<Scene> scene) {
    assert(scene);
    next_ = std::move(scene);
}

void Director::applyPendingScene() {
    if (!next_) return;
    Ref<Scene> old = running_;
    Ref<Scene> incoming = std::move(next_);
    next_ = nullptr;
    const bool leaving = old && old != incoming;
    if (leaving) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    running_ = incoming;
    outgoing_ = old;
    if (!incoming->isRunning()) {
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
    }
    outgoing_ = nullptr;
    old = nullptr;
    if (leaving) TextureCache::instance().removeUnusedTextures();
}

void Director::finishTransition(Ref<Scene> scene) {
    Ref<Scene> transition = running_;
    running_ = scene;
    const bool leaving = transition && transition != scene;
    if (leaving) {
        transition->onExit();
        transition->cleanup();
    }
    scene->onEnterTransitionDidFinish();
    // The transition held the screen it faded out.
    transition = nullptr;
    if (leaving) TextureCache::instance().removeUnusedTextures();
}

// [SECTION] sizes

void Director::setFrameSize(Size frame) {
    frame_ = frame;
    layout_ = computeResolutionLayout(frame_, layout_.design, layout_.policy);
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    layout_ = computeResolutionLayout(frame_, Size{width, height}, policy);
}

Viewport Director::viewportForOutput(Size output) const {
    float k = std::min(output.width / frame_.width, output.height / frame_.height);
    float offX = (output.width - frame_.width * k) / 2;
    float offY = (output.height - frame_.height * k) / 2;
    return Viewport{offX + layout_.viewport.minX() * k, offY + layout_.viewport.maxY() * k,
                    layout_.scaleX * k, layout_.scaleY * k};
}

std::optional<PictureScale> Director::pictureScale() const {
    if (!renderer_) return std::nullopt;
    return renderer_->pictureScale(viewportForOutput(renderer_->outputSize()));
}

Vec2 Director::outputToDesign(Vec2 pixel, Size output) const {
    Viewport v = viewportForOutput(output);
    return {(pixel.x - v.originX) / v.scaleX, (v.originY - pixel.y) / v.scaleY};
}

// [SECTION] input

void Director::queueTouch(TouchPhase phase, Vec2 designPoint, bool secondary) {
    events_.push_back(Event{Event::Touch, phase, designPoint, {}, {}, secondary});
}
void Director::queueBackKey() {
    events_.push_back(Event{Event::BackKey, {}, {}});
}
void Director::queueWheel(Vec2 designPoint, Vec2 delta) {
    events_.push_back(Event{Event::Wheel, {}, designPoint, delta});
}

void Director::addWheelHandler(WheelHandler* handler) {
    removeWheelHandler(handler);
    wheelHandlers_.push_back(handler);
}

void Director::removeWheelHandler(WheelHandler* handler) {
    std::erase(wheelHandlers_, handler);
}

// Inner views register after the views holding them, so the newest is asked first. Input is
// dropped while a transition runs, as touches are.
void Director::deliverWheel(Vec2 point, Vec2 delta) {
    if (running_ && running_->isTransition()) return;
    std::vector<WheelHandler*> snapshot = wheelHandlers_;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        bool stillRegistered =
            std::find(wheelHandlers_.begin(), wheelHandlers_.end(), *it) != wheelHandlers_.end();
        if (stillRegistered && (*it)->onWheel(point, delta)) return;
    }
}
void Director::queueEnterBackground() {
    events_.push_back(Event{Event::Background, {}, {}});
}
void Director::queueEnterForeground() {
    events_.push_back(Event{Event::Foreground, {}, {}});
}

void Director::queueKey(const KeyEvent& event) {
    Event e{Event::Key, {}, {}};
    e.key = event;
    events_.push_back(e);
}

void Director::addKeyListener(KeyListener* listener) {
    removeKeyListener(listener);
    keyListeners_.push_back(listener);
}

void Director::removeKeyListener(KeyListener* listener) {
    std::erase(keyListeners_, listener);
}

// Dialogs open after the screen under them, so the newest listener is the one on top.
void Director::deliverKey(const KeyEvent& event) {
    keysDown_[static_cast<size_t>(event.key)] = event.down;
    if (running_ && running_->isTransition()) return;
    std::vector<KeyListener*> snapshot = keyListeners_;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        bool stillRegistered =
            std::find(keyListeners_.begin(), keyListeners_.end(), *it) != keyListeners_.end();
        if (stillRegistered && (*it)->onKey(event)) return;
    }
    if (application_) application_->applicationDidReceiveKey(event);
}

void Director::addKeypadHandler(Layer* layer) {
    if (std::find(keypadHandlers_.begin(), keypadHandlers_.end(), layer) == keypadHandlers_.end()) {
        keypadHandlers_.push_back(layer);
    }
}

void Director::removeKeypadHandler(Layer* layer) {
    std::erase_if(keypadHandlers_, [layer](const Ref<Layer>& l) { return l == layer; });
}

void Director::deliverInput() {
    // Events queued by handlers while delivering wait for the next frame, but for the touches a
    // key's handler queues (see deliverKeyWithItsTouches).
    std::deque<Event> batch;
    batch.swap(events_);
    const bool taped = !tape_.empty();
    while (!tape_.empty() && tape_.front().step <= frames_) {
        const TapedInput input = tape_.front();
        tape_.pop_front();
        deliverTaped(input);
    }
    for (const Event& e : batch) {
        switch (e.kind) {
            case Event::Touch:
                if (!taped) deliverTouch(e.phase, e.point, e.secondary);
                break;
            case Event::BackKey:
                if (!taped) deliverBackKey();
                break;
            case Event::Wheel:
                deliverWheel(e.point, e.delta);
                break;
            case Event::Key:
                if (!taped) deliverKeyWithItsTouches(e.key);
                break;
            case Event::Background:
                if (application_) application_->applicationDidEnterBackground();
                break;
            case Event::Foreground:
                if (application_) application_->applicationWillEnterForeground();
                break;
        }
    }
}

// A key that stands for a touch (a fire key, a button pressed by its key) queues it; the touch
// acts in the key's own frame, before the frame's timers move anything, as a finger lifted in
// that frame would. Touches the touch handlers queue in turn still wait for the next frame.
void Director::deliverKeyWithItsTouches(const KeyEvent& event) {
    const std::size_t before = events_.size();
    deliverKey(event);
    std::deque<Event> touches;
    for (auto it = events_.begin() + static_cast<std::ptrdiff_t>(before); it != events_.end();) {
        if (it->kind != Event::Touch) {
            ++it;
            continue;
        }
        touches.push_back(*it);
        it = events_.erase(it);
    }
    for (const Event& t : touches) deliverTouch(t.phase, t.point, t.secondary);
}

void Director::playInputTape(std::vector<TapedInput> tape) {
    tape_.assign(tape.begin(), tape.end());
}

void Director::deliverTaped(const TapedInput& input) {
    switch (input.kind) {
        case TapedInput::Kind::Down:
            return deliverTouch(TouchPhase::Began, input.point);
        case TapedInput::Kind::Move:
            return deliverTouch(TouchPhase::Moved, input.point);
        case TapedInput::Kind::Up:
            return deliverTouch(TouchPhase::Ended, input.point);
        case TapedInput::Kind::Cancel:
            return deliverTouch(TouchPhase::Cancelled, input.point);
        case TapedInput::Kind::Back:
            return deliverBackKey();
    }
}

void Director::deliverBackKey() {
    if (inputTap_) inputTap_(TapedInput{frames_, TapedInput::Kind::Back, {}});
    if (running_ && running_->isTransition()) return;  // no input during a fade
    const auto newest = std::find_if(keypadHandlers_.rbegin(), keypadHandlers_.rend(),
                                     [](const Ref<Layer>& layer) { return layer->isRunning(); });
    if (newest == keypadHandlers_.rend()) return;
    const Ref<Layer> layer = *newest;  // it may close itself
    layer->keyBackClicked();
}

// One touch at a time: a second "began" without an end first cancels the touch in progress,
// and moves or ends without a touch down are ignored.
void Director::deliverTouch(TouchPhase phase, Vec2 point, bool secondary) {
    if (inputTap_) {
        constexpr TapedInput::Kind kKinds[] = {TapedInput::Kind::Down, TapedInput::Kind::Move,
                                               TapedInput::Kind::Up, TapedInput::Kind::Cancel};
        inputTap_(TapedInput{frames_, kKinds[static_cast<int>(phase)], point});
    }
    bool blocked = running_ && running_->isTransition();
    if (phase == TouchPhase::Began) {
        if (touchDown_) touchDispatcher_.dispatch(TouchPhase::Cancelled, touch_);
        touch_ = Touch(0, point, secondary);
        touchDown_ = true;
        if (!blocked) touchDispatcher_.dispatch(phase, touch_);
        return;
    }
    if (!touchDown_) return;
    touch_.moveTo(point);
    if (phase != TouchPhase::Moved) touchDown_ = false;
    touchDispatcher_.dispatch(phase, touch_);
}

// [SECTION] frame

void Director::runFrame(double frameSeconds, bool draw) {
    if (ended_) return;
    for (int due = stepper_.advance(frameSeconds); due > 0; --due) {
        step(static_cast<float>(stepper_.step()));
    }
    if (draw) this->draw();
}

void Director::mainLoopStep(float dt) {
    step(dt);
    draw();
}

void Director::step(float dt) {
    ++frames_;
    scheduler_.beginFrame();
    actionManager_.beginFrame();
    deliverInput();
    stepFrameServices();
    if (!paused_) {
        actionManager_.update(dt);
        scheduler_.update(dt);
    }
    applyPendingScene();
}

// In an output of another shape than the frame (a resized or fullscreen window) the frame is
// letterboxed: what the scene draws beyond it (the board's rows above the top) stays unseen, as
// it is at the launch size.
void Director::draw() {
    if (!renderer_) return;
    const Size output = renderer_->outputSize();
    const Viewport v = viewportForOutput(output);
    renderer_->setViewport(v);
    renderer_->beginFrame(clearColor_);
    const float k = std::min(output.width / frame_.width, output.height / frame_.height);
    const float w = frame_.width * k, h = frame_.height * k;
    const bool letterboxed = w + 0.5f < output.width || h + 0.5f < output.height;
    if (letterboxed) {
        const float left = (output.width - w) / 2, top = (output.height - h) / 2;
        const float minX = (left - v.originX) / v.scaleX, maxX = (left + w - v.originX) / v.scaleX;
        const float minY = (v.originY - top - h) / v.scaleY, maxY = (v.originY - top) / v.scaleY;
        renderer_->pushClip(Rect{minX, minY, maxX - minX, maxY - minY});
    }
    if (running_) running_->visit(*renderer_, AffineTransform::identity(), Tint{});
    if (overlay_) overlay_->visit(*renderer_, AffineTransform::identity(), Tint{});
    if (letterboxed) renderer_->popClip();
    renderer_->endFrame();
}

int Director::addFrameService(FrameService service) {
    assert(service && "a frame service needs a body");
    int id = nextFrameServiceId_++;
    frameServices_.emplace(id, FrameServiceEntry{std::move(service)});
    return id;
}

// A service removed while the services run (itself, or one after it) is only marked: its body
// may be the one running.
void Director::removeFrameService(int id) {
    auto it = frameServices_.find(id);
    if (it == frameServices_.end()) return;
    if (steppingServices_) {
        it->second.removed = true;
    } else {
        frameServices_.erase(it);
    }
}

// Services added while they run have later ids and wait for the next step; adding to the map
// leaves the walk's place in it valid.
void Director::stepFrameServices() {
    assert(!steppingServices_ && "frame services stepped from inside a frame service");
    const int end = nextFrameServiceId_;
    steppingServices_ = true;
    for (auto it = frameServices_.begin(); it != frameServices_.end() && it->first < end; ++it) {
        if (!it->second.removed) it->second.run();
    }
    steppingServices_ = false;
    std::erase_if(frameServices_, [](const auto& entry) { return entry.second.removed; });
}

void Director::reset() {
    Ref<Scene> old = std::move(running_);
    running_ = nullptr;
    next_ = nullptr;
    if (old) {
        old->onExit();
        old->cleanup();
    }
    actionManager_.removeAllActions();
    scheduler_.unscheduleAll();
    touchDispatcher_.removeAllHandlers();
    touchDispatcher_.setEnabled(true);
    keypadHandlers_.clear();
    wheelHandlers_.clear();
    keyListeners_.clear();
    keysDown_.fill(false);
    events_.clear();
    inputTap_ = nullptr;
    tape_.clear();
    touchDown_ = false;
    paused_ = false;
    ended_ = false;
    stepper_.reset();
}

}  // namespace engine
