// The part of running on SDL that a window and the headless target share.
#include "engine/sdl/RunnerOnSdl.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/Label.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/sdl/SdlKeys.h"

namespace engine {
namespace {

// Pictures are blocks of megabytes that come and go with the screens. glibc raises its mmap
// threshold past the largest block freed, after which such blocks come from the heap and their
// pages stay with the process when freed; a fixed threshold hands them back to the system.
void returnFreedPicturesToTheSystem() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

bool pointerButton(Uint8 button) {
    return button == SDL_BUTTON_LEFT || button == SDL_BUTTON_RIGHT;
}

uint16_t modifierOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_LSHIFT:
            return KMOD_LSHIFT;
        case SDLK_RSHIFT:
            return KMOD_RSHIFT;
        case SDLK_LALT:
            return KMOD_LALT;
        case SDLK_RALT:
            return KMOD_RALT;
        case SDLK_LCTRL:
            return KMOD_LCTRL;
        case SDLK_RCTRL:
            return KMOD_RCTRL;
        default:
            return 0;
    }
}

}  // namespace

bool RunnerOnSdl::start(Application& app) {
    returnFreedPicturesToTheSystem();
    prepareVideo();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        log("runner: [sdl] cannot start: %s", SDL_GetError());
        return false;
    }
    started_ = true;
    // SDL works the processor's features out on first use, and not safely across threads. The
    // picture decoders start below while the main thread makes its surfaces; settled later, a
    // surface could get another alignment and blend sprite edges a shade differently.
    SDL_SIMDGetAlignment();
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (TTF_Init() != 0) log("runner: [ttf] cannot start: %s", TTF_GetError());
    app.applicationWillLaunch();
    renderer_ = createTarget();
    if (!renderer_) return false;
    Director& director = Director::instance();
    // The frame is the drawing surface at launch; later resizes letterbox it.
    director.setFrameSize(renderer_->outputSize());
    director.setRenderer(renderer_.get());
    director.setApplication(&app);
    director.setWindowControl(this);
    // The runner wires the services so the director itself knows nothing of the network.
    httpService_ = director.addFrameService([] { HttpClient::shared().step(); });
    setUpAudio();
    if (!app.applicationDidFinishLaunching()) {
        log("runner: [launch] the application did not start");
        return false;
    }
    return true;
}

bool RunnerOnSdl::finished() const {
    return quit_ || Director::instance().hasEnded();
}

void RunnerOnSdl::takeEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

void RunnerOnSdl::handle(const SDL_Event& e) {
    Director& director = Director::instance();
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        // The left button touches; the right one touches too, marked as secondary for the
        // screens that give it a meaning of its own (the level editor erases with it).
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || !pointerButton(e.button.button)) break;
            mouseDown_ = e.button.button;
            director.queueTouch(TouchPhase::Began, windowToDesign(e.button.x, e.button.y),
                                e.button.button == SDL_BUTTON_RIGHT);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            director.queueTouch(TouchPhase::Moved, windowToDesign(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != mouseDown_) break;
            mouseDown_ = 0;
            director.queueTouch(TouchPhase::Ended, windowToDesign(e.button.x, e.button.y));
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            director.queueWheel(windowToDesign(static_cast<float>(x), static_cast<float>(y)),
                                Vec2{e.wheel.preciseX, e.wheel.preciseY} * flip);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Size size = windowSize();
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            director.queueTouch(
                phase, windowToDesign(e.tfinger.x * size.width, e.tfinger.y * size.height));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(e);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    setBackground(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    setBackground(false);
                    break;
                default:
                    windowEvent(e.window.event);
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            setBackground(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setBackground(false);
            break;
        default:
            pads_.handle(e);
            break;
    }
}

void RunnerOnSdl::handleKey(const SDL_Event& e) {
    Director& director = Director::instance();
    const SDL_Keycode sym = e.key.keysym.sym;
    const bool down = e.type == SDL_KEYDOWN;
    const Key key = keyForSdlKey(sym);
    const auto among = [key](const std::vector<Key>& keys) {
        return key != Key::Unknown && std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    if (sym == SDLK_AC_BACK || among(options_.windowKeys.back)) {
        if (!down) director.queueBackKey();
        return;
    }
    const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
    // The window's own keys, as in every desktop program; the game never hears them.
    if (among(options_.windowKeys.fullscreen) || (alt && key == Key::Return)) {
        if (down && !e.key.repeat) toggleFullscreen();
        return;
    }
    if (key == Key::Unknown) return;
    director.queueKey(KeyEvent{key, down, e.key.repeat != 0, (e.key.keysym.mod & KMOD_SHIFT) != 0,
                               alt, (e.key.keysym.mod & KMOD_CTRL) != 0});
}

bool RunnerOnSdl::pushKey(const std::string& name, bool down) {
    const SDL_Keycode sym = SDL_GetKeyFromName(name.c_str());
    if (sym == SDLK_UNKNOWN) return false;
    if (const uint16_t modifier = modifierOf(sym)) {
        pushedModifiers_ = down ? (pushedModifiers_ | modifier) : (pushedModifiers_ & ~modifier);
    }
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.windowID = windowId();
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    e.key.keysym.mod = pushedModifiers_;
    return SDL_PushEvent(&e) == 1;
}

// Window points are in window units; the target may have more pixels (high density).
Vec2 RunnerOnSdl::windowToDesign(float x, float y) const {
    const Size window = windowSize();
    const Size out = renderer_->outputSize();
    const Vec2 pixel{x * out.width / window.width, y * out.height / window.height};
    return Director::instance().outputToDesign(pixel, out);
}

void RunnerOnSdl::setBackground(bool background) {
    if (background == background_) return;
    background_ = background;
    if (background) {
        Director::instance().queueEnterBackground();
    } else {
        Director::instance().queueEnterForeground();
    }
}

bool RunnerOnSdl::saveScreenshot(const std::string& path) {
    return renderer_ && renderer_->saveScreenshot(path);
}

void RunnerOnSdl::shutDown() {
    if (!started_) return;
    started_ = false;
    beforeClosing();
    Director& director = Director::instance();
    director.reset();
    director.removeFrameService(httpService_);
    httpService_ = 0;
    // The mixer must close before SDL does.
    AudioEngine::shared().useSilentBackend();
    director.setRenderer(nullptr);
    director.setApplication(nullptr);
    director.setWindowControl(nullptr);
    SpriteFrameCache::instance().removeAll();
    TextureCache::instance().removeAllTextures();
    pads_.closeAll();
    renderer_.reset();
    afterTargetClosed();
    Label::closeFonts();
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

}  // namespace engine
