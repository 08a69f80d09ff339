// One request the silent audio backend recorded, so tests can assert what the game played.
#pragma once

#include <string>

namespace engine {

enum class AudioOp {
    PlayMusic,
    StopMusic,
    PauseMusic,
    ResumeMusic,
    SetMusicVolume,
    PlayEffect,
    SetEffectsVolume,
    StopAllEffects,
    PreloadEffect,
    End,
};

struct AudioEvent {
    AudioOp op;
    std::string file;  // the name the game asked for; empty for operations without a file
    bool loop = false;
    // The music volume for music operations, the effects volume for effect operations, 0..1.
    float volume = 1.0f;

    bool operator==(const AudioEvent&) const = default;
};

}  // namespace engine
