// The headless audio backend: plays nothing, keeps the music state and records the requests.
#include "engine/media/SilentAudioBackend.h"

namespace engine {

void SilentAudioBackend::record(AudioEvent event) {
    // A long headless run plays sounds for hours; dropping the older half at twice the window
    // keeps the newest kKeptEvents at a cost of one move per event.
    if (events_.size() >= 2 * kKeptEvents) {
        events_.erase(events_.begin(), events_.end() - kKeptEvents);
    }
    events_.push_back(std::move(event));
}

void SilentAudioBackend::recordMusic(AudioOp op, const std::string& file, bool loop) {
    record({op, file, loop, musicVolume_});
}

void SilentAudioBackend::recordEffect(AudioOp op, const std::string& file) {
    record({op, file, false, effectsVolume_});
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
    effectsVolume_ = volume;
    recordEffect(AudioOp::SetEffectsVolume);
}

void SilentAudioBackend::end() {
    playing_ = false;
    paused_ = false;
    recordMusic(AudioOp::End);
}

}  // namespace engine
