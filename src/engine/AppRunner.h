// Runs the engine on SDL: a window with real input and real frame times, or headless with a
// software target and virtual frame times; the director turns either into fixed steps. The headless
// driver uses the same object to inject input, step frames and take screenshots.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/FramePacing.h"
#include "engine/FrameStats.h"
#include "engine/FrameStepper.h"
#include "engine/GamePads.h"
#include "engine/Geometry.h"
#include "engine/Key.h"
#include "engine/Renderer.h"
#include "engine/RendererChoice.h"
#include "engine/Touch.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class WindowRenderer;

// The keyboard keys the window takes for itself, before any screen hears them. The Android back
// key is always a back key, and Alt+Enter always switches fullscreen, as in every desktop program.
struct WindowKeys {
    std::vector<Key> back{Key::Escape, Key::Backspace};
    std::vector<Key> fullscreen{Key::F11};
};

struct RunnerOptions {
    bool headless = false;
    // Window: its initial size; headless: the frame size in pixels.
    Size frame{450, 800};
    bool vsync = true;
    RendererRequest renderer = RendererRequest::Auto;  // window: which renderer to draw with
    bool fullscreen = false;  // window: cover the desktop at its own resolution
    // Window: where its top-left corner goes; unset, it is centred.
    std::optional<int> x;
    std::optional<int> y;
    // Window: a picture for its icon (PNG); empty or unreadable, the system's default.
    std::string iconFile;
    // Where to write the window's frame statistics at shutdown (FrameStats); empty: nowhere.
    std::string frameStatsFile;
    std::string title = "Pipplefox";
    WindowKeys windowKeys;
    // Window: each frame is called by the display (the browser's animation frames), which
    // paces them; the runner never waits for the next one itself.
    bool framesFromDisplay = false;
};

// Where the window is on the desktop, in window units; while fullscreen, the size and place it
// goes back to.
struct WindowPlace {
    bool fullscreen = false;
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowPlace&) const = default;
};

class AppRunner {
  public:
    AppRunner() = default;
    ~AppRunner();
    AppRunner(const AppRunner&) = delete;
    AppRunner& operator=(const AppRunner&) = delete;

    // Starts SDL and the renderer, hands them to the director, sets up the per-frame services
    // (HTTP) and the audio backend (SDL_mixer through FileUtils in a window, the silent
    // recording one headless) and launches the application.
    bool start(Application& app, const RunnerOptions& options);
    // Window mode: runs frames until the window is closed; returns the exit code.
    int runWindowLoop();

    // Headless driving (works in a window too). Points are in design units.
    // Displayed frames of `frameSeconds` each, through the same fixed steps as the window; in a
    // window each is also paced to the frame time and takes the window's events. A negative
    // `frameSeconds` steps the game for the real time since the window's last frame.
    void stepFrames(int frames, double frameSeconds = kFixedStepSeconds);
    void touch(TouchPhase phase, Vec2 designPoint);
    void tap(Vec2 designPoint);
    void backKey();
    // A key by SDL's name ("Left", "Space", "Left Shift", "P") pressed or let go, pushed into
    // SDL's event queue and taken from there with the next frame's events, as a typed key is.
    // False for a name SDL does not know.
    bool pushKey(const std::string& name, bool down);
    GamePads& gamePads() { return pads_; }
    // The mouse wheel turned by `delta` steps with the pointer at designPoint.
    void wheel(Vec2 designPoint, Vec2 delta);
    void enterBackground();
    void enterForeground();
    bool saveScreenshot(const std::string& path);
    // A window takes a shot as it draws its next frame (headless: at once): whether one asked
    // for still waits, and whether the last one taken was written.
    bool shotPending() const;
    bool lastShotWritten() const;
    Renderer* renderer() const { return renderer_.get(); }
    // The fullscreen keys: fullscreen on the window's display, or back to the window it was.
    void toggleFullscreen();
    // None headless.
    std::optional<WindowPlace> windowPlace() const;

    // Ends the scene, empties the caches and shuts SDL down; the destructor calls it too.
    void shutDown();

  private:
    // One frame in the window: its events, the steps due for `frameSeconds` (or for the real
    // time since the last frame when negative), a drawing unless nobody can see the window, then
    // the wait for the next frame.
    void windowFrame(double frameSeconds);
    void waitForNextFrame(const Pace& pace, uint64_t frameStart);
    void handle(const SDL_Event& event);
    void handleWindowEvent(uint8_t event);
    void handleKey(const SDL_Event& event);
    void takeEvents();
    void setIcon(const std::string& file);
    void rememberWindowedPlace();
    Vec2 windowToDesign(float x, float y) const;
    void setBackground(bool background);
    void setUpAudio(bool headless);
    void showHeldFrame();

    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    WindowRenderer* windowRenderer_ = nullptr;  // renderer_, in a window
    bool started_ = false;
    bool mouseDown_ = false;
    bool background_ = false;  // minimised, hidden, without focus or sent away: nobody looks
    bool exposed_ = false;     // the window system lost the picture and wants it drawn again
    bool quit_ = false;
    bool vsync_ = false;  // the renderer's present really waits for the display
    bool framesFromDisplay_ = false;
    uint64_t frameStart_ = 0;
    std::string frameStatsFile_;
    FrameStats frameStats_;
    int httpService_ = 0;
    GamePads pads_;
    uint16_t pushedModifiers_ = 0;  // the modifier keys pushKey holds down
    WindowPlace windowed_;          // the window's own size and place, kept while fullscreen
    WindowKeys windowKeys_;
};

}  // namespace engine
