// The settings dialog.
#include "shell/SettingsLayer.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/WindowControl.h"
#include "play/scene/PlayOptions.h"
#include "shell/SoundSwitches.h"
#include "ui/ScreenRegistry.h"

namespace {

constexpr float kFirstRow = 640;
constexpr float kRowStep = 84;
constexpr float kValuesEvery = 0.25f;
// The keys dialog over this one, as the dialogs over a screen are.
constexpr int kKeysDepth = 10;

const char* onOff(bool on) {
    return on ? "on" : "off";
}

const char* previewWords(AimPreviewMode mode) {
    switch (mode) {
        case AimPreviewMode::Off:
            return "off";
        case AimPreviewMode::FirstBounce:
            return "first bounce";
        case AimPreviewMode::Full:
            return "full";
    }
    return "?";
}

engine::WindowControl* window() {
    engine::WindowControl* control = engine::Director::instance().windowControl();
    return control && control->hasWindow() ? control : nullptr;
}

// A play option changed here is kept as an in-game key keeps it.
void changed(const char* what) {
    engine::log("settings: [%s] set", what);
    playOptionsChanged();
}

}  // namespace

engine::Ref<SettingsLayer> SettingsLayer::create() {
    auto dialog = engine::makeRef<SettingsLayer>();
    if (!dialog->init()) return nullptr;
    return dialog;
}

SettingsLayer::SettingsLayer() : shell::RowsDialog(ui::looks::kSettings) {}

bool SettingsLayer::init() {
    if (!initFrame() || !addCloseButton()) return false;
    using shell::SoundSwitch;
    const struct {
        int tag;
        const char* name;
        engine::MenuItem::Handler handler;
    } rows[] = {
        {kMusicTag, "Music", [this](engine::Node*) { flip(SoundSwitch::Music); }},
        {kEffectsTag, "Effects", [this](engine::Node*) { flip(SoundSwitch::Effects); }},
        {kAimPreviewTag, "Aim preview", [this](engine::Node*) { aimPreviewCallback(); }},
        {kHintsTag, "Hints", [this](engine::Node*) { hintsCallback(); }},
        {kHintButtonTag, "Hint button", [this](engine::Node*) { hintButtonCallback(); }},
        {kFullscreenTag, "Fullscreen", [this](engine::Node*) { fullscreenCallback(); }},
        {kKeysTag, "Keyboard keys", [this](engine::Node*) { keysCallback(); }},
    };
    float y = kFirstRow;
    for (const auto& row : rows) {
        // Only a window can be made fullscreen; a run without one has no such row.
        if (row.tag == kFullscreenTag && !window()) continue;
        if (!addRow(y, row.tag, row.name, row.handler)) return false;
        y -= kRowStep;
    }
    setRowValue(kKeysTag, "change");
    showValues();
    schedule([this](float) { showValues(); }, "values", kValuesEvery);
    popIn();
    return true;
}

void SettingsLayer::showValues() {
    using shell::SoundSwitch;
    setRowValue(kMusicTag, onOff(shell::storedSwitch(SoundSwitch::Music).value_or(true)));
    setRowValue(kEffectsTag, onOff(shell::storedSwitch(SoundSwitch::Effects).value_or(true)));
    const PlayOptions& options = playOptions();
    setRowValue(kAimPreviewTag, previewWords(options.aimPreview));
    setRowValue(kHintsTag, onOff(options.hints));
    // The button shows only with hints on; the row says so rather than claim a button there is not.
    setRowValue(kHintButtonTag, options.hintButton && !options.hints ? "on (needs hints)"
                                                                     : onOff(options.hintButton));
    if (engine::WindowControl* control = window()) {
        setRowValue(kFullscreenTag, onOff(control->isFullscreen()));
    }
}

void SettingsLayer::flip(shell::SoundSwitch which) {
    // The title's or the pause dialog's own switch beneath follows (kSwitchesChanged).
    shell::flipSwitch(which);
    showValues();
}

void SettingsLayer::aimPreviewCallback() {
    playOptions().aimPreview = nextAimPreviewMode(playOptions().aimPreview);
    changed("aim preview");
    showValues();
}

void SettingsLayer::hintsCallback() {
    playOptions().hints = !playOptions().hints;
    changed("hints");
    showValues();
}

void SettingsLayer::hintButtonCallback() {
    playOptions().hintButton = !playOptions().hintButton;
    changed("hint button");
    showValues();
}

void SettingsLayer::fullscreenCallback() {
    // At quit the window's fullscreen is kept in settings.ini, as F11's is.
    if (engine::WindowControl* control = window()) control->switchFullscreen();
    showValues();
}

void SettingsLayer::keysCallback() {
    ui::dialogs().open(ui::Dialog::KeyBindings, *this, kKeysDepth);
}
