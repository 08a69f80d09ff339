// The settings dialog, opened from the title and from the pause dialog: music and effects (the
// same switches as those screens'), the aim preview (off, first bounce, full), hints and the hint
// button, fullscreen (where there is a window), and the way to the keyboard's keys. Each row
// works by touch, mouse, the dialogs' keys and the controller; what it sets is kept where the game
// keeps it (the switches in the player record, the rest in settings.ini).
#pragma once

#include "engine/Ref.h"
#include "shell/RowsDialog.h"
#include "shell/SoundSwitches.h"

class SettingsLayer : public shell::RowsDialog {
  public:
    // Tags of the rows in the dialog's menu (tag 400), for scripts and tests.
    static constexpr int kMusicTag = 601;
    static constexpr int kEffectsTag = 602;
    static constexpr int kAimPreviewTag = 603;
    static constexpr int kHintsTag = 604;
    static constexpr int kHintButtonTag = 605;
    static constexpr int kFullscreenTag = 606;
    static constexpr int kKeysTag = 607;

    // None when a picture of the dialog is missing.
    static engine::Ref<SettingsLayer> create();
    SettingsLayer();
    const char* typeName() const override { return "SettingsLayer"; }

  private:
    bool init();
    // Every row's value as things stand (a key or another screen may have changed one).
    void showValues();
    void flip(shell::SoundSwitch which);
    void aimPreviewCallback();
    void hintsCallback();
    void hintButtonCallback();
    void fullscreenCallback();
    void keysCallback();
};
