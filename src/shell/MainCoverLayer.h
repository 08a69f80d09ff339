// The title screen: the game's name, the spinning play button between its wings, the fox, the
// host's rate, share and leaderboard buttons, the music and effects switches, which keep the
// player's choice in the record for the whole game, and the settings button. Play (or the name)
// leads to the map; the back key hands the way out to the host. Where the host has no
// leaderboards or sharing (the desktop), the game's own records and the clipboard stand in. A level
// pack's title shows the pack's name and author above the game's, and an Edit button that opens
// the pack in the level editor.
#pragma once

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "shell/SwitchSprites.h"
#include "ui/ButtonFocus.h"

class MainCoverLayer : public engine::Layer {
  public:
    static constexpr const char* kCoverMusic = "sounds/coverBGM.mp3";
    static constexpr int kPromotionDepth = 999;
    // The records and settings dialogs, over the promotion.
    static constexpr int kDialogDepth = 1000;
    // How far the settings button stands from the top right corner.
    static constexpr float kCornerInset = 66;
    static constexpr int kCharacterDepth = 100;
    // Tags a script or test finds the buttons by.
    static constexpr int kTitleMenuTag = 10;
    static constexpr int kButtonMenuTag = 11;
    static constexpr int kSwitchMenuTag = 12;
    static constexpr int kPlayTag = 20;
    static constexpr int kShareTag = 21;
    static constexpr int kRateTag = 22;
    static constexpr int kRankingTag = 23;
    static constexpr int kSettingsTag = 24;
    static constexpr int kEditTag = 25;
    // A pack's name plate, among the title's children.
    static constexpr int kPackNameTag = 40;
    static constexpr int kMusicTag = 30;
    static constexpr int kEffectTag = 31;

    // A new scene holding a new title screen; none when a picture of it is missing.
    static engine::Ref<engine::Scene> scene();
    // Sets curLevel to 0, as every way into the title does.
    MainCoverLayer();
    const char* typeName() const override { return "MainCoverLayer"; }

    bool init();
    // Rings Play as the title shows.
    void onEnter() override;
    // M and S turn the switches shown here, through their buttons' own code; Tab, the arrows and
    // Return reach and press the buttons, as in a dialog, from Play.
    bool onKey(const engine::KeyEvent& event) override;
    void keyBackClicked() override;

    void startCallback(engine::Node* sender);
    void logoCallback(engine::Node* sender);
    void gradeCallback(engine::Node* sender);
    void shareCallback(engine::Node* sender);
    void turnToGameBoard(engine::Node* sender);
    void settingsCallback(engine::Node* sender);
    void editCallback(engine::Node* sender);
    void menuMusic(engine::Node* sender);
    void menuEffect(engine::Node* sender);
    bool setMusic();

    bool isMusicOn() const { return m_switches.isOn(shell::SoundSwitch::Music); }
    bool isSoundOn() const { return m_switches.isOn(shell::SoundSwitch::Effects); }
    engine::Sprite* musicSprite() const { return m_switches.sprite(shell::SoundSwitch::Music); }
    engine::Sprite* soundSprite() const { return m_switches.sprite(shell::SoundSwitch::Effects); }
    engine::MenuItem* focusedButton() const { return m_focus.focused(); }

  private:
    bool addBackground();
    bool addTitle();
    bool addPlayButton();
    bool addButtons();
    bool addCharacter();
    bool addRankingLight();
    // The pack's name plate and its Edit button; nothing for the game's own levels.
    bool addPackEntries();
    void offerPromotion();
    void toMap();
    engine::MenuItem* playButton() const;

    shell::SwitchSprites m_switches;
    ui::ButtonFocus m_focus;
};
