// The runner without a window.
#include "engine/sdl/HeadlessRunner.h"

#include <SDL.h>

#include "engine/media/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/FrameStepper.h"
#include "engine/scene/TextureCache.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

void HeadlessRunner::prepareVideo() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
}

std::unique_ptr<Renderer> HeadlessRunner::createTarget() {
    // Each frame waits for the decodes asked for before it, so every run sees the same frames.
    TextureCache::instance().setDecodesAwaited(true);
    return HeadlessRenderer::create(static_cast<int>(options().frame.width),
                                    static_cast<int>(options().frame.height));
}

void HeadlessRunner::setUpAudio() {
    AudioEngine::shared().useSilentBackend();
}

void HeadlessRunner::frame() {
    frame(kFixedStepSeconds);
}

void HeadlessRunner::frame(double seconds) {
    // SDL's events are taken too, so keys and controllers pushed by a script come the way they
    // come in a window.
    takeEvents();
    Director::instance().runFrame(seconds);
}

}  // namespace engine
