// Runs the engine in a desktop window: real input, real frame times paced to the display (or to
// sleeps where the renderer has no vsync), a window that draws nothing while nobody looks, the
// fullscreen keys, and the frame statistics at shutdown.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/ChildProbe.h"
#include "engine/run/FramePacing.h"
#include "engine/run/FrameStats.h"
#include "engine/sdl/RunnerOnSdl.h"
#include "engine/sdl/WindowShape.h"

struct SDL_Window;

namespace engine {

class Scene;
class WindowRenderer;

class WindowRunner : public RunnerOnSdl {
  public:
    using RunnerOnSdl::RunnerOnSdl;
    ~WindowRunner() override { shutDown(); }

    bool start(Application& app) override;
    // A frame of the real time since the last; waits for the next frame's time.
    void frame() override;
    void frame(double seconds) override;
    bool shotPending() const override;
    bool lastShotWritten() const override;
    bool restartFrameStats() override;
    // Where the window is now; none before it opens or after it closed.
    std::optional<WindowPlace> windowPlace() const;

  protected:
    void prepareVideo() override;
    std::unique_ptr<Renderer> createTarget() override;
    void setUpAudio() override;
    void beforeClosing() override;
    void afterTargetClosed() override;
    void windowEvent(uint8_t event) override;
    // Fullscreen on the window's display, or back to the window it was.
    void toggleFullscreen() override;
    bool isFullscreen() const override;
    Size windowSize() const override;
    uint32_t windowId() const override;
    // Waits for the next frame's time, or for events while nobody sees the window.
    virtual void waitForNextFrame(const Pace& pace, uint64_t frameStart);

  private:
    // One frame: its events, the steps due for `frameSeconds` (or for the real time since the
    // last frame when negative), a drawing unless nobody can see the window, then the wait for
    // the next frame.
    void windowFrame(double frameSeconds);
    void setIcon(const std::string& file);
    void rememberWindowedPlace();
    Size openingSizeFor(const RunnerOptions& options) const;
    void showHeldFrame();
    // Tells the statistics when the frame just drawn is the first of a scene in place.
    void noteSceneDrawn();

    SDL_Window* window_ = nullptr;
    WindowRenderer* windowRenderer_ = nullptr;  // the target, owned by the runner on SDL
    ChildProbe glProbe_;    // asks in a child process whether OpenGL works, for the auto renderer
    bool exposed_ = false;  // the window system lost the picture and wants it drawn again
    bool vsync_ = false;    // the renderer's present really waits for the display
    uint64_t frameStart_ = 0;
    FrameStats frameStats_;
    // The last scene drawn in place: compared, never used (each new one is made while the one
    // before still lives, so the two never share an address).
    const Scene* sceneInPlace_ = nullptr;
    WindowPlace windowed_;  // the window's own size and place, kept while fullscreen
    WindowFullscreen fullscreen_;
    std::optional<WindowPlace> opened_;  // where the window was when the game had launched
};

}  // namespace engine
