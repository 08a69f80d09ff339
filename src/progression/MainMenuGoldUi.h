// The map's gold bar: the player's gold, counted on screen one unit a frame toward the stored
// value whatever changed it, and a button that opens the gold dialog.
#pragma once

#include "engine/media/LabelAtlas.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class MainMenuGoldUi : public engine::Layer {
  public:
    // Where the gold bar and its dialog sit while the dialog is open: above the lives bar.
    static constexpr int kRaisedDepth = 5;
    static constexpr int kGoldDialogDepth = 10;

    // None when a picture of the bar is missing.
    static engine::Ref<MainMenuGoldUi> create();
    const char* typeName() const override { return "MainMenuGoldUi"; }

    int getNutTotalCount() const;
    void goldUpdate(float dt);
    void buyButtonCallback(engine::Node* sender);

    // What tests read.
    int shownGold() const { return m_nShownGold; }
    engine::LabelAtlas* goldLabel() const { return m_pGoldLabel.get(); }

  private:
    bool init();

    int m_nShownGold = 0;
    engine::Ref<engine::LabelAtlas> m_pGoldLabel;
    engine::Ref<engine::Sprite> m_pIcon;
};
