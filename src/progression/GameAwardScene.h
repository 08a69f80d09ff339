// The treasure boxes: nine closed boxes on a 3 x 3 grid, each hiding a different one of the
// twenty awards. A key opens a box: its lock shakes off, the award flies to the middle of the
// screen in a flash of light and is credited to the record. Four openings end the deal and
// the boxes are dealt afresh. Three keys cost 150 gold (the gold dialog when the gold is short);
// Next leads to the level map. A deal is never saved: each visit deals anew.
#pragma once

#include <array>

#include "engine/media/LabelAtlas.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "progression/AwardTable.h"
#include "ui/ButtonFocus.h"
#include "ui/QZ_MenuItemImage.h"

class GameAwardScene : public engine::Layer {
  public:
    static constexpr int kBoxCount = 9;
    static constexpr int kOpeningsPerDeal = 4;
    static constexpr int kGoldDialogDepth = 10;
    // Tags a script or test finds things by; each box is tagged with the award it holds.
    static constexpr int kBoxMenuTag = 200;
    static constexpr int kButtonMenuTag = 210;
    static constexpr int kNextTag = 211;
    static constexpr int kBuyKeysTag = 212;

    // A new scene holding new treasure boxes; none when a picture of them is missing.
    static engine::Ref<engine::Scene> scene();
    const char* typeName() const override { return "GameAwardScene"; }

    bool init();
    void update(float dt) override;
    // Tab, the arrows and Return (the controller's d-pad and A) walk and press the boxes, Buy
    // Keys, Next and the bars' buttons, from the first box while there is a key for it, else
    // from Buy Keys; the back key is Next's way to the map.
    bool onKey(const engine::KeyEvent& event) override;
    void keyBackClicked() override;
    engine::MenuItem* focusedButton() const { return m_focus.focused(); }

    void randomAward();
    void resetAward();
    void removeAllAward();
    void resetAwardEffect();
    void resetAwardFinish();
    void openAward(engine::Node* sender);
    bool saveAward(int index);
    void unLockEffect(int index);
    void particEffect(int index);
    void openAwardEffect(int index);
    void effctCallback(int index);
    void removeAwardBytag(int index);
    void buyKeyCallbck(engine::Node* sender);
    void nextCallbck(engine::Node* sender);

    // What tests read.
    int opened() const { return m_nOpened; }
    engine::Menu* boxMenu() const { return m_pBoxMenu.get(); }
    // The icon of award `index` while it is in the deal; null otherwise.
    engine::Sprite* awardIcon(int index) const { return m_icons[index].get(); }
    engine::LabelAtlas* keyLabel() const { return m_pKeyLabel.get(); }
    QZ_MenuItemImage* buyKeysButton() const { return m_pBuyKeys.get(); }
    engine::Sprite* flash() const { return m_pFlash.get(); }

  private:
    bool addBars();
    bool addBackground();
    bool addFrames();
    bool addKeyCounter();
    bool addButtons();
    bool addFlash();
    bool dealBox(int place, int award);
    void pulseBuyKeys();
    void presentAward(int index);
    // The button the walk starts from: the first box in reading order while a key can open it,
    // else Buy Keys.
    engine::MenuItem* leadingButton() const;

    std::array<engine::Vec2, kBoxCount> m_boxPoints{};
    engine::Ref<engine::Menu> m_pBoxMenu;
    std::array<engine::Ref<engine::Sprite>, awards::kAwardCount> m_icons{};
    engine::Ref<engine::Sprite> m_pFlash;
    engine::Ref<QZ_MenuItemImage> m_pBuyKeys;
    engine::Ref<engine::LabelAtlas> m_pKeyLabel;
    int m_nOpened = 0;
    int m_nKeys = 0;
    ui::ButtonFocus m_focus;
};
