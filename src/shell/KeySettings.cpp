// settings.ini's [keys] section.
#include "shell/KeySettings.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string_view>
#include <utility>

#include "engine/Director.h"
#include "engine/Key.h"
#include "engine/Log.h"
#include "engine/QuotedText.h"
#include "engine/WindowControl.h"
#include "shell/SettingsFile.h"

namespace shell {
namespace {

using engine::Key;
using ui::KeyAction;

// Turns the [keys] section of settings.ini into the table of keyboard bindings and back, with
// kActions pairing each action with its name in both directions. On the way in, loadKeyBindings
// parses the file, keyBindingsFromIni puts the entries back in file order, and a SectionReader
// accepts or refuses each one, then fills the gaps with the default keys. A refusal becomes a
// message to log and never stops the load. On the way out, keysSection makes the section that
// useKeyBindings writes, after the game's table and the window have the new keys.
constexpr const char* kKeys = "keys";

// SectionReader::read and keysSection both walk this table, so an action without a row would get
// no binding at all, not even its default keys, and would never be written.
struct ActionName {
    const char* name;
    KeyAction action;
};
// In the order the table keeps them.
constexpr ActionName kActions[] = {
    {"aim_left", KeyAction::AimLeft},
    {"aim_right", KeyAction::AimRight},
    {"fire", KeyAction::Fire},
    {"swap", KeyAction::Swap},
    {"pause", KeyAction::Pause},
    {"back", KeyAction::Back},
    {"music", KeyAction::Music},
    {"effects", KeyAction::Effects},
    {"aim_preview", KeyAction::AimPreview},
    {"hint", KeyAction::Hint},
    {"fullscreen", KeyAction::Fullscreen},
};

// The match is exact, so "Fire" finds nothing. The pointer leads into the constant table and stays
// valid.
const ActionName* actionNamed(const std::string& name) {
    const auto* found = std::find_if(std::begin(kActions), std::end(kActions),
                                     [&](const ActionName& a) { return name == a.name; });
    return found == std::end(kActions) ? nullptr : found;
}

std::string actionList() {
    std::string text;
    for (const ActionName& a : kActions) text += std::string(text.empty() ? "" : ", ") + a.name;
    return text;
}

std::vector<Key> keysOf(const std::vector<ui::KeyBinding>& bindings, KeyAction action) {
    std::vector<Key> keys;
    for (const ui::KeyBinding& binding : bindings) {
        if (binding.action == action) keys.push_back(binding.key);
    }
    return keys;
}

// Joins with the comma that keysNamed splits at; the space after it is trimmed there.
std::string names(const std::vector<Key>& keys) {
    std::string text;
    for (Key key : keys) text += (text.empty() ? "" : ", ") + engine::keyName(key);
    return text;
}

std::string trimmed(std::string_view text) {
    // isspace is undefined for a negative char, which a byte of UTF-8 text can be, hence the cast.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

// The keys a value names, each once, or why the game cannot use it.
struct KeysRead {
    std::vector<Key> keys;
    std::string problem;
};

// "Space, , Up, Space" gives Space and Up: empty names are skipped and repeats dropped, the first
// mention setting the order.
KeysRead keysNamed(std::string_view value) {
    KeysRead read;
    while (!value.empty()) {
        // Without a comma, find gives npos, and the clamp makes the rest of the value the last
        // name. For "Space, Up" the comma is at 5 and six characters go; then " Up" has no comma,
        // so min(4, 3) removes all three and the loop ends.
        const size_t comma = std::min(value.find(','), value.size());
        const std::string name = trimmed(value.substr(0, comma));
        value.remove_prefix(std::min(comma + 1, value.size()));
        if (name.empty()) continue;
        const Key key = engine::keyNamed(name);
        // One unknown name refuses the whole value, including the good keys read before it.
        if (key == Key::Unknown)
            return {{}, "no key the game can take is named " + engine::quoted(name)};
        if (std::find(read.keys.begin(), read.keys.end(), key) == read.keys.end()) {
            read.keys.push_back(key);
        }
    }
    // Reached by an empty value and by one of commas and spaces alone.
    if (read.keys.empty()) read.problem = "bound to no key";
    return read;
}

// The window takes the back and fullscreen keys before any dialog could hear them.
std::string windowKeyProblem(KeyAction action, const std::vector<Key>& keys) {
    if (action != KeyAction::Back && action != KeyAction::Fullscreen) return {};
    for (Key key : keys) {
        if (ui::isDialogKey(key)) {
            return engine::keyName(key) + " moves or presses in the dialogs, which would lose it";
        }
    }
    return {};
}

// One "action = keys" line of the section.
struct Line {
    // Stays 0 when the parser gave no line for the name.
    int number = 0;
    std::string name;
    std::string value;
};

std::string at(const Line& line) {
    return "line " + std::to_string(line.number) + ": keys." + line.name + ": ";
}

// Reads the lines in the file's order, so the first line that takes a key keeps it.
class SectionReader {
  public:
    // For one use only: the members are not reset. Every line is taken before any default is
    // handed out, because keysFor leaves out the defaults that some line claimed, and that line
    // may come late in the file.
    KeyBindingsRead read(const std::vector<Line>& lines) {
        for (const Line& line : lines) take(line);
        KeyBindingsRead result;
        for (const ActionName& a : kActions) {
            for (Key key : keysFor(a.action)) result.bindings.push_back({key, a.action});
            noteKeysTaken(a);
        }
        // The refusals are put into words only now, since a line after the refused one may have
        // taken keys its action would have kept.
        for (const Refusal& refusal : refused_) {
            const std::vector<Key> kept = keysFor(refusal.action);
            const std::string name = refusal.line.name;
            problems_.emplace_back(
                refusal.line.number,
                at(refusal.line) + refusal.why + "; " +
                    (kept.empty() ? name + " has no key now" : name + " keeps " + names(kept)));
        }
        // Three loops add problems in different orders; the sort puts them in the file's order.
        // Being stable, it leaves two messages about one line as they were added.
        std::stable_sort(problems_.begin(), problems_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& problem : problems_) result.problems.push_back(std::move(problem.second));
        return result;
    }

  private:
    struct Refusal {
        Line line;
        KeyAction action;
        std::string why;
    };

    // A line is accepted whole or not at all: every key is checked before the first is recorded,
    // so a refused line claims nothing and a later line may still have its keys.
    void take(const Line& line) {
        const ActionName* action = actionNamed(line.name);
        if (!action) {
            problems_.emplace_back(line.number,
                                   at(line) + "no action of that name (" + actionList() + ")");
            return;
        }
        KeysRead read = keysNamed(line.value);
        std::string why =
            read.problem.empty() ? windowKeyProblem(action->action, read.keys) : read.problem;
        for (size_t i = 0; why.empty() && i < read.keys.size(); ++i) {
            // takenBy_ holds only keys of accepted lines. Another action's default key is
            // therefore free to take, and that action loses it in keysFor.
            if (auto taken = takenBy_.find(read.keys[i]); taken != takenBy_.end()) {
                why = engine::keyName(read.keys[i]) + " is " + taken->second.name +
                      "'s already (line " + std::to_string(taken->second.number) +
                      "), and the first line keeps it";
            }
        }
        if (!why.empty()) {
            refused_.push_back({line, action->action, why});
            return;
        }
        for (Key key : read.keys) takenBy_[key] = line;
        chosen_[action->action] = read.keys;
    }

    // An action's keys: its line's, or the ones it comes with that no line took.
    std::vector<Key> keysFor(KeyAction action) const {
        // An accepted line replaces the defaults rather than adding to them.
        if (auto it = chosen_.find(action); it != chosen_.end()) return it->second;
        std::vector<Key> keys = keysOf(ui::defaultKeyboardBindings(), action);
        std::erase_if(keys, [this](Key key) { return takenBy_.contains(key); });
        return keys;
    }

    // A player who gives away every key an action comes with is told where it went.
    void noteKeysTaken(const ActionName& a) {
        const std::vector<Key> own = keysOf(ui::defaultKeyboardBindings(), a.action);
        // Nothing to tell when the action has its own line, came with no keys, or still has one
        // left.
        if (chosen_.contains(a.action) || own.empty() || !keysFor(a.action).empty()) return;
        if (std::any_of(refused_.begin(), refused_.end(),
                        [&](const Refusal& r) { return r.action == a.action; })) {
            return;  // its refusal says so
        }
        // at() cannot throw here: the action has no line of its own and keysFor came back empty,
        // so each of its default keys is in takenBy_. The line named is the one that took the last
        // key in the default table's order.
        const Line& taker = takenBy_.at(own.back());
        problems_.emplace_back(taker.number, at(taker) + "takes the last of " + a.name +
                                                 "'s keys; " + a.name + " has no key now");
    }

    // The accepted line that claimed each key, kept whole so that messages can give its name and
    // number.
    std::map<Key, Line> takenBy_;
    std::map<KeyAction, std::vector<Key>> chosen_;
    std::vector<Refusal> refused_;
    // Line number and message; the number serves only for sorting.
    std::vector<std::pair<int, std::string>> problems_;
};

// A section the player meant as [keys] but wrote in other letters ([Keys], [KEYS]).
const std::string* keysInOtherCase(const engine::IniSections& sections) {
    for (const auto& [name, keys] : sections) {
        // The lengths are compared first because this form of std::equal reads as many characters
        // of kKeys as the name has.
        const bool same = name.size() == std::string_view(kKeys).size() &&
                          std::equal(name.begin(), name.end(), kKeys, [](char a, char b) {
                              return std::tolower(static_cast<unsigned char>(a)) == b;
                          });
        if (same && name != kKeys) return &name;
    }
    return nullptr;
}

}  // namespace

KeyBindingsRead keyBindingsFromIni(const engine::IniSections& sections,
                                   const engine::IniLines& lines) {
    const auto section = sections.find(kKeys);
    // No section is no error: the defaults stand, and the only problem reported is a heading in
    // other letters.
    if (section == sections.end()) {
        std::vector<std::string> problems;
        if (const std::string* other = keysInOtherCase(sections)) {
            problems.push_back("section [" + *other +
                               "] is not read; the keys go in [keys], in lower case");
        }
        return {ui::defaultKeyboardBindings(), problems};
    }
    const auto numbers = lines.find(kKeys);
    std::vector<Line> ordered;
    for (const auto& [name, value] : section->second) {
        int number = 0;
        if (numbers != lines.end()) {
            if (auto it = numbers->second.find(name); it != numbers->second.end())
                number = it->second;
        }
        ordered.push_back({number, name, value});
    }
    // The sections need not list their names as the file does, and SectionReader lets the earlier
    // line win, so the order is restored from the line numbers.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Line& a, const Line& b) { return a.number < b.number; });
    return SectionReader().read(ordered);
}

engine::IniSections keysSection(const std::vector<ui::KeyBinding>& bindings) {
    engine::IniSections sections;
    auto& section = sections[kKeys];
    for (const ActionName& a : kActions) {
        const std::vector<Key> keys = keysOf(bindings, a.action);
        // An action without keys gets no line, as keysNamed refuses an empty value.
        if (!keys.empty()) section[a.name] = names(keys);
    }
    return sections;
}

std::vector<ui::KeyBinding> loadKeyBindings(const std::string& folder) {
    const std::filesystem::path file = settingsPath(folder);
    const std::string text = readSettingsText(file);
    const engine::IniRead ini = engine::parseIni(text);
    // A file that does not parse gives the defaults, and returning here keeps the append below
    // away from it.
    if (!ini.sections) return ui::defaultKeyboardBindings();
    KeyBindingsRead read = keyBindingsFromIni(*ini.sections, ini.lines);
    for (const std::string& problem : read.problems) {
        engine::log("settings: [%s] %s", file.c_str(), problem.c_str());
    }
    // A section in other letters is left for the player to mend, not shadowed by a new one.
    if (!ini.sections->contains(kKeys) && !keysInOtherCase(*ini.sections)) {
        // Happens once per file: the next launch finds the section and leaves it alone.
        appendSettingsSection(file, text, keysSection(ui::defaultKeyboardBindings()));
    }
    return read.bindings;
}

void useKeyBindings(const std::string& folder, const std::vector<ui::KeyBinding>& bindings) {
    // The table must be set first, because the window's keys below are read back from it through
    // ui::keysFor.
    ui::setKeyboardBindings(bindings);
    // Without a window control this step is skipped, and the table and the file still get the
    // keys.
    if (engine::WindowControl* window = engine::Director::instance().windowControl()) {
        window->setWindowKeys(
            {ui::keysFor(ui::KeyAction::Back), ui::keysFor(ui::KeyAction::Fullscreen)});
    }
    editSettingsFile(settingsPath(folder), keysSection(bindings));
}

}  // namespace shell
