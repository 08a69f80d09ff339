// The runner in a desktop window. This is the one place that reads SDL time.
#include "engine/sdl/WindowRunner.h"

#include <SDL.h>
#include <SDL_image.h>
#include <time.h>

#include <cerrno>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/media/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "engine/sdl/MixerAudioBackend.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/WindowShape.h"

namespace engine {
namespace {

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

// With no display to show on, SDL falls back to a driver that draws nowhere; a window there
// would run unseen until killed. A driver asked for by name (SDL_VIDEODRIVER) is the caller's.
bool drawsNowhere() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || SDL_getenv("SDL_VIDEODRIVER")) return false;
    return SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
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

}  // namespace

// Started before SDL, whose connection to the display the child must not share; it works
// while the first screen's pictures decode.
void WindowRunner::prepareVideo() {
    if (options().renderer == RendererRequest::Auto) glProbe_ = startGlProbe();
}

bool WindowRunner::start(Application& app) {
    if (!RunnerOnSdl::start(app)) return false;
    opened_ = windowPlace();
    frameStart_ = SDL_GetPerformanceCounter();  // the launch's own time is no frame's
    return true;
}

std::unique_ptr<Renderer> WindowRunner::createTarget() {
    if (drawsNowhere()) {
        log("runner: [window] cannot open: no display was found (DISPLAY and WAYLAND_DISPLAY "
            "name none); --headless runs without one");
        return nullptr;
    }
    const RunnerOptions& options = this->options();
    ChildProbe glProbe = std::move(glProbe_);
    TextureCache::instance().setDecodesAwaited(false);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    const bool placed = options.x && options.y && onSomeDisplay(*options.x, *options.y);
    const Size size = openingSizeFor(options);
    window_ = SDL_CreateWindow(options.title.c_str(), placed ? *options.x : SDL_WINDOWPOS_CENTERED,
                               placed ? *options.y : SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(size.width), static_cast<int>(size.height),
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        log("runner: [window] cannot open: %s", SDL_GetError());
        return nullptr;
    }
    setIcon(options.iconFile);
    if (!hintWindowShape(window_, options.minimumSize, options.shape)) {
        log("runner: [window] no aspect hint on this video system (%s)",
            SDL_GetCurrentVideoDriver());
    }
    // Made as a window first, so leaving fullscreen later finds the size it was asked for.
    rememberWindowedPlace();
    if (options.fullscreen) fullscreen_.set(window_, true);
    log("runner: [window] %dx%d at %d,%d%s", windowed_.width, windowed_.height, windowed_.x,
        windowed_.y, fullscreen_.isOn(window_) ? ", fullscreen" : "");
    std::unique_ptr<WindowRenderer> window =
        WindowRenderer::create(window_, options.vsync, options.renderer,
                               glProbe.started() ? glProbeAnswer(glProbe) : std::nullopt);
    if (!window) return nullptr;
    vsync_ = window->hasVsync();
    windowRenderer_ = window.get();
    return window;
}

void WindowRunner::setIcon(const std::string& file) {
    if (file.empty()) return;
    SDL_Surface* icon = IMG_Load(file.c_str());
    if (!icon) {
        log("runner: [window] no icon from %s: %s", file.c_str(), IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void WindowRunner::setUpAudio() {
    AudioEngine& audio = AudioEngine::shared();
    // A window whose run mutes both music and effects never sounds: with no device opened, no
    // audio thread wakes forty times a second to mix silence.
    if (audio.isAllMuted()) {
        log("audio: [window] music and effects are off: the device stays closed");
        audio.useSilentBackend();
        return;
    }
    audio.useBackend(std::make_unique<MixerAudioBackend>());
    audio.setResolver([](const std::string& name) {
        std::string path = FileUtils::instance().fullPathForFilename(name);
        return path.empty() ? name : path;
    });
}

void WindowRunner::frame() {
    windowFrame(-1);
}

void WindowRunner::frame(double seconds) {
    windowFrame(seconds);
}

void WindowRunner::windowFrame(double frameSeconds) {
    Director& director = Director::instance();
    const Uint64 start = SDL_GetPerformanceCounter();
    const double real = static_cast<double>(start - frameStart_) /
                        static_cast<double>(SDL_GetPerformanceFrequency());
    frameStart_ = start;
    showHeldFrame();
    takeEvents();
    PaceInput in{vsync_, background(), exposed_, director.getAnimationInterval(), frameSeconds < 0};
    Pace pace = paceFrame(in);
    if (pace.draw && exposed_) windowRenderer_->forgetPicture();
    if (pace.draw) exposed_ = false;
    director.runFrame(frameSeconds < 0 ? real : frameSeconds, pace.draw);
    if (pace.draw) {
        frameStats_.frameWorked(static_cast<double>(SDL_GetPerformanceCounter() - start) /
                                static_cast<double>(SDL_GetPerformanceFrequency()));
        noteSceneDrawn();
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
void WindowRunner::showHeldFrame() {
    if (windowRenderer_ && windowRenderer_->showHeldFrame()) {
        frameStats_.frameShown(secondsSinceLaunch());
    }
}

void WindowRunner::noteSceneDrawn() {
    const Director& director = Director::instance();
    const Scene* running = director.getRunningScene();
    if (!running || running == sceneInPlace_ || running->isTransition()) return;
    sceneInPlace_ = running;
    frameStats_.sceneDrawn();
}

bool WindowRunner::restartFrameStats() {
    frameStats_.restart(secondsSinceLaunch(), processUsage());
    return !options().frameStatsFile.empty();
}

// Sleeps to the next frame's time (less a wake's usual lateness), by the clock rather than for
// a span, so a signal in the middle does not stretch it. A window nobody sees sleeps waiting
// for its events instead, and an event (a click, a restore) begins the next frame at once.
void WindowRunner::waitForNextFrame(const Pace& pace, uint64_t frameStart) {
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

bool WindowRunner::isFullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void WindowRunner::toggleFullscreen() {
    if (!window_) return;
    const bool full = fullscreen_.isOn(window_);
    if (!full) rememberWindowedPlace();
    if (!fullscreen_.set(window_, !full)) return;
    // Back to the window's own size and place (which a display covered by hand had lost).
    if (full) {
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    exposed_ = true;
    log("runner: [window] fullscreen %s", full ? "off" : "on");
}

// Only the window's own size and place: not fullscreen, minimised or maximised.
void WindowRunner::rememberWindowedPlace() {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if (fullscreen_.isOn(window_)) return;
    if (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

// A saved size that no display can show now (a monitor since unplugged or changed) is not
// used; a size the command line asked for is.
Size WindowRunner::openingSizeFor(const RunnerOptions& options) const {
    if (!options.sizeSaved) return options.frame;
    std::vector<Size> usable;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect area;
        if (SDL_GetDisplayUsableBounds(i, &area) == 0) {
            usable.push_back({static_cast<float>(area.w), static_cast<float>(area.h)});
        }
    }
    const Size size = openingSize(options.frame, RunnerOptions{}.frame, usable);
    if (size.width != options.frame.width || size.height != options.frame.height) {
        log("runner: [window] the saved size %gx%g fits no display; opening at %gx%g",
            options.frame.width, options.frame.height, size.width, size.height);
    }
    return size;
}

std::optional<WindowPlace> WindowRunner::windowPlace() const {
    if (!window_) return std::nullopt;
    WindowPlace place = windowed_;
    place.fullscreen = fullscreen_.isOn(window_);
    return place;
}

void WindowRunner::windowEvent(uint8_t event) {
    switch (event) {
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

Size WindowRunner::windowSize() const {
    int w = 1, h = 1;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

uint32_t WindowRunner::windowId() const {
    return window_ ? SDL_GetWindowID(window_) : 0;
}

bool WindowRunner::shotPending() const {
    return windowRenderer_ && windowRenderer_->shotPending();
}

bool WindowRunner::lastShotWritten() const {
    return !windowRenderer_ || windowRenderer_->lastShotWritten();
}

void WindowRunner::beforeClosing() {
    const std::optional<WindowPlace> left = windowPlace();
    if (opened_ && left && options().windowClosing) options().windowClosing(*opened_, *left);
    showHeldFrame();
    if (!options().frameStatsFile.empty()) {
        frameStats_.write(options().frameStatsFile, secondsSinceLaunch());
    }
    windowRenderer_ = nullptr;
}

void WindowRunner::afterTargetClosed() {
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
}

}  // namespace engine
