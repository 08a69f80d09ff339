// The map's head-up display, above the scrolling map: the stars won out of 3 for each level on the
// map (330 for the game's own), the return button, the treasure-box button with the keys, the
// gold bar, the lives bar and, over a pack's map, the pack's name. The star total and the keys
// are read once; they change on screen when the map is entered again.
#pragma once

#include "engine/media/LabelAtlas.h"
#include "engine/scene/Layer.h"
#include "progression/GameLifeUi.h"
#include "progression/MainMenuGoldUi.h"

class MainMenuUiLayer : public engine::Layer {
  public:
    // Where the map finds the lives bar among the HUD's children.
    static constexpr int kLivesBarTag = 100;
    // A pack's name plate, under the top bars.
    static constexpr int kPackNameTag = 101;

    // None when a picture of the HUD is missing.
    static engine::Ref<MainMenuUiLayer> create();
    const char* typeName() const override { return "MainMenuUiLayer"; }

    void returnCallback(engine::Node* sender);
    void awardCallback(engine::Node* sender);

    MainMenuGoldUi* goldBar() const { return m_pGold.get(); }
    GameLifeUi* livesBar() const { return m_pLives.get(); }
    engine::LabelAtlas* starLabel() const { return m_pStars.get(); }
    engine::LabelAtlas* keyLabel() const { return m_pKeys.get(); }
    engine::LabelAtlas* maxStarsLabel() const { return m_pMaxStars.get(); }

  private:
    bool init();
    bool initBottomBar();
    bool initButtons();
    void addPackName();

    int m_nStarTotal = 0;
    engine::Ref<engine::LabelAtlas> m_pStars;
    engine::Ref<engine::LabelAtlas> m_pMaxStars;
    engine::Ref<engine::LabelAtlas> m_pKeys;
    engine::Ref<MainMenuGoldUi> m_pGold;
    engine::Ref<GameLifeUi> m_pLives;
};
