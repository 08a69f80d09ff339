// The window's shapes and sizes: what it tells the window manager (the smallest size it may be
// given, and the shape to keep while the player drags its edges; a window manager may still
// maximise it or make it fullscreen in another shape, and the picture is then letterboxed), the
// size it opens at, and fullscreen, which a bare X server has no window manager to grant.
#pragma once

#include <vector>

#include "engine/Geometry.h"

struct SDL_Window;

namespace engine {

// Sets the minimum size (window units) and, on X11, the aspect hint of `shape`; a zero size
// sets nothing of its kind. False when the aspect could not be hinted (another video system).
bool hintWindowShape(SDL_Window* window, Size minimum, Size shape);

// The size a window opens at: `asked` when some display's usable area holds it; else `fallback`
// when one holds that; else the largest size of `fallback`'s shape that the biggest display
// holds. With no display known, `asked`.
Size openingSize(Size asked, Size fallback, const std::vector<Size>& usable);

// Fullscreen on the window's display, either way: SDL's desktop fullscreen where a window
// manager runs to grant it; on an X server without one, where that request changes nothing, the
// window laid borderless over its whole display.
class WindowFullscreen {
  public:
    // False, logged, when it could not be switched.
    bool set(SDL_Window* window, bool on);
    bool isOn(SDL_Window* window) const;

  private:
    bool covering_ = false;
};

// Whether a window manager runs on the window's X display (an EWMH one says so on the root
// window); true on other video systems.
bool windowManagerRuns(SDL_Window* window);

}  // namespace engine
