// The interface every audio output implements: SDL_mixer in a window, a silent recorder headless.
#pragma once

#include <string>

namespace engine {

// Files reach a backend already resolved and known to exist; `name` is what the game asked for
// (for log lines and records), `path` where it lies. Volumes arrive clamped to 0..1.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // False when the file could not be decoded (logged by the backend).
    virtual bool playMusic(const std::string& name, const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Audible right now: started, not stopped, not paused, not run out.
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual bool playEffect(const std::string& name, const std::string& path) = 0;
    virtual void preloadEffect(const std::string& name, const std::string& path) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;

    // Stops everything and frees what was loaded; a later request starts the backend again.
    virtual void end() = 0;
};

}  // namespace engine
