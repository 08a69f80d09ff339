// The level map: seven pages scrolling upward with the 110 level buttons along the path, a lock
// over every level not yet reached, a marker that walks to the frontier level (the first one
// not passed) and opens its pre-level dialog by itself after a first clear or a refused retry,
// one offer-wall gold icon per page, and the HUD above it all. A pack's map holds its levels on
// the road's first places, plants a flag where its road ends, and shows the pages only up to its
// last level's.
#pragma once

#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/SpriteBatchNode.h"
#include "progression/MainMenuUiLayer.h"
#include "progression/MapLayout.h"
#include "ui/ButtonFocus.h"
#include "ui/QZ_MenuItemImage.h"

class MainMenuLayer : public engine::Layer, public engine::ScrollViewDelegate {
  public:
    static constexpr int kContainerTag = 100;
    static constexpr int kFirstPageTag = 200;  // page k is tagged 200 + k
    static constexpr int kLevelMenuTag = 300;
    static constexpr int kMarkerTag = 222;
    // The flag where a pack's road ends.
    static constexpr int kRoadEndTag = 223;
    static constexpr int kHudDepth = 11;
    static constexpr int kDialogDepth = 100;
    static constexpr const char* kMusic = "sounds/menuBGM.mp3";

    // A new scene holding a new map; none when a picture of the map is missing.
    static engine::Ref<engine::Scene> scene();
    static engine::Ref<MainMenuLayer> create();
    const char* typeName() const override { return "MainMenuLayer"; }

    int getPassLevel() const;
    void levelButton();
    void buttonCall(engine::Node* sender);
    void callItem();
    void ationCallback();
    void saveScrollViewPoint();
    void freeIconCallback(engine::Node* sender);
    // A tap at `point` (world units) on the map that no button took: on a locked level, a small
    // notice says which level opens it.
    void tellLockedLevel(engine::Vec2 point);

    void keyBackClicked() override;
    // Rings the frontier's level as the map opens.
    void onEnter() override;
    // Tab, the arrows and Return (the controller's d-pad and A) walk the level buttons along the
    // path, from the frontier, scroll the focused one into sight, and press it.
    bool onKey(const engine::KeyEvent& event) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView*) override {}

    // What tests and the driver read.
    engine::ScrollView* scrollView() const { return m_pScrollView.get(); }
    MainMenuUiLayer* hud() const { return m_pHud.get(); }
    int frontier() const { return m_nFrontier; }
    // The levels on the map and the pages it shows (up to the last level's).
    int levelCount() const { return m_nLevelCount; }
    int pageCount() const { return m_nPages; }
    QZ_MenuItemImage* levelItem(int index) const;
    engine::MenuItem* focusedButton() const { return m_focus.focused(); }
    engine::Node* lockOverlay(int index) const;
    // The tag of the frontier button's pulse, on the button and on its number.
    static constexpr int kFrontierPulseTag = 230;

  private:
    bool init();
    bool initPages();
    void initScrollView();
    // The frontier's marker with its wings; false when a picture of it is missing.
    bool buildMarker(engine::Vec2 button);
    // On a pack's map, the flag past its last level: the road beyond it leads nowhere.
    void plantRoadEnd();
    void callItemLater(float);
    static void pulse(engine::Node& node);
    // Whether the frontier is to be tapped for the player (a first clear, a refused retry), with
    // the record's flag for it consumed; true at most once per map, and never once the player
    // has tapped a level: the first tap on this map is the one that opens a dialog.
    bool takeAutomaticTap();
    // Where the walk starts: the frontier's level, or the last with every level passed.
    QZ_MenuItemImage* focusStart() const;

    float contentHeight() const { return static_cast<float>(m_nPages) * map::kPageHeight; }

    int m_nFrontier = 0;
    int m_nLevelCount = 0;
    int m_nPages = 0;
    bool m_bTapTaken = false;
    engine::Ref<engine::Node> m_pContainer;
    engine::Ref<engine::ScrollView> m_pScrollView;
    engine::Ref<engine::Menu> m_pLevelMenu;
    engine::Ref<engine::SpriteBatchNode> m_pLockBatch;
    engine::Ref<engine::Node> m_pFrontierNumber;
    engine::Ref<MainMenuUiLayer> m_pHud;
    // The path climbs the map: Up goes on to the next level, and the path's ends stop the focus.
    ui::ButtonFocus m_focus{{.upGoesOn = true, .round = false}};
};
