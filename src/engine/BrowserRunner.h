// Runs the engine in a browser page: the window on the page's canvas, drawn by WebGL, with the
// page's touches, mouse, keys and gamepads. The page's animation frames call frame(), so the
// runner never waits for the next frame itself (PageLoop drives it).
#pragma once

#include "engine/WindowRunner.h"

namespace engine {

class BrowserRunner : public WindowRunner {
  public:
    using WindowRunner::WindowRunner;

  protected:
    // No child process asks which OpenGL there is: the page has WebGL.
    void prepareVideo() override {}
    void waitForNextFrame(const Pace& pace, uint64_t frameStart) override;
};

}  // namespace engine
