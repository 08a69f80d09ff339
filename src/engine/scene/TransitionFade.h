// A scene change through a colour: the old scene fades to the colour in the first half, the
// new one fades in from it in the second. Touches are ignored while it runs.
#pragma once

#include "engine/scene/Scene.h"

namespace engine {

class TransitionFade : public Scene {
  public:
    static Ref<TransitionFade> create(float duration, Ref<Scene> scene,
                                      Color3B color = colors::black);
    const char* typeName() const override { return "TransitionFade"; }
    bool isTransition() const override { return true; }

    void onEnter() override;
    // Replaced before it finished: the incoming scene, if it has entered, leaves with it.
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentWorld, const Tint& parent) override;

  private:
    TransitionFade(float duration, Ref<Scene> scene, Color3B color);
    bool holdsEnteredScene() const;
    float duration_;
    float elapsed_ = 0;
    Ref<Scene> in_;
    Ref<Scene> out_;
    Color3B color_;
    bool inEntered_ = false;
    bool finished_ = false;
};

}  // namespace engine
