// What a screen may ask of the runner the game is in: the window's fullscreen, and the keys the
// runner takes for itself before any screen hears them (which the player may change in play).
// The runner hands itself to the director while it runs; without a window there is no fullscreen
// to switch.
#pragma once

#include "engine/RunnerOptions.h"

namespace engine {

class WindowControl {
  public:
    virtual ~WindowControl() = default;
    // Whether there is a window to make fullscreen (none headless).
    virtual bool hasWindow() const = 0;
    virtual bool isFullscreen() const = 0;
    // Fullscreen on the window's display, or back to the window it was, as its keys do.
    virtual void switchFullscreen() = 0;
    // The back and fullscreen keys from now on.
    virtual void setWindowKeys(const WindowKeys& keys) = 0;
};

}  // namespace engine
