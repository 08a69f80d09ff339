// The keyboard's keys.
#include "shell/KeyBindingsLayer.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "shell/KeyRebinding.h"
#include "shell/KeySettings.h"

namespace {

// Builds a dialog with one row per bindable action and turns the key press that follows a row
// press into a new binding. m_waiting steers it: rowCallback() sets it, onKey() then hands the
// next fresh press to take(), and stopWaiting() clears it and redraws the rows. What a key may do
// is decided by shell::rebindKey(); an accepted result is stored through use(), and accepted or
// refused, its words go to the line under the title.
constexpr float kFirstRow = 935;
constexpr float kRowStep = 75;
constexpr float kSaidAt = 1032;
constexpr float kSaidSize = 24;
constexpr float kSaidWidth = 560;
constexpr float kDefaultsAt = 62;
const char* const kChoose = "Choose an action, then press its new key.";

// Works by enum order: a keyboard key placed at or after PadA would count as a pad button and
// could not be bound.
bool isPadButton(engine::Key key) {
    return key >= engine::Key::PadA;
}

std::string backKeyName() {
    const std::vector<engine::Key> keys = ui::keysFor(ui::KeyAction::Back);
    return keys.empty() ? "the back key" : engine::keyName(keys.front());
}

}  // namespace

engine::Ref<KeyBindingsLayer> KeyBindingsLayer::create() {
    auto dialog = engine::makeRef<KeyBindingsLayer>();
    if (!dialog->init()) return nullptr;
    return dialog;
}

KeyBindingsLayer::KeyBindingsLayer() : shell::RowsDialog(ui::looks::kKeyBindings) {}

bool KeyBindingsLayer::init() {
    if (!initFrame() || !addCloseButton()) return false;
    float y = kFirstRow;
    // Tags count up in step with boundActions(), and showKeys() finds the rows by the same count.
    // Eleven actions take 700 to 710, clear of kDefaultsTag at 720, and the last row sits at 935 -
    // 10 * 75 = 185.
    int tag = kFirstRowTag;
    for (ui::KeyAction action : shell::boundActions()) {
        if (!addRow(y, tag++, shell::actionTitle(action),
                    [this, action](engine::Node*) { rowCallback(action); })) {
            return false;
        }
        y -= kRowStep;
    }
    if (!addButton("settings_button_defaults.png", "settings_button_defaults_on.png",
                   {box()->getContentSize().width / 2, kDefaultsAt}, kDefaultsTag,
                   [this](engine::Node*) { defaultsCallback(); })) {
        return false;
    }
    m_pSaid = engine::Label::create("", "Arial", kSaidSize, {kSaidWidth, 0});
    // Without the label the dialog still opens: say() keeps and logs the words all the same.
    if (m_pSaid) {
        m_pSaid->setColor(ui::kPaperInk);
        m_pSaid->setPosition(box()->getContentSize().width / 2, kSaidAt);
        box()->addChild(m_pSaid);
    }
    say(kChoose);
    showKeys();
    popIn();
    return true;
}

void KeyBindingsLayer::showKeys() {
    int tag = kFirstRowTag;
    for (ui::KeyAction action : shell::boundActions()) {
        setRowValue(tag++, m_waiting == action ? "press a key"
                                               : shell::keysText(ui::keyboardBindings(), action));
    }
}

void KeyBindingsLayer::say(const std::string& words) {
    m_said = words;
    if (m_pSaid) m_pSaid->setString(words);
    engine::log("settings: [keys] %s", words.c_str());
}

void KeyBindingsLayer::rowCallback(ui::KeyAction action) {
    // The same row again leaves it; another row waits in its place.
    if (m_waiting == action) {
        stopWaiting(kChoose);
        return;
    }
    m_waiting = action;
    say(std::string("Press the new key for ") + shell::actionTitle(action) + ". " + backKeyName() +
        " leaves it as it is.");
    showKeys();
}

bool KeyBindingsLayer::onKey(const engine::KeyEvent& event) {
    if (!m_waiting) return RowsDialog::onKey(event);
    // Releases and repeats are swallowed without effect, so the key that pressed the row, still
    // held or just let go, is not taken as the new one.
    if (event.down && !event.repeat) {
        if (isPadButton(event.key)) {
            stopWaiting(std::string(shell::actionTitle(*m_waiting)) + " keeps its keys.");
        } else {
            take(event.key);
        }
    }
    return true;
}

void KeyBindingsLayer::keyBackClicked() {
    if (!m_waiting) {
        RowsDialog::keyBackClicked();
        return;
    }
    stopWaiting(std::string(shell::actionTitle(*m_waiting)) + " keeps its keys.");
}

void KeyBindingsLayer::take(engine::Key key) {
    const shell::Rebinding r = shell::rebindKey(ui::keyboardBindings(), *m_waiting, key);
    // Cleared only now, since rebindKey() above needs the waiting action.
    m_waiting.reset();
    if (r.changed) {
        use(r.bindings, r.said);
    } else {
        stopWaiting(r.said);
    }
}

void KeyBindingsLayer::stopWaiting(const std::string& said) {
    m_waiting.reset();
    say(said);
    showKeys();
}

void KeyBindingsLayer::use(const std::vector<ui::KeyBinding>& bindings, const std::string& said) {
    // Comes before stopWaiting(), which redraws the rows from ui::keyboardBindings().
    shell::useKeyBindings(engine::FileUtils::instance().getWritablePath(), bindings);
    stopWaiting(said);
}

void KeyBindingsLayer::defaultsCallback() {
    m_waiting.reset();
    use(ui::defaultKeyboardBindings(), "Every action has the keys the game comes with.");
}
