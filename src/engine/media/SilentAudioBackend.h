// The headless audio backend: plays nothing, keeps the music state and records the newest
// requests.
#pragma once

#include <vector>

#include "engine/media/AudioBackend.h"
#include "engine/media/AudioEvent.h"

namespace engine {

// Music it "plays" never runs out, looping or not: there is no sound to reach an end.
class SilentAudioBackend : public AudioBackend {
  public:
    bool playMusic(const std::string& name, const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return playing_ && !paused_; }
    void setMusicVolume(float volume) override;

    bool playEffect(const std::string& name, const std::string& path) override;
    void preloadEffect(const std::string& name, const std::string& path) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    void end() override;

    // At least the newest kKeptEvents requests (all of them until there are more), oldest first.
    static constexpr size_t kKeptEvents = 1000;
    const std::vector<AudioEvent>& events() const { return events_; }
    void clearEvents() { events_.clear(); }

  private:
    void record(AudioEvent event);
    void recordMusic(AudioOp op, const std::string& file = {}, bool loop = false);
    void recordEffect(AudioOp op, const std::string& file = {});

    std::vector<AudioEvent> events_;
    bool playing_ = false;
    bool paused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace engine
