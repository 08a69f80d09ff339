// The windowed audio backend on SDL_mixer: one music stream, cached effect chunks on channels.
#pragma once

#include <map>

#include "engine/media/AudioBackend.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

class MixerAudioBackend : public AudioBackend {
  public:
    // Opens the audio device at once, so a missing device or MP3 decoder is logged at start-up.
    MixerAudioBackend();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    bool playMusic(const std::string& name, const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    bool playEffect(const std::string& name, const std::string& path) override;
    void preloadEffect(const std::string& name, const std::string& path) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    void end() override;

    bool isOpen() const { return open_; }

  private:
    bool ensureOpen();
    Mix_Chunk* chunkFor(const std::string& name, const std::string& path);
    void freeMusic();

    bool open_ = false;
    bool openFailed_ = false;  // logged once; retried only after end()
    _Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> chunks_;  // by resolved path
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace engine
