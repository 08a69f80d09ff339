// Runs the engine on SDL, in a window or headless. This is the one place that reads SDL time.
#include "engine/AppRunner.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <time.h>

#include <algorithm>
#include <cerrno>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/SdlKeys.h"
#include "engine/SdlRenderer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

AppRunner::~AppRunner() {
    shutDown();
}

namespace {

// Pictures are blocks of megabytes that come and go with the screens. glibc raises its mmap
// threshold past the largest block freed, after which such blocks come from the heap and their
// pages stay with the process when freed; a fixed threshold hands them back to the system.
void returnFreedPicturesToTheSystem() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

// A place saved on a desktop since rearranged (a screen unplugged) is not used: the window would
// open where nobody can see it.
bool onSomeDisplay(int x, int y) {
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && x >= bounds.x && y >= bounds.y &&
            x < bounds.x + bounds.w && y < bounds.y + bounds.h) {
            return true;
        }
    }
    return false;
}

// By the clock rather than for a span: a signal waking it early only resumes the same sleep.
void sleepFor(double seconds) {
    timespec until{};
    clock_gettime(CLOCK_MONOTONIC, &until);
    const auto whole = static_cast<time_t>(seconds);
    until.tv_sec += whole;
    until.tv_nsec += static_cast<long>((seconds - static_cast<double>(whole)) * 1e9);
    if (until.tv_nsec >= 1'000'000'000) until.tv_sec += 1, until.tv_nsec -= 1'000'000'000;
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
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

bool AppRunner::start(Application& app, const RunnerOptions& options) {
    returnFreedPicturesToTheSystem();
    // Started before SDL, whose connection to the display the child must not share; it works
    // while the first screen's pictures decode.
    ChildProbe glProbe;
    if (!options.headless && options.renderer == RendererRequest::Auto) glProbe = startGlProbe();
    if (options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        log("runner: [sdl] cannot start: %s", SDL_GetError());
        return false;
    }
    started_ = true;
    // SDL works the processor's features out on first use, and not safely across threads. The
    // picture decoders start below while the main thread makes its surfaces; settled later, a
    // surface could get another alignment and blend sprite edges a shade differently.
    SDL_SIMDGetAlignment();
    frameStatsFile_ = options.frameStatsFile;
    windowKeys_ = options.windowKeys;
    framesFromDisplay_ = options.framesFromDisplay;
    frameStart_ = SDL_GetPerformanceCounter();
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (TTF_Init() != 0) log("runner: [ttf] cannot start: %s", TTF_GetError());
    app.applicationWillLaunch();
    int w = static_cast<int>(options.frame.width), h = static_cast<int>(options.frame.height);
    TextureCache::instance().setDecodesAwaited(options.headless);
    if (options.headless) {
        renderer_ = HeadlessRenderer::create(w, h);
    } else {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        const bool placed = options.x && options.y && onSomeDisplay(*options.x, *options.y);
        window_ =
            SDL_CreateWindow(options.title.c_str(), placed ? *options.x : SDL_WINDOWPOS_CENTERED,
                             placed ? *options.y : SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            log("runner: [window] cannot open: %s", SDL_GetError());
            return false;
        }
        setIcon(options.iconFile);
        // Made as a window first, so leaving fullscreen later finds the size it was asked for.
        rememberWindowedPlace();
        if (options.fullscreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        log("runner: [window] %dx%d at %d,%d%s", windowed_.width, windowed_.height, windowed_.x,
            windowed_.y, options.fullscreen ? ", fullscreen" : "");
        std::unique_ptr<WindowRenderer> window =
            WindowRenderer::create(window_, options.vsync, options.renderer,
                                   glProbe.started() ? glProbeAnswer(glProbe) : std::nullopt);
        if (!window) return false;
        vsync_ = window->hasVsync();
        windowRenderer_ = window.get();
        renderer_ = std::move(window);
    }
    if (!renderer_) return false;
    Director& director = Director::instance();
    // The frame is the drawing surface at launch; later resizes letterbox it.
    director.setFrameSize(renderer_->outputSize());
    director.setRenderer(renderer_.get());
    director.setApplication(&app);
    // The runner wires the services so the director itself knows nothing of the network.
    httpService_ = director.addFrameService([] { HttpClient::shared().step(); });
    setUpAudio(options.headless);
    if (!app.applicationDidFinishLaunching()) {
        log("runner: [launch] the application did not start");
        return false;
    }
    return true;
}

void AppRunner::setIcon(const std::string& file) {
    if (file.empty()) return;
    SDL_Surface* icon = IMG_Load(file.c_str());
    if (!icon) {
        log("runner: [window] no icon from %s: %s", file.c_str(), IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void AppRunner::setUpAudio(bool headless) {
    AudioEngine& audio = AudioEngine::shared();
    // A window whose run mutes both music and effects never sounds: with no device opened, no
    // audio thread wakes forty times a second to mix silence.
    if (headless || audio.isAllMuted()) {
        if (!headless) log("audio: [window] music and effects are off: the device stays closed");
        audio.useSilentBackend();
        return;
    }
    audio.useMixerBackend();
    audio.setResolver([](const std::string& name) {
        std::string path = FileUtils::instance().fullPathForFilename(name);
        return path.empty() ? name : path;
    });
}

int AppRunner::runWindowLoop() {
    quit_ = false;
    frameStart_ = SDL_GetPerformanceCounter();  // the launch's own time is no frame's
    while (!quit_ && !Director::instance().hasEnded()) windowFrame(-1);
    return 0;
}

void AppRunner::windowFrame(double frameSeconds) {
    Director& director = Director::instance();
    const Uint64 start = SDL_GetPerformanceCounter();
    const double real = static_cast<double>(start - frameStart_) /
                        static_cast<double>(SDL_GetPerformanceFrequency());
    frameStart_ = start;
    showHeldFrame();
    takeEvents();
    PaceInput in{vsync_, background_, exposed_, director.getAnimationInterval(), frameSeconds < 0};
    Pace pace = paceFrame(in);
    if (pace.draw && exposed_) windowRenderer_->forgetPicture();
    if (pace.draw) exposed_ = false;
    director.runFrame(frameSeconds < 0 ? real : frameSeconds, pace.draw);
    if (pace.draw) {
        const bool shownAtOnce = !windowRenderer_->heldLastFrame();
        if (shownAtOnce) frameStats_.frameShown(secondsSinceLaunch());
        // A frame the same as the one on screen is not presented, so no present waited for it.
        in.vsync = vsync_ && windowRenderer_->presentedLastFrame();
        in.beginsTheBeat = shownAtOnce && !vsync_;
        pace.nextFrameAt = paceFrame(in).nextFrameAt;
    }
    waitForNextFrame(pace, start);
}

// The frame drawn last goes to the display now, on the beat the sleeps keep.
void AppRunner::showHeldFrame() {
    if (windowRenderer_ && windowRenderer_->showHeldFrame()) {
        frameStats_.frameShown(secondsSinceLaunch());
    }
}

// Sleeps to the next frame's time (less a wake's usual lateness), by the clock rather than for
// a span, so a signal in the middle does not stretch it. A window nobody sees sleeps waiting
// for its events instead, and an event (a click, a restore) begins the next frame at once.
void AppRunner::waitForNextFrame(const Pace& pace, uint64_t frameStart) {
    if (framesFromDisplay_) return;
    const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    const double sleep = frameSleep(pace, elapsed);
    if (sleep <= 0) return;
    if (!pace.draw) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(sleep * 1000))) handle(event);
        return;
    }
    sleepFor(sleep);
}

void AppRunner::takeEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

void AppRunner::handle(const SDL_Event& e) {
    Director& director = Director::instance();
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            director.queueTouch(TouchPhase::Began, windowToDesign(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            director.queueTouch(TouchPhase::Moved, windowToDesign(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = false;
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
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            director.queueTouch(phase, windowToDesign(e.tfinger.x * w, e.tfinger.y * h));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(e);
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(e.window.event);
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

void AppRunner::handleKey(const SDL_Event& e) {
    Director& director = Director::instance();
    const SDL_Keycode sym = e.key.keysym.sym;
    const bool down = e.type == SDL_KEYDOWN;
    const Key key = keyForSdlKey(sym);
    const auto among = [key](const std::vector<Key>& keys) {
        return key != Key::Unknown && std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    if (sym == SDLK_AC_BACK || among(windowKeys_.back)) {
        if (!down) director.queueBackKey();
        return;
    }
    const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
    // The window's own keys, as in every desktop program; the game never hears them.
    if (among(windowKeys_.fullscreen) || (alt && key == Key::Return)) {
        if (down && !e.key.repeat) toggleFullscreen();
        return;
    }
    if (key == Key::Unknown) return;
    director.queueKey(
        KeyEvent{key, down, e.key.repeat != 0, (e.key.keysym.mod & KMOD_SHIFT) != 0, alt});
}

bool AppRunner::pushKey(const std::string& name, bool down) {
    const SDL_Keycode sym = SDL_GetKeyFromName(name.c_str());
    if (sym == SDLK_UNKNOWN) return false;
    if (const uint16_t modifier = modifierOf(sym)) {
        pushedModifiers_ = down ? (pushedModifiers_ | modifier) : (pushedModifiers_ & ~modifier);
    }
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.windowID = window_ ? SDL_GetWindowID(window_) : 0;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    e.key.keysym.mod = pushedModifiers_;
    return SDL_PushEvent(&e) == 1;
}

void AppRunner::toggleFullscreen() {
    if (!window_) return;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!full) rememberWindowedPlace();
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        log("runner: [window] cannot switch fullscreen: %s", SDL_GetError());
        return;
    }
    exposed_ = true;
    log("runner: [window] fullscreen %s", full ? "off" : "on");
}

// Only the window's own size and place: not fullscreen, minimised or maximised.
void AppRunner::rememberWindowedPlace() {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

std::optional<WindowPlace> AppRunner::windowPlace() const {
    if (!window_) return std::nullopt;
    WindowPlace place = windowed_;
    place.fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    return place;
}

void AppRunner::handleWindowEvent(uint8_t event) {
    switch (event) {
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
        case SDL_WINDOWEVENT_EXPOSED:
            exposed_ = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            exposed_ = true;
            rememberWindowedPlace();
            break;
        case SDL_WINDOWEVENT_MOVED:
            rememberWindowedPlace();
            break;
        default:
            break;
    }
}

// Window points are in window units; the renderer may have more pixels (high density).
Vec2 AppRunner::windowToDesign(float x, float y) const {
    int ww = 1, wh = 1;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    Size out = renderer_->outputSize();
    Vec2 pixel{window_ ? x * out.width / ww : x, window_ ? y * out.height / wh : y};
    return Director::instance().outputToDesign(pixel, out);
}

void AppRunner::setBackground(bool background) {
    if (background == background_) return;
    background_ = background;
    if (background) {
        Director::instance().queueEnterBackground();
    } else {
        Director::instance().queueEnterForeground();
    }
}

void AppRunner::stepFrames(int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i) {
        if (window_) {
            windowFrame(frameSeconds);
        } else {
            // Headless runs take SDL's events too, so keys and controllers pushed by a script
            // come the way they come in a window.
            takeEvents();
            Director::instance().runFrame(frameSeconds);
        }
    }
}

void AppRunner::touch(TouchPhase phase, Vec2 designPoint) {
    Director::instance().queueTouch(phase, designPoint);
}

void AppRunner::tap(Vec2 designPoint) {
    touch(TouchPhase::Began, designPoint);
    touch(TouchPhase::Ended, designPoint);
}

void AppRunner::wheel(Vec2 designPoint, Vec2 delta) {
    Director::instance().queueWheel(designPoint, delta);
}

void AppRunner::backKey() {
    Director::instance().queueBackKey();
}
void AppRunner::enterBackground() {
    setBackground(true);
}
void AppRunner::enterForeground() {
    setBackground(false);
}

bool AppRunner::saveScreenshot(const std::string& path) {
    return renderer_ && renderer_->saveScreenshot(path);
}

bool AppRunner::shotPending() const {
    return windowRenderer_ && windowRenderer_->shotPending();
}

bool AppRunner::lastShotWritten() const {
    return !windowRenderer_ || windowRenderer_->lastShotWritten();
}

void AppRunner::shutDown() {
    if (!started_) return;
    started_ = false;
    showHeldFrame();
    if (!frameStatsFile_.empty()) frameStats_.write(frameStatsFile_, secondsSinceLaunch());
    Director& director = Director::instance();
    director.reset();
    director.removeFrameService(httpService_);
    httpService_ = 0;
    // The mixer must close before SDL does.
    AudioEngine::shared().useSilentBackend();
    director.setRenderer(nullptr);
    director.setApplication(nullptr);
    SpriteFrameCache::instance().removeAll();
    TextureCache::instance().removeAllTextures();
    pads_.closeAll();
    windowRenderer_ = nullptr;
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    Label::closeFonts();
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

}  // namespace engine
