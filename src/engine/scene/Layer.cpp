// Layers, scenes: full-screen nodes.
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

// The 0.5 anchor is only the pivot for scale and rotation here: with the anchor ignored for
// position, position (0, 0) puts the content's (0, 0) corner there, not its middle. The window
// size is read once, at construction.
Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().getWinSize());
}

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().getWinSize());
}

void Layer::setTouchEnabled(bool enabled) {
    // Setting the same value again must not register the layer twice.
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    // A layer that is not running only records the flag; onEnter() registers it later.
    if (!isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        Director::instance().getTouchDispatcher().removeHandler(this);
    }
}

// Priority and swallowing are read here, so a change made after registration waits for the next
// one.
void Layer::registerWithTouchDispatcher() {
    Director::instance().getTouchDispatcher().addHandler(this, touchPriority_, swallowsTouches_);
}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == keypadEnabled_) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) {
        Director::instance().addKeypadHandler(this);
    } else {
        Director::instance().removeKeypadHandler(this);
    }
}

void Layer::setKeyboardEnabled(bool enabled) {
    if (enabled == keyboardEnabled_) return;
    keyboardEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) {
        Director::instance().addKeyListener(this);
    } else {
        Director::instance().removeKeyListener(this);
    }
}

// Registers before Node::onEnter() enters the children, so child layers register later and count
// as newer.
void Layer::onEnter() {
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) Director::instance().addKeypadHandler(this);
    if (keyboardEnabled_) Director::instance().addKeyListener(this);
    Node::onEnter();
}

void Layer::onExit() {
    if (touchEnabled_) Director::instance().getTouchDispatcher().removeHandler(this);
    if (keypadEnabled_) Director::instance().removeKeypadHandler(this);
    if (keyboardEnabled_) Director::instance().removeKeyListener(this);
    Node::onExit();
}

}  // namespace engine
