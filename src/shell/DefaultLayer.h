// The splash: the first scene of every launch. It shows the loading picture still and hands
// over to the loading screen on the next frame.
#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class DefaultLayer : public engine::Layer {
  public:
    // A new scene holding a new splash.
    static engine::Ref<engine::Scene> scene();
    const char* typeName() const override { return "DefaultLayer"; }

    void onEnter() override;
    // The loading screen replaces the splash, without a transition.
    void DefaultFinished();
};
