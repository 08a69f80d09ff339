// The sound switches' sprites.
#include "shell/SwitchSprites.h"

#include "engine/NotificationCenter.h"
#include "engine/SpriteFrameCache.h"

namespace shell {

// Draws a screen's music and effects switches and keeps them in step with the record. A turn here
// goes through setSwitch, whose notification brings built SwitchSprites objects to followStored.
// build checks all four frames before it adds a sprite, so a missing picture leaves the parent as
// it was. It does not read the record itself, and it has to succeed before followStored, turn or
// takeKey, since show needs the sprites it makes.
bool SwitchSprites::build(const SwitchPictures& pictures, engine::Vec2 musicAt,
                          engine::Vec2 soundAt, engine::Node& parent) {
    music_.onFrame = engine::pictureFrame(pictures.musicOn, pictures.frame);
    music_.offFrame = engine::pictureFrame(pictures.musicOff, pictures.frame);
    sound_.onFrame = engine::pictureFrame(pictures.soundOn, pictures.frame);
    sound_.offFrame = engine::pictureFrame(pictures.soundOff, pictures.frame);
    for (Switch* s : {&music_, &sound_}) {
        if (!s->onFrame || !s->offFrame) return false;
    }
    for (auto [s, at] : {std::pair{&music_, musicAt}, std::pair{&sound_, soundAt}}) {
        s->sprite = engine::Sprite::createWithSpriteFrame(s->onFrame);
        s->sprite->setPosition(at);
        parent.addChild(s->sprite);
    }
    engine::NotificationCenter::shared().addObserver(this, kSwitchesChanged,
                                                     [this](const auto&) { followStored(); });
    return true;
}

SwitchSprites::~SwitchSprites() {
    // The observer's lambda holds this object's address, so it must not stay registered after the
    // object is gone.
    engine::NotificationCenter::shared().removeObserver(this, kSwitchesChanged);
}

void SwitchSprites::followStored() {
    applyStoredSwitches();
    for (SoundSwitch which : {SoundSwitch::Music, SoundSwitch::Effects}) {
        if (const std::optional<bool> on = storedSwitch(which)) {
            // The flag moves with the picture, because turn works from the flag and not from the
            // record.
            of(which).on = *on;
            of(which).show(*on);
        }
    }
}

void SwitchSprites::turn(SoundSwitch which) {
    Switch& s = of(which);
    s.on = !s.on;
    setSwitch(which, s.on);
    s.show(s.on);
}

bool SwitchSprites::takeKey(const engine::KeyEvent& event) {
    return takeSwitchKey(event, [this](SoundSwitch which) { turn(which); });
}

void SwitchSprites::Switch::show(bool isOn) {
    sprite->setSpriteFrame(isOn ? onFrame : offFrame);
}

}  // namespace shell
