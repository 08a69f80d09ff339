// The two sound switches as a screen shows them (the title, the pause dialog): each sprite shows
// its on or off picture, turns with its button or key and follows the stored choice.
#pragma once

#include "engine/Geometry.h"
#include "engine/Key.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "shell/SoundSwitches.h"

namespace shell {

// A screen's four switch pictures and the rectangle each one's frame takes of its image.
struct SwitchPictures {
    const char* musicOn;
    const char* musicOff;
    const char* soundOn;
    const char* soundOff;
    engine::Rect frame;
};

class SwitchSprites {
  public:
    SwitchSprites() = default;
    SwitchSprites(const SwitchSprites&) = delete;
    SwitchSprites& operator=(const SwitchSprites&) = delete;
    ~SwitchSprites();

    // Both sprites showing "on", added to `parent`; false when a picture is missing. From then on
    // they follow every change of the stored switches, wherever it is made (the settings, a key).
    bool build(const SwitchPictures& pictures, engine::Vec2 musicAt, engine::Vec2 soundAt,
               engine::Node& parent);
    // The volumes and sprites as stored; a switch never touched stays as it shows.
    void followStored();
    // The switch turned the other way: its flag, its picture, its volume and the record.
    void turn(SoundSwitch which);
    // M and S turn the switches shown here (see takeSwitchKey).
    bool takeKey(const engine::KeyEvent& event);

    bool isOn(SoundSwitch which) const { return of(which).on; }
    engine::Sprite* sprite(SoundSwitch which) const { return of(which).sprite.get(); }

  private:
    struct Switch {
        bool on = true;
        engine::Ref<engine::Sprite> sprite;
        engine::Ref<engine::SpriteFrame> onFrame, offFrame;
        void show(bool isOn);
    };
    Switch& of(SoundSwitch which) { return which == SoundSwitch::Music ? music_ : sound_; }
    const Switch& of(SoundSwitch which) const {
        return which == SoundSwitch::Music ? music_ : sound_;
    }

    Switch music_, sound_;
};

}  // namespace shell
