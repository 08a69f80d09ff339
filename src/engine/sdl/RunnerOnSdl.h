// What every runner on SDL shares: the libraries started and ended in order, the director wired
// to the target, the audio backend and the HTTP service, SDL's event queue turned into the
// director's input, and the controllers. A runner on SDL makes its own target and times its
// own frames.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/run/Runner.h"
#include "engine/run/RunnerOptions.h"
#include "engine/run/WindowControl.h"
#include "engine/sdl/GamePads.h"

union SDL_Event;

namespace engine {

class RunnerOnSdl : public Runner, public WindowControl {
  public:
    explicit RunnerOnSdl(RunnerOptions options) : options_(std::move(options)) {}
    RunnerOnSdl(const RunnerOnSdl&) = delete;
    RunnerOnSdl& operator=(const RunnerOnSdl&) = delete;

    bool start(Application& app) override;
    bool finished() const override;
    void setBackground(bool background) override;
    bool pushKey(const std::string& name, bool down) override;
    GamePads& gamePads() override { return pads_; }
    bool saveScreenshot(const std::string& path) override;
    bool shotPending() const override { return false; }
    bool lastShotWritten() const override { return true; }
    // Each runner's destructor calls it, while its own parts are still there.
    void shutDown() override;

    bool hasWindow() const override { return windowId() != 0; }
    bool isFullscreen() const override { return false; }
    void switchFullscreen() override { toggleFullscreen(); }
    void setWindowKeys(const WindowKeys& keys) override { options_.windowKeys = keys; }

  protected:
    // Before SDL starts (its video driver, work that must not share SDL's display connection).
    virtual void prepareVideo() = 0;
    // The drawing target, made once SDL runs and the application was told of the launch; null
    // (having logged why) when it cannot be made.
    virtual std::unique_ptr<Renderer> createTarget() = 0;
    virtual void setUpAudio() = 0;
    // First and last in the shutdown: before the director lets the target go, and after.
    virtual void beforeClosing() {}
    virtual void afterTargetClosed() {}

    // The window's events beyond who looks at it, and its fullscreen keys; without a window
    // there is nothing to do.
    virtual void windowEvent(uint8_t /*event*/) {}
    virtual void toggleFullscreen() {}
    // Pointer positions come in window units over a window of this size, which may have fewer
    // than the target's pixels (high density); without a window, in the target's own pixels.
    virtual Size windowSize() const { return renderer_->outputSize(); }
    // SDL's number for the window that events come to; 0 without one.
    virtual uint32_t windowId() const { return 0; }

    void takeEvents();
    void handle(const SDL_Event& event);

    const RunnerOptions& options() const { return options_; }
    bool background() const { return background_; }

  private:
    void handleKey(const SDL_Event& event);
    Vec2 windowToDesign(float x, float y) const;

    RunnerOptions options_;
    std::unique_ptr<Renderer> renderer_;
    bool started_ = false;
    std::uint8_t mouseDown_ = 0;  // the mouse button held (SDL's number), 0 for none
    bool background_ = false;     // minimised, hidden, without focus or sent away: nobody looks
    bool quit_ = false;
    int httpService_ = 0;
    GamePads pads_;
    uint16_t pushedModifiers_ = 0;  // the modifier keys pushKey holds down
};

}  // namespace engine
