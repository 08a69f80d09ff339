// The registry of screens and dialogs.
#include "ui/ScreenRegistry.h"

#include "engine/core/Log.h"

namespace ui {

// The switch has no default, so a compiler can warn about a screen added to the enum without a
// name here. The "?" after it answers only for a value outside the enum.
const char* screenName(Screen screen) {
    switch (screen) {
        case Screen::Loading:
            return "loading";
        case Screen::Title:
            return "title";
        case Screen::LevelMap:
            return "level map";
        case Screen::Game:
            return "game";
        case Screen::TreasureBox:
            return "treasure-box";
        case Screen::DamagedInstall:
            return "damaged-install";
        case Screen::Editor:
            return "editor";
        case Screen::PackComplete:
            return "pack-complete";
    }
    return "?";
}

const char* dialogName(Dialog dialog) {
    switch (dialog) {
        case Dialog::Pause:
            return "pause";
        case Dialog::LevelComplete:
            return "level-complete";
        case Dialog::LevelFailed:
            return "level-failed";
        case Dialog::BoosterBar:
            return "booster bar";
        case Dialog::PreLevel:
            return "pre-level";
        case Dialog::Gold:
            return "gold";
        case Dialog::BuyLives:
            return "buy-lives";
        case Dialog::NoMoreLives:
            return "no-more-lives";
        case Dialog::Promotion:
            return "promotion";
        case Dialog::Records:
            return "records";
        case Dialog::Settings:
            return "settings";
        case Dialog::KeyBindings:
            return "key-bindings";
    }
    return "?";
}

void ScreenRegistry::add(Screen screen, Factory factory) {
    // Assigning through the index replaces an earlier factory for the same screen, where an insert
    // would keep the old one.
    factories_[screen] = std::move(factory);
}

engine::Ref<engine::Scene> ScreenRegistry::make(Screen screen, int argument) const {
    // A lookup with find leaves the map as it is; indexing would add an empty factory, and calling
    // that throws.
    auto found = factories_.find(screen);
    if (found == factories_.end()) {
        engine::log("screens: [%s] the %s screen is not built yet", screenName(screen),
                    screenName(screen));
        return nullptr;
    }
    // The factory runs on each call and the registry keeps no scene, so the returned reference is
    // the caller's to hold.
    engine::Ref<engine::Scene> scene = found->second(argument);
    // Unlike the line for an unregistered screen, this one carries the argument: a game scene
    // refused for level 12 logs "[game 12]".
    if (!scene) engine::log("screens: [%s %d] could not be made", screenName(screen), argument);
    return scene;
}

void DialogRegistry::add(Dialog dialog, Opener opener) {
    openers_[dialog] = std::move(opener);
}

engine::Ref<engine::Node> DialogRegistry::open(Dialog dialog, engine::Node& parent,
                                               int argument) const {
    auto found = openers_.find(dialog);
    if (found == openers_.end()) {
        engine::log("dialogs: [%s] the %s dialog is not built yet", dialogName(dialog),
                    dialogName(dialog));
        return nullptr;
    }
    // The opener itself adds the dialog to the parent; the registry only passes the node on, so a
    // caller must not add it again.
    engine::Ref<engine::Node> node = found->second(parent, argument);
    if (!node) engine::log("dialogs: [%s %d] could not be opened", dialogName(dialog), argument);
    return node;
}

ScreenRegistry& screens() {
    // Built on the first call, so code that registers screens does not depend on the order in
    // which other files' statics are initialised.
    static ScreenRegistry registry;
    return registry;
}

DialogRegistry& dialogs() {
    static DialogRegistry registry;
    return registry;
}

}  // namespace ui
