// The keyboard's keys, over the settings dialog: a row per action with its keys. Press a row (by
// touch, click, or the dialogs' keys and the pad), then the new key: it takes the place of the
// action's first key, a key another action had is swapped, and what cannot be is refused; the
// line under the title says which. The back key (or a pad button) leaves a row as it was;
// Defaults gives every action the keys the game comes with. Each change is kept in settings.ini
// at once, and the window's own keys (back, fullscreen) follow.
#pragma once

#include <optional>
#include <string>

#include "engine/Label.h"
#include "engine/Ref.h"
#include "shell/RowsDialog.h"
#include "ui/KeyActions.h"

class KeyBindingsLayer : public shell::RowsDialog {
  public:
    // The rows' tags are kFirstRowTag + the action's place in shell::boundActions().
    static constexpr int kFirstRowTag = 700;
    static constexpr int kDefaultsTag = 720;

    // None when a picture of the dialog is missing.
    static engine::Ref<KeyBindingsLayer> create();
    KeyBindingsLayer();
    const char* typeName() const override { return "KeyBindingsLayer"; }

    // While a row waits for its key every key of the keyboard is the row's; otherwise the keys
    // move and press as in every dialog.
    bool onKey(const engine::KeyEvent& event) override;
    // Leaves a waiting row as it was; otherwise closes, as in every dialog.
    void keyBackClicked() override;

    // What the line under the title says now.
    const std::string& said() const { return m_said; }

  private:
    bool init();
    void rowCallback(ui::KeyAction action);
    void defaultsCallback();
    void take(engine::Key key);
    void stopWaiting(const std::string& said);
    void use(const std::vector<ui::KeyBinding>& bindings, const std::string& said);
    void say(const std::string& words);
    void showKeys();

    std::optional<ui::KeyAction> m_waiting;
    std::string m_said;
    engine::Ref<engine::Label> m_pSaid;
};
