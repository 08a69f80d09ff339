// The stand-in first screen shown until the game's own scenes exist: turning and fading
// squares, a button that switches the panel colour and a digit label counting up.
#pragma once

#include "engine/Application.h"
#include "engine/LabelAtlas.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"

namespace demo {

// Colours and places the headless screenshot test looks at.
inline constexpr engine::Color4B kBackground{24, 32, 64, 255};
inline constexpr engine::Color3B kPanelOff{40, 160, 90};
inline constexpr engine::Color3B kPanelOn{200, 60, 160};
inline constexpr engine::Rect kPanel{60, 60, 600, 160};  // design units
inline constexpr engine::Vec2 kButtonCentre{360, 420};   // 200 x 90 button
inline constexpr engine::Color3B kButton{240, 200, 40};
inline constexpr engine::Vec2 kSpinnerCentre{180, 900};  // turns, stays red inside
inline constexpr engine::Color3B kSpinner{220, 40, 40};

class DemoLayer : public engine::Layer {
  public:
    static engine::Ref<DemoLayer> create();
    const char* typeName() const override { return "DemoLayer"; }
    void keyBackClicked() override;

  private:
    bool init();
    void tick(float dt);
    engine::Ref<engine::LayerColor> panel_;
    engine::Ref<engine::LabelAtlas> counter_;
    int count_ = 0;
    bool panelOn_ = false;
};

engine::Ref<engine::Scene> createDemoScene();

// Launches the demo with the game's launch resolution rule.
class DemoApp : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace demo
