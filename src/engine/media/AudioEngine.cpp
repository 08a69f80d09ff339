// Background music and one-shot sound effects, over a swappable backend (SDL_mixer or silent).
#include "engine/media/AudioEngine.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/media/SilentAudioBackend.h"

namespace engine {
namespace {

// NaN counts as silence rather than slipping through a clamp.
float unitVolume(float volume) {
    if (!(volume > 0.0f)) return 0.0f;
    return volume > 1.0f ? 1.0f : volume;
}

// Default resolver: the requested name is used as the path.
std::string unchanged(const std::string& name) {
    return name;
}

}  // namespace

AudioEngine::AudioEngine() : resolver_(unchanged) {
    // Installing a backend here lets the other methods use backend_ without a null check.
    useSilentBackend();
}

AudioEngine::~AudioEngine() {
    if (backend_) backend_->end();
}

AudioEngine& AudioEngine::shared() {
    // Never destroyed: closing the audio device must not race SDL's own shutdown at exit.
    static AudioEngine* engine = new AudioEngine();
    return *engine;
}

void AudioEngine::install(std::unique_ptr<AudioBackend> backend, SilentAudioBackend* silent) {
    // The old backend is shut down before its replacement receives any call.
    if (backend_) backend_->end();
    backend_ = std::move(backend);
    silent_ = silent;
    // Volumes live in the engine, so a new backend takes over the current settings.
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
    if (silent_) silent_->clearEvents();  // a fresh recording starts with the switch
}

void AudioEngine::useSilentBackend() {
    auto silent = std::make_unique<SilentAudioBackend>();
    // Ownership moves into backend_; this plain pointer gives access to the recording and is
    // replaced along with the backend in install().
    SilentAudioBackend* raw = silent.get();
    install(std::move(silent), raw);
}

void AudioEngine::useBackend(std::unique_ptr<AudioBackend> backend) {
    // A null silent pointer makes recorded() return an empty list and clearRecorded() do nothing.
    // The backend itself must not be null, as install() calls it at once.
    install(std::move(backend), nullptr);
}

void AudioEngine::setResolver(Resolver resolver) {
    // An empty function restores the default, so locate() can call resolver_ unconditionally.
    resolver_ = resolver ? std::move(resolver) : Resolver(unchanged);
}

std::string AudioEngine::locate(const std::string& file) const {
    std::string path = file.empty() ? std::string() : resolver_(file);
    std::error_code error;
    // The error_code overload reports a file system error as false instead of throwing.
    // Directories are refused too.
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
        log("audio: [%s] not found", file.c_str());
        return {};
    }
    return path;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    // A muted request is dropped before the lookup, so it logs nothing and is not remembered for
    // unmuting.
    if (musicMuted_) return;
    std::string path = locate(file);
    if (!path.empty()) backend_->playMusic(file, path, loop);
}

void AudioEngine::stopBackgroundMusic() {
    backend_->stopMusic();
}
void AudioEngine::pauseBackgroundMusic() {
    backend_->pauseMusic();
}
void AudioEngine::resumeBackgroundMusic() {
    backend_->resumeMusic();
}
bool AudioEngine::isBackgroundMusicPlaying() const {
    return backend_->isMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // The clamped value is stored, so install() can pass it on unchanged.
    musicVolume_ = unitVolume(volume);
    backend_->setMusicVolume(musicVolume_);
}

unsigned AudioEngine::playEffect(const std::string& file) {
    if (effectsMuted_) return 0;
    std::string path = locate(file);
    // 0 means that nothing was played: effects are muted, the file was not found or the backend
    // refused it. Ids are used up only by effects that started.
    if (path.empty() || !backend_->playEffect(file, path)) return 0;
    return nextEffectId_++;
}

void AudioEngine::preloadEffect(const std::string& file) {
    // Preloading ignores the mute flag, so effects can be made ready while muted.
    std::string path = locate(file);
    if (!path.empty()) backend_->preloadEffect(file, path);
}

void AudioEngine::stopAllEffects() {
    backend_->stopAllEffects();
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = unitVolume(volume);
    backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::setMusicMuted(bool muted) {
    musicMuted_ = muted;
    // Music is stopped, not paused, so unmuting alone does not bring it back; it has to be
    // requested again.
    if (muted) backend_->stopMusic();
}

void AudioEngine::setEffectsMuted(bool muted) {
    effectsMuted_ = muted;
    if (muted) backend_->stopAllEffects();
}

void AudioEngine::end() {
    // The backend stays installed, and the engine's volumes and mute flags are kept.
    backend_->end();
}

const std::vector<AudioEvent>& AudioEngine::recorded() const {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<AudioEvent> none;
    return silent_ ? silent_->events() : none;
}

void AudioEngine::clearRecorded() {
    if (silent_) silent_->clearEvents();
}

}  // namespace engine
