// The end of a level pack, after its last level is won and Next pressed: the pack's name, its
// stars out of 3 for each of its levels, the best scores of its levels added up, and a button
// back to its map (the back key leads to the title). A pack never runs on into the game's own
// levels.
#pragma once

#include "engine/media/Label.h"
#include "engine/media/LabelAtlas.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "ui/ButtonFocus.h"

class PackCompleteLayer : public engine::Layer {
  public:
    static constexpr int kBoxTag = 300;
    static constexpr int kMenuTag = 400;
    static constexpr int kMapTag = 500;
    static constexpr const char* kMusic = "sounds/menuBGM.mp3";
    static constexpr const char* kCheer = "amazing.mp3";

    // A new scene holding the screen; none when one of its pictures is missing.
    static engine::Ref<engine::Scene> scene();
    const char* typeName() const override { return "PackCompleteLayer"; }

    bool init();
    // Rings the map button, so Return already leads on.
    void onEnter() override;
    bool onKey(const engine::KeyEvent& event) override;
    void keyBackClicked() override;
    void mapCallback(engine::Node* sender);

    // What tests read.
    engine::Label* nameLabel() const { return m_pName.get(); }
    engine::Label* starsLabel() const { return m_pStars.get(); }
    engine::LabelAtlas* scoreLabel() const { return m_pScore.get(); }
    engine::MenuItem* mapButton() const;
    engine::MenuItem* focusedButton() const { return m_focus.focused(); }

  private:
    bool addBox();
    bool addWords(engine::Node& box);

    engine::Ref<engine::Label> m_pName;
    engine::Ref<engine::Label> m_pStars;
    engine::Ref<engine::LabelAtlas> m_pScore;
    ui::ButtonFocus m_focus;
};
