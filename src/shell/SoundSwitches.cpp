// The music and effects switches.
#include "shell/SoundSwitches.h"

#include "engine/AudioEngine.h"
#include "engine/NotificationCenter.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"
#include "ui/KeyActions.h"

namespace shell {
namespace {

// Keeps the music and effects choices in the record and turns them into volumes. A change ends in
// setSwitch, which stores the word, sets the volume and then posts kSwitchesChanged.
// applyStoredSwitches goes from the record to the volumes and posts nothing, so an observer may
// call it without setting off another round.
const record::StringKey& keyOf(SoundSwitch which) {
    return which == SoundSwitch::Music ? record::kMusic : record::kSoundEffect;
}

void setVolume(SoundSwitch which, bool on) {
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    if (which == SoundSwitch::Music) {
        audio.setBackgroundMusicVolume(on ? 1.0f : 0.0f);
    } else {
        audio.setEffectsVolume(on ? 1.0f : 0.0f);
    }
}

}  // namespace

std::optional<bool> storedSwitch(SoundSwitch which) {
    const std::string value = record::record().get(keyOf(which));
    if (value == "on") return true;
    if (value == "off") return false;
    return std::nullopt;
}

void setSwitch(SoundSwitch which, bool on) {
    record::record().set(keyOf(which), std::string(on ? "on" : "off"));
    setVolume(which, on);
    // Posted last, so an observer that reads the record finds the new value.
    engine::NotificationCenter::shared().postNotification(kSwitchesChanged);
}

void flipSwitch(SoundSwitch which) {
    // With nothing stored the switch counts as on, so its first flip stores "off".
    setSwitch(which, !storedSwitch(which).value_or(true));
}

bool takeSwitchKey(const engine::KeyEvent& event, const std::function<void(SoundSwitch)>& turn) {
    const ui::KeyAction action = ui::keyAction(event.key);
    if (action != ui::KeyAction::Music && action != ui::KeyAction::Effects) return false;
    // Repeats and releases are taken but turn nothing; otherwise a held key would flip the switch
    // over and over.
    if (event.down && !event.repeat) {
        turn(action == ui::KeyAction::Music ? SoundSwitch::Music : SoundSwitch::Effects);
    }
    return true;
}

void applyStoredSwitches() {
    for (SoundSwitch which : {SoundSwitch::Music, SoundSwitch::Effects}) {
        if (const std::optional<bool> on = storedSwitch(which)) setVolume(which, *on);
    }
}

}  // namespace shell
