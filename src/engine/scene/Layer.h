// A full-screen node that can take touches, the back key and other keys.
#pragma once

#include "engine/scene/Key.h"
#include "engine/scene/Node.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

class Layer : public Node, public TouchHandler, public KeyListener {
  public:
    static Ref<Layer> create() { return makeRef<Layer>(); }
    Layer();
    const char* typeName() const override { return "Layer"; }

    // While enabled, the layer is registered for touches whenever it is running.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchPriority(int priority) { touchPriority_ = priority; }
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows) { swallowsTouches_ = swallows; }
    // Registers with the touch dispatcher; override to change how.
    virtual void registerWithTouchDispatcher();

    // While enabled and running, and the newest so, the back key calls keyBackClicked().
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }
    virtual void keyBackClicked() {}
    // While enabled and running, keys come to onKey(), the newest layer first.
    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return keyboardEnabled_; }
    bool onKey(const KeyEvent&) override { return false; }

    bool onTouchBegan(Touch&) override { return false; }

    void onEnter() override;
    void onExit() override;

  private:
    bool touchEnabled_ = false;
    int touchPriority_ = 0;
    bool swallowsTouches_ = false;
    bool keypadEnabled_ = false;
    bool keyboardEnabled_ = false;
};

}  // namespace engine
