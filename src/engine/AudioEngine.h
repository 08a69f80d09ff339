// Background music and one-shot sound effects, over a swappable backend (SDL_mixer or silent).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioBackend.h"
#include "engine/AudioEvent.h"

namespace engine {

class SilentAudioBackend;

// Main thread only. Volumes are 0..1 (out-of-range values are clamped) and start at 1.
class AudioEngine {
  public:
    // Turns a game file name ("sounds/gameBGM.mp3") into a path; the default keeps the name.
    using Resolver = std::function<std::string(const std::string& name)>;

    // Starts on the silent backend.
    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // The process-wide engine the game plays through.
    static AudioEngine& shared();

    // Ends the current backend and switches; volumes carry over, music does not.
    void useSilentBackend();
    void useMixerBackend();
    void setResolver(Resolver resolver);

    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    // Only paused music comes back; stopped music stays stopped.
    void resumeBackgroundMusic();
    // Audible right now: paused or stopped music is not playing.
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    // Returns an id for the effect started, 0 when nothing plays (missing or undecodable file).
    unsigned playEffect(const std::string& file);
    void preloadEffect(const std::string& file);
    void stopAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    // Muted for this run: music asked for stays silent (and does not count as playing), effects
    // asked for are not started. The volumes and the game's own switches stay as they are.
    void setMusicMuted(bool muted);
    void setEffectsMuted(bool muted);
    bool areEffectsMuted() const { return effectsMuted_; }
    // Nothing can sound this run: both are muted.
    bool isAllMuted() const { return musicMuted_ && effectsMuted_; }

    // Stops everything and frees the loaded sounds; a later request starts the backend again.
    void end();

    // What the silent backend was asked, in order; empty on the mixer backend.
    const std::vector<AudioEvent>& recorded() const;
    void clearRecorded();

  private:
    void install(std::unique_ptr<AudioBackend> backend, SilentAudioBackend* silent);
    // The resolved path of an existing file, or "" after logging that it is missing.
    std::string locate(const std::string& file) const;

    std::unique_ptr<AudioBackend> backend_;
    SilentAudioBackend* silent_ = nullptr;  // backend_ when it is the silent one
    Resolver resolver_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned nextEffectId_ = 1;
    bool musicMuted_ = false;
    bool effectsMuted_ = false;
};

}  // namespace engine
