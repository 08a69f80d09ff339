// Giving a key to an action.
#include "shell/KeyRebinding.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace shell {
namespace {

using engine::Key;
using ui::KeyAction;
using ui::KeyBinding;

// Works out what happens to a list of key bindings when an action is given a key, without touching
// the list in use. rebindKey() edits a copy and returns it with a sentence for the player, or
// returns the list unchanged with the reason for a refusal. The table of titles below feeds both
// boundActions() and actionTitle(), so its order is also the order in which callers see the
// actions.
struct Titled {
    KeyAction action;
    const char* title;
};
constexpr Titled kTitles[] = {
    {KeyAction::AimLeft, "Aim left"},
    {KeyAction::AimRight, "Aim right"},
    {KeyAction::Fire, "Fire"},
    {KeyAction::Swap, "Swap"},
    {KeyAction::Pause, "Pause"},
    {KeyAction::Back, "Back"},
    {KeyAction::Music, "Music"},
    {KeyAction::Effects, "Effects"},
    {KeyAction::AimPreview, "Aim preview"},
    {KeyAction::Hint, "Hint"},
    {KeyAction::Fullscreen, "Fullscreen"},
};

// These two actions may not hold a key that ui::isDialogKey() accepts; rebindKey() checks this
// both for the key asked for and for the key handed over in a swap.
bool isWindowAction(KeyAction action) {
    return action == KeyAction::Back || action == KeyAction::Fullscreen;
}

std::string named(Key key) {
    return engine::keyName(key);
}

std::string lower(const char* title) {
    std::string text = title;
    if (!text.empty())
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

using Found = std::vector<KeyBinding>::iterator;

Rebinding refused(const std::vector<KeyBinding>& bindings, std::string why) {
    return {bindings, false, std::move(why)};
}

}  // namespace

const std::vector<KeyAction>& boundActions() {
    static const std::vector<KeyAction> actions = [] {
        std::vector<KeyAction> all;
        for (const Titled& t : kTitles) all.push_back(t.action);
        return all;
    }();
    return actions;
}

const char* actionTitle(KeyAction action) {
    for (const Titled& t : kTitles) {
        if (t.action == action) return t.title;
    }
    return "?";
}

// Keys appear in list order, so the first one shown is the one rebindKey() replaces.
std::string keysText(const std::vector<KeyBinding>& bindings, KeyAction action) {
    std::string text;
    for (const KeyBinding& b : bindings) {
        if (b.action == action) text += (text.empty() ? "" : ", ") + named(b.key);
    }
    return text.empty() ? "none" : text;
}

Rebinding rebindKey(const std::vector<KeyBinding>& bindings, KeyAction action, Key key) {
    const std::string title = actionTitle(action);
    if (named(key).empty()) return refused(bindings, "That is no key of the keyboard.");
    std::vector<KeyBinding> out = bindings;
    // Finds the first binding of the key only, so the list is expected to hold each key once.
    const Found taken =
        std::find_if(out.begin(), out.end(), [key](const KeyBinding& b) { return b.key == key; });
    // This holds for a second key too: with F and G on Fire, choosing G is refused and the order
    // stays.
    if (taken != out.end() && taken->action == action) {
        return refused(bindings, named(key) + " is " + lower(title.c_str()) + "'s already.");
    }
    if (isWindowAction(action) && ui::isDialogKey(key)) {
        return refused(bindings, named(key) + " moves in the dialogs: " + lower(title.c_str()) +
                                     " cannot have it.");
    }
    const Found own = std::find_if(out.begin(), out.end(),
                                   [action](const KeyBinding& b) { return b.action == action; });
    // Whether the action had a key of its own to give up, and which (a plain pair rather than an
    // optional, which the optimiser takes for unset on some paths).
    const bool gives = own != out.end();
    // Copied out of the list, because the entry it comes from is overwritten further down.
    const Key given = gives ? own->key : Key{};
    std::string said = title + ": " + named(key) + ".";
    if (taken != out.end()) {
        const KeyAction other = taken->action;
        const std::string otherTitle = actionTitle(other);
        // With no key to offer in exchange, the action can only take one from an owner that has
        // another left.
        if (!gives) {
            const bool otherKeepsOne =
                std::count_if(out.begin(), out.end(),
                              [other](const KeyBinding& b) { return b.action == other; }) > 1;
            if (!otherKeepsOne) {
                return refused(bindings,
                               named(key) + " is " + lower(otherTitle.c_str()) + "'s only key.");
            }
            out.erase(taken);
            said += " " + otherTitle + " no longer has " + named(key) + ".";
        } else if (isWindowAction(other) && ui::isDialogKey(given)) {
            return refused(bindings, named(key) + " is " + lower(otherTitle.c_str()) +
                                         "'s, and it cannot take " + named(given) +
                                         " in its place.");
        } else {
            // A swap: with A on Aim left and D on Aim right, giving D to Aim left puts A in Aim
            // right's entry here, and the step below puts D in Aim left's.
            taken->key = given;
            said += " " + otherTitle + " had " + named(key) + " and now has " + named(given) + ".";
        }
    }
    // Searched afresh, since the erase above may have invalidated the earlier iterators. An action
    // that had a key gets the new one in the same place, its further keys untouched; an action
    // without one gets a new entry at the end.
    const Found mine = std::find_if(out.begin(), out.end(),
                                    [action](const KeyBinding& b) { return b.action == action; });
    if (mine != out.end() && (!gives || mine->key == given)) {
        mine->key = key;
    } else {
        out.push_back({key, action});
    }
    return {std::move(out), true, said};
}

}  // namespace shell
