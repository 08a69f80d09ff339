// The pause dialog over a running level: restart the level (a life), resume (free), quit to the
// level map (a life), the music and effects switches, and the settings. Restart and quit wear a
// badge, a heart and "-1", while the player has a life for them to take. The box drops in from
// the top edge and settles with a bounce; its three buttons spring one after another, quit first.
// The game scene paused itself, its board and the music before it opened the dialog; resume tells
// it to
// go on through "msg_pause".
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Sprite.h"
#include "shell/SwitchSprites.h"
#include "ui/DialogFrame.h"

class PauseLayer : public ui::DialogFrame {
  public:
    static constexpr int kMenuTag = 100;
    static constexpr int kRestartTag = 200;
    static constexpr int kResumeTag = 201;
    static constexpr int kQuitTag = 202;
    static constexpr int kSettingsTag = 203;
    // The life-cost badge, a child of the restart and quit buttons.
    static constexpr int kLifeCostTag = 210;

    // None when a picture of the dialog is missing.
    static engine::Ref<PauseLayer> create();
    PauseLayer();
    const char* typeName() const override { return "PauseLayer"; }

    bool init();
    void onEnter() override;
    // M and S turn the switches shown here, through their buttons' own code; the pause key
    // that opened the dialog closes it, as Resume; the other keys reach the buttons as in every
    // dialog.
    bool onKey(const engine::KeyEvent& event) override;
    // Resume: the way back into the level.
    engine::MenuItem* leadingButton() const override;
    void resumeCallback(engine::Node* sender);
    void restartCallback(engine::Node* sender);
    void quitCallback(engine::Node* sender);
    void menuMusic(engine::Node* sender);
    void menuEffect(engine::Node* sender);
    void settingsCallback(engine::Node* sender);
    void shakyItem() override;
    bool setMusic();
    void saveGameTime();
    void showAD();
    // Whether restart and quit take a life now: with none left, restart opens the shop and quit
    // leaves the count at 0; a level editor's trial takes none, restarts and goes back to the
    // editor.
    static bool costsALife();

    bool isMusicOn() const { return m_switches.isOn(shell::SoundSwitch::Music); }
    bool isSoundOn() const { return m_switches.isOn(shell::SoundSwitch::Effects); }
    engine::Sprite* musicSprite() const { return m_switches.sprite(shell::SoundSwitch::Music); }
    engine::Sprite* soundSprite() const { return m_switches.sprite(shell::SoundSwitch::Effects); }

  private:
    bool addLifeCost(engine::Node& button);
    void showLifeCost();

    int m_nSpringIndex = 2;
    shell::SwitchSprites m_switches;
};
