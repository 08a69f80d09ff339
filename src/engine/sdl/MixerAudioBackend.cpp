// The windowed audio backend on SDL_mixer: one music stream, cached effect chunks on channels.
#include "engine/sdl/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kEffectChannels = 16;

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

// A page's sound starts with the player's first touch or key; until then the browser's audio
// stands still, and an effect put on a channel would hold it (all sixteen soon) and sound, late
// and with every other one, at that first touch. Such effects are let go unplayed.
bool soundRuns() {
#if defined(__EMSCRIPTEN__)
    return EM_ASM_INT({
               const audio = Module.SDL2 && Module.SDL2.audioContext;
               return audio && audio.state == 'running' ? 1 : 0;
           }) != 0;
#else
    return true;
#endif
}

}  // namespace

MixerAudioBackend::MixerAudioBackend() {
    ensureOpen();
}

MixerAudioBackend::~MixerAudioBackend() {
    end();
}

bool MixerAudioBackend::ensureOpen() {
    if (open_) return true;
    if (openFailed_) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: [mixer] no audio device: %s", SDL_GetError());
        openFailed_ = true;
        return false;
    }
    // The game's music and effects are all MP3; without the decoder every play fails.
    if (!(Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3))
        log("audio: [mixer] MP3 support missing: %s", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: [mixer] cannot open audio: %s", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        openFailed_ = true;
        return false;
    }
    Mix_AllocateChannels(kEffectChannels);
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    Mix_Volume(-1, mixerVolume(effectsVolume_));
    open_ = true;
    return true;
}

void MixerAudioBackend::freeMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

bool MixerAudioBackend::playMusic(const std::string& name, const std::string& path, bool loop) {
    if (!ensureOpen()) return false;
    freeMusic();
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        log("audio: [%s] cannot be decoded: %s", name.c_str(), Mix_GetError());
        return false;
    }
    // loops: -1 repeats until stopped, 1 plays the track once.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        log("audio: [%s] cannot be played: %s", name.c_str(), Mix_GetError());
        freeMusic();
        return false;
    }
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    return true;
}

void MixerAudioBackend::stopMusic() {
    if (open_) Mix_HaltMusic();
}

void MixerAudioBackend::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void MixerAudioBackend::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

bool MixerAudioBackend::isMusicPlaying() const {
    // SDL_mixer counts paused music as playing; the game asks whether it is audible.
    return open_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void MixerAudioBackend::setMusicVolume(float volume) {
    musicVolume_ = volume;
    if (open_) Mix_VolumeMusic(mixerVolume(volume));
}

Mix_Chunk* MixerAudioBackend::chunkFor(const std::string& name, const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        log("audio: [%s] cannot be decoded: %s", name.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_.emplace(path, chunk);
    return chunk;
}

bool MixerAudioBackend::playEffect(const std::string& name, const std::string& path) {
    if (!ensureOpen()) return false;
    Mix_Chunk* chunk = chunkFor(name, path);
    if (!chunk || !soundRuns()) return false;
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) {
        log("audio: [%s] no free channel: %s", name.c_str(), Mix_GetError());
        return false;
    }
    Mix_Volume(channel, mixerVolume(effectsVolume_));
    return true;
}

void MixerAudioBackend::preloadEffect(const std::string& name, const std::string& path) {
    if (ensureOpen()) chunkFor(name, path);
}

void MixerAudioBackend::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

void MixerAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    if (open_) Mix_Volume(-1, mixerVolume(volume));
}

void MixerAudioBackend::end() {
    openFailed_ = false;
    if (!open_) return;
    Mix_HaltChannel(-1);
    freeMusic();
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

}  // namespace engine
