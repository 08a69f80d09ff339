// The headless audio backend: plays nothing, keeps the music state and records every request.
#include "engine/SilentAudioBackend.h"

namespace engine {

// Every call changes the state fields first and then appends one event through recordMusic or
// recordEffect, so an event carries the volume in force after the call. The second string of the
// play and preload calls is ignored, and both play calls report success whatever the name. Music
// and effects have separate volumes.
void SilentAudioBackend::recordMusic(AudioOp op, const std::string& file, bool loop) {
    events_.push_back({op, file, loop, musicVolume_});
}

void SilentAudioBackend::recordEffect(AudioOp op, const std::string& file) {
    // The loop field is filled with false, as effect requests have no loop flag.
    events_.push_back({op, file, false, effectsVolume_});
}

bool SilentAudioBackend::playMusic(const std::string& name, const std::string&, bool loop) {
    playing_ = true;
    paused_ = false;
    recordMusic(AudioOp::PlayMusic, name, loop);
    return true;
}

void SilentAudioBackend::stopMusic() {
    playing_ = false;
    paused_ = false;
    recordMusic(AudioOp::StopMusic);
}

void SilentAudioBackend::pauseMusic() {
    // Pausing with nothing playing leaves paused_ false, yet the request is still recorded.
    if (playing_) paused_ = true;
    recordMusic(AudioOp::PauseMusic);
}

void SilentAudioBackend::resumeMusic() {
    paused_ = false;  // stopped music stays stopped: playing_ is untouched
    recordMusic(AudioOp::ResumeMusic);
}

void SilentAudioBackend::setMusicVolume(float volume) {
    musicVolume_ = volume;
    recordMusic(AudioOp::SetMusicVolume);
}

bool SilentAudioBackend::playEffect(const std::string& name, const std::string&) {
    recordEffect(AudioOp::PlayEffect, name);
    return true;
}

void SilentAudioBackend::preloadEffect(const std::string& name, const std::string&) {
    recordEffect(AudioOp::PreloadEffect, name);
}

void SilentAudioBackend::stopAllEffects() {
    recordEffect(AudioOp::StopAllEffects);
}

void SilentAudioBackend::setEffectsVolume(float volume) {
    // Stored before recording, so the event shows the new volume.
    effectsVolume_ = volume;
    recordEffect(AudioOp::SetEffectsVolume);
}

void SilentAudioBackend::end() {
    playing_ = false;
    paused_ = false;
    recordMusic(AudioOp::End);
}

}  // namespace engine
