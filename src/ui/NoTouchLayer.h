// The touch blocker under every dialog: a layer that draws nothing and claims and swallows every
// touch at the menus' priority. Touch handlers of equal priority are asked newest first, so a
// blocker registered before its dialog's own menus lets those menus answer while every menu and
// layer registered earlier, everything beneath the dialog, hears nothing.
#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"

class NoTouchLayer : public engine::Layer {
  public:
    static constexpr int kPriority = engine::kMenuTouchPriority;

    // A blocker that takes touches whenever it is in the running scene.
    static engine::Ref<NoTouchLayer> create();
    NoTouchLayer();
    const char* typeName() const override { return "NoTouchLayer"; }

    bool onTouchBegan(engine::Touch&) override { return true; }
};
